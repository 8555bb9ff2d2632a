#include "update/version_check.h"

#include <optional>

#include "update/gb18030_text.h"
#include "update/update_texts.h"
#include "update/version_pattern.h"

namespace xiaoxi {
namespace {

// The page text is held as a zero-terminated string, so it ends at the first
// zero byte. The whole body is converted first: an invalid sequence after a
// zero byte still empties the text.
std::string pageText(std::string_view body) {
    std::string text = utf8ToGb18030(body);
    if (const auto zero = text.find('\0'); zero != std::string::npos) {
        text.resize(zero);
    }
    return text;
}

}  // namespace

VersionCheckOutcome checkForNewVersion(const std::string& versionPageUrl,
                                       const std::string& downloadPageUrl,
                                       VersionCheckActions& actions, const FetchLimits& limits) {
    return checkPageForVersion(fetchPage(versionPageUrl, limits), update_texts::versionText,
                               downloadPageUrl, actions);
}

VersionCheckOutcome checkPageForVersion(std::string_view body, std::string_view versionPattern,
                                        const std::string& downloadPageUrl,
                                        VersionCheckActions& actions) {
    const std::string text = pageText(body);
    const std::optional<int> matches = countPatternMatches(text, versionPattern);
    if (!matches) {
        actions.inform(update_texts::patternError);
        actions.requestClose();
        return {VersionCheckResult::PatternError, true};
    }
    if (*matches > 0) {
        return {VersionCheckResult::Current, false};
    }
    if (actions.askOkCancel(update_texts::newVersionQuestion)) {
        actions.openAddress(downloadPageUrl);
        actions.requestClose();
    } else {
        actions.hideToolbar();
    }
    return {VersionCheckResult::Outdated, false};
}

}  // namespace xiaoxi
