// A date box of the selection window: any text while it has the focus,
// emptied when it gets the focus, and on losing it replaced by the canonical
// text of the date it parses to (or by nothing).
#pragma once

#include <QLineEdit>

namespace xiaoxi {

class DateBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// The canonical text of a typed date, or the empty text when it is no date.
QString normalizedDateText(const QString& typed);

}  // namespace xiaoxi
