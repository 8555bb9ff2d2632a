// The start-up check that asks the version page whether this copy is still
// the current release, and what follows from the answer. Free of any toolkit:
// the shell supplies the actions and the addresses.
#pragma once

#include <string>
#include <string_view>

#include "update/page_fetch.h"

namespace xiaoxi {

// What the check may do to the user and the main window.
class VersionCheckActions {
public:
    virtual ~VersionCheckActions() = default;
    // A question with OK and Cancel, default caption; true only for OK.
    virtual bool askOkCancel(const std::string& text) = 0;
    // A message with the OK button only, default caption.
    virtual void inform(const std::string& text) = 0;
    // In the user's default web browser.
    virtual void openAddress(const std::string& url) = 0;
    // Takes effect when control returns to the event loop.
    virtual void requestClose() = 0;
    virtual void hideToolbar() = 0;
};

enum class VersionCheckResult {
    // The build has no version page, so nothing was fetched.
    NotChecked,
    // No complete response came, so nothing is known about newer releases.
    NoAnswer,
    Current,
    Outdated,
    PatternError,
};

struct VersionCheckOutcome {
    VersionCheckResult result;
    // Only after a pattern error are the main window's remaining creation steps skipped.
    bool skipRemainingSteps;
    // For the log: why the page could not be fetched, converted or searched,
    // every failed step of the check in order. Empty when nothing failed.
    std::string cause = {};
};

// Fetches the version page and looks for the program's version text in it.
// An empty address means the build has no version page: nothing is fetched
// or asked. Only a complete response, whatever its status, without the text
// counts as outdated and leads to the question. Anything less (no connection
// or name, a time-out, no status line, a response cut short or over the size
// limit) asks nothing and keeps the toolbar, since a page not read in full
// cannot show that this version is gone; its cause is still returned.
VersionCheckOutcome checkForNewVersion(const std::string& versionPageUrl,
                                       const std::string& downloadPageUrl,
                                       VersionCheckActions& actions,
                                       const FetchLimits& limits = {});

// The steps after the fetch, for a page body already read and any pattern
// (UTF-8); checkForNewVersion passes the program's version text.
VersionCheckOutcome checkPageForVersion(std::string_view body, std::string_view versionPattern,
                                        const std::string& downloadPageUrl,
                                        VersionCheckActions& actions);

}  // namespace xiaoxi
