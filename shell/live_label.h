// A label a screen reader reads by its text, and announces when the text
// changes (the question, the verdict). While empty it is named by a word of its
// own, so that it never borrows a neighbour's text.
#pragma once

#include <QLabel>

namespace xiaoxi {

class LiveLabel : public QLabel {
public:
    LiveLabel(const QString& emptyName, QWidget* parent);

    // Hide QLabel's own, so that every change the program makes is announced.
    void setText(const QString& text);
    void clear();

private:
    QString emptyName_;
};

}  // namespace xiaoxi
