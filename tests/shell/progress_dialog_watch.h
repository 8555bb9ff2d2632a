// Sees every progress dialog the program shows while the watch lives, and may
// act on it, such as pressing its cancel button.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QPushButton>

#include <functional>

namespace xiaoxi::testing {

// Registers itself as an application-wide event filter for its whole lifetime, so it sees the Show
// event of every object; leaving its scope ends the watching.
class ProgressDialogWatch : public QObject {
public:
    explicit ProgressDialogWatch(std::function<void(QProgressDialog*)> act = {})
        : act_(std::move(act)) {
        qApp->installEventFilter(this);
    }
    ~ProgressDialogWatch() override { qApp->removeEventFilter(this); }

    // shown counts every showing of a progress dialog, while the three texts below keep only the
    // last dialog's values.
    int shown = 0;
    QString labelText;
    QString windowTitle;
    QString cancelText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QProgressDialog*>(watched)) {
                ++shown;
                labelText = dialog->labelText();
                windowTitle = dialog->windowTitle();
                // The first QPushButton found is taken as the cancel button; cancelText keeps its
                // earlier value when the dialog has none.
                if (const auto* cancel = dialog->findChild<QPushButton*>()) {
                    cancelText = cancel->text();
                }
                if (act_) {
                    act_(dialog);
                }
            }
        }
        // The event is passed on unchanged, so the dialog still shows; act_ runs while it is being
        // shown.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QProgressDialog*)> act_;
};

}  // namespace xiaoxi::testing
