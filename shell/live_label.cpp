/*
 * A QLabel whose accessible name follows its text, falling back to a fixed name while empty. Each
 * setText posts a NameChanged event, so screen readers announce the change; clear goes through the
 * same path.
 */
#include "shell/live_label.h"

#include <QAccessible>

namespace xiaoxi {

LiveLabel::LiveLabel(const QString& emptyName, QWidget* parent)
    : QLabel(parent), emptyName_(emptyName) {
    setAccessibleName(emptyName_);
}

void LiveLabel::setText(const QString& text) {
    QLabel::setText(text);
    setAccessibleName(text.isEmpty() ? emptyName_ : text);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void LiveLabel::clear() {
    setText(QString());
}

}  // namespace xiaoxi
