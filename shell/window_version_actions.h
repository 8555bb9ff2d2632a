// What the start-up version check may do to the main window: ask, inform,
// open the download page, close the window, hide the toolbar.
#pragma once

#include "update/version_check.h"

class QWidget;

namespace xiaoxi {

class Desktop;
class Prompts;

class WindowVersionActions : public VersionCheckActions {
public:
    WindowVersionActions(Prompts& prompts, Desktop& desktop, QWidget& window, QWidget& toolbar)
        : prompts_(prompts), desktop_(desktop), window_(window), toolbar_(toolbar) {}

    bool askOkCancel(const std::string& text) override;
    void inform(const std::string& text) override;
    void openAddress(const std::string& url) override;
    void requestClose() override;
    void hideToolbar() override;

private:
    Prompts& prompts_;
    Desktop& desktop_;
    QWidget& window_;
    QWidget& toolbar_;
};

}  // namespace xiaoxi
