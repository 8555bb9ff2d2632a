/*
 * Parses a typed date through the archive's date input and, when the box loses the focus, writes
 * it back in canonical form or as empty text; getting the focus empties the box.
 */
#include "shell/date_box.h"

#include "archive/date_input.h"

namespace xiaoxi {

QString normalizedDateText(const QString& typed) {
    const auto parsed = parseDateInput(typed.toStdString());
    return parsed ? QString::fromStdString(canonicalDateText(*parsed)) : QString();
}

void DateBox::focusInEvent(QFocusEvent* event) {
    clear();
    QLineEdit::focusInEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    setText(normalizedDateText(text()));
    QLineEdit::focusOutEvent(event);
}

}  // namespace xiaoxi
