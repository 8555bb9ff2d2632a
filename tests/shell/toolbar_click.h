// Clicks on the toolbar as a user does: on the button of an entry, addressed by index.
#pragma once

#include <QAction>
#include <QTest>
#include <QToolBar>

#include "shell/toolbar_entries.h"
#include "window_fixture.h"

namespace xiaoxi::testing {

inline QWidget* entryButton(const WindowFixture& f, int index) {
    auto* toolbar = f.control<QToolBar>("工具条1");
    QWidget* button = toolbar->widgetForAction(f.window->toolbarEntries().action(index));
    if (!button) {
        qFatal("toolbar entry %d has no button", index);
    }
    return button;
}

inline void clickEntry(const WindowFixture& f, int index) {
    QTest::mouseClick(entryButton(f, index), Qt::LeftButton);
}

// The hint the user reads on the entry's button.
inline QString entryHint(const WindowFixture& f, int index) {
    return entryButton(f, index)->toolTip();
}

}  // namespace xiaoxi::testing
