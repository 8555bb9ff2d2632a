/*
 * Wraps a QToolBar so that its entries are addressed by their position in actions_, separators
 * included. The entry_index numbers match only if entries are appended in that order. Triggered
 * actions are mapped back to their position and sent on as clicked(index). States are read and
 * changed as bit sums of entry_state flags.
 */
#include "shell/toolbar_entries.h"

#include <QAction>
#include <QToolBar>

#include "shell/ui_texts.h"

namespace xiaoxi {

ToolbarEntries::ToolbarEntries(QToolBar* toolbar) : QObject(toolbar), toolbar_(toolbar) {
    connect(toolbar_, &QToolBar::actionTriggered, this, [this](QAction* triggered) {
        // An action on the toolbar that was not added through appendEntry gives -1 and is ignored.
        const int index = actions_.indexOf(triggered);
        if (index >= 0) {
            emit clicked(index);
        }
    });
}

void ToolbarEntries::appendEntry(EntryKind kind, const QIcon& icon, const QString& hint) {
    QAction* action = nullptr;
    if (kind == EntryKind::Separator) {
        // The separator's action is stored too, so it takes up an index like any other entry.
        action = toolbar_->addSeparator();
    } else {
        action = toolbar_->addAction(icon, hint);
        action->setToolTip(hint);
        // Only Check entries can be checked. Setting the checked flag on a Button entry therefore
        // has no effect.
        action->setCheckable(kind == EntryKind::Check);
    }
    actions_.append(action);
}

int ToolbarEntries::state(int index) const {
    const QAction* entry = action(index);
    int flags = 0;
    // Example: a checked, hidden entry gives 1 | 8 = 9.
    if (entry->isChecked()) {
        flags |= entry_state::checked;
    }
    if (!entry->isEnabled()) {
        flags |= entry_state::disabled;
    }
    if (!entry->isVisible()) {
        flags |= entry_state::hidden;
    }
    return flags;
}

void ToolbarEntries::addState(int index, int flags) {
    QAction* entry = action(index);
    // Only the flags given are set, and the entry's other states stay as they were. removeState
    // clears flags the same way.
    if (flags & entry_state::checked) {
        entry->setChecked(true);
    }
    if (flags & entry_state::disabled) {
        entry->setEnabled(false);
    }
    if (flags & entry_state::hidden) {
        entry->setVisible(false);
    }
}

void ToolbarEntries::removeState(int index, int flags) {
    QAction* entry = action(index);
    if (flags & entry_state::checked) {
        entry->setChecked(false);
    }
    if (flags & entry_state::disabled) {
        entry->setEnabled(true);
    }
    if (flags & entry_state::hidden) {
        entry->setVisible(true);
    }
}

void ToolbarEntries::setShortcut(int index, const QKeySequence& key) {
    action(index)->setShortcut(key);
    showKeyInHint(index, key);
}

void ToolbarEntries::showKeyInHint(int index, const QKeySequence& key) {
    QAction* entry = action(index);
    // The tooltip is rebuilt from the action's text, so showing a key twice does not repeat it.
    entry->setToolTip(entry->text() + QStringLiteral(" (") +
                      key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
}

void ToolbarEntries::setMixedModeLooks(const QIcon& offIcon, const QIcon& onIcon) {
    mixedOffIcon_ = offIcon;
    mixedOnIcon_ = onIcon;
    QAction* entry = action(entry_index::mixedMode);
    // The icon and hint follow every later toggle. The call below applies the current state, which
    // toggled alone would not report.
    connect(entry, &QAction::toggled, this, &ToolbarEntries::showMixedModeLooks);
    showMixedModeLooks(entry->isChecked());
}

void ToolbarEntries::showMixedModeLooks(bool on) {
    QAction* entry = action(entry_index::mixedMode);
    const QString& hint = on ? texts::hintMixedOn : texts::hintMixedOff;
    entry->setIcon(on ? mixedOnIcon_ : mixedOffIcon_);
    entry->setText(hint);
    entry->setToolTip(hint);
}

}  // namespace xiaoxi
