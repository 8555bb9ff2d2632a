/*
 * Runs the start-up version check. checkForNewVersion fetches the version page and passes a
 * complete body to checkPageForVersion, which converts it to GB18030, cuts it at the first zero
 * byte and counts matches of the version pattern. Conversion and pattern failures are gathered in
 * order into one cause string. A pattern error informs the user and requests a close, a match
 * means current, and no match asks whether to open the download page.
 */
#include "update/version_check.h"

#include <string>
#include <utility>

#include "update/gb18030_text.h"
#include "update/update_texts.h"
#include "update/version_pattern.h"

namespace xiaoxi {
namespace {

constexpr std::string_view kCauseSeparator = "; ";

// Skips empty causes and puts the separator only between two, so "a" then "b" gives "a; b".
void addCause(std::string& causes, std::string_view cause) {
    if (cause.empty()) {
        return;
    }
    if (!causes.empty()) {
        causes += kCauseSeparator;
    }
    causes += cause;
}

// The page text is held as a zero-terminated string, so it ends at the first
// zero byte. The whole body is converted first: an invalid sequence after a
// zero byte still empties the text.
Gb18030Conversion pageText(std::string_view body) {
    Gb18030Conversion page = utf8ToGb18030(body);
    // A converted text "ab\0cd" is cut to "ab" here.
    if (const auto zero = page.text.find('\0'); zero != std::string::npos) {
        page.text.resize(zero);
    }
    return page;
}

}  // namespace

VersionCheckOutcome checkForNewVersion(const std::string& versionPageUrl,
                                       const std::string& downloadPageUrl,
                                       VersionCheckActions& actions, const FetchLimits& limits) {
    if (versionPageUrl.empty()) {
        return {VersionCheckResult::NotChecked, false};
    }
    const PageFetchResult page = fetchPage(versionPageUrl, limits);
    if (!page.cause.empty()) {
        return {VersionCheckResult::NoAnswer, false, page.cause};
    }
    return checkPageForVersion(page.body, update_texts::versionText, downloadPageUrl, actions);
}

VersionCheckOutcome checkPageForVersion(std::string_view body, std::string_view versionPattern,
                                        const std::string& downloadPageUrl,
                                        VersionCheckActions& actions) {
    const Gb18030Conversion text = pageText(body);
    std::string causes;
    // A failed conversion leaves the text empty, yet the search below still runs over it; this
    // cause travels with whatever result follows.
    if (!text.cause.empty()) {
        addCause(causes, "version page: " + text.cause);
    }
    const PatternCount matches = countPatternMatches(text.text, versionPattern);
    if (!matches.matches) {
        addCause(causes, matches.cause);
        actions.inform(update_texts::patternError);
        actions.requestClose();
        return {VersionCheckResult::PatternError, true, std::move(causes)};
    }
    if (*matches.matches > 0) {
        return {VersionCheckResult::Current, false, std::move(causes)};
    }
    // OK opens the download page and closes the window; Cancel only hides the toolbar. Neither
    // skips the remaining steps.
    if (actions.askOkCancel(update_texts::newVersionQuestion)) {
        actions.openAddress(downloadPageUrl);
        actions.requestClose();
    } else {
        actions.hideToolbar();
    }
    return {VersionCheckResult::Outdated, false, std::move(causes)};
}

}  // namespace xiaoxi
