// Tells when Enter was pressed and released in one control. A release whose
// press went elsewhere (Enter that closed a message box) does not count.
#pragma once

#include <QObject>

namespace xiaoxi {

class EnterKeyWatch : public QObject {
    Q_OBJECT

public:
    // Watches the control from now on; the watch is the control's child.
    explicit EnterKeyWatch(QWidget* control);

signals:
    void entered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pressedHere_ = false;
};

}  // namespace xiaoxi
