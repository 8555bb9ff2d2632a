/*
 * Installs key filters that refuse typed printable characters outside an allowed set. installOn
 * makes the watched object the filter's parent, so the filter lives and dies with it.
 */
#include "shell/typed_char_filter.h"

#include <QKeyEvent>
#include <QWidget>

namespace xiaoxi {

namespace {

const QString digits = QStringLiteral("0123456789");

TypedCharFilter* installOn(QObject* watched, const QString& allowed) {
    auto* filter = new TypedCharFilter(allowed, watched);
    watched->installEventFilter(filter);
    // An input method would commit its text without key presses to filter.
    if (auto* widget = qobject_cast<QWidget*>(watched)) {
        widget->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    return filter;
}

bool isShortcut(const QKeyEvent& key) {
    // Keys held with Ctrl, Alt or Meta always pass, so shortcuts such as Ctrl+V keep working.
    return key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

}  // namespace

TypedCharFilter* TypedCharFilter::forDecimalNumbers(QObject* watched) {
    return installOn(watched, digits + QStringLiteral("-."));
}

TypedCharFilter* TypedCharFilter::forIntegers(QObject* watched) {
    return installOn(watched, digits + QStringLiteral("-"));
}

bool TypedCharFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        // Every event other than a key press goes to the base filter and is not refused.
        return QObject::eventFilter(watched, event);
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const QString typed = key.text();
    if (typed.isEmpty() || isShortcut(key)) {
        return false;
    }
    for (const QChar c : typed) {
        // Control characters pass, and one refused character drops the whole key press. Example:
        // "a" in an integer box is swallowed, while "7" is let through.
        if (c.isPrint() && !allowed_.contains(c)) {
            return true;
        }
    }
    return false;
}

}  // namespace xiaoxi
