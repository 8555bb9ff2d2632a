#include "update/version_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "local_http_server.h"
#include "recording_actions.h"

namespace xiaoxi {
namespace {

using testing::AfterResponse;
using testing::Answer;
using testing::httpResponse;
using testing::LocalHttpServer;
using testing::RecordingActions;
using testing::RefusingPort;
using Events = std::vector<std::string>;
using namespace std::string_view_literals;

constexpr char kDownloadPage[] = "http://127.0.0.1:9/download.html";
constexpr std::string_view kOk = "HTTP/1.0 200 OK";
constexpr char kQuestion[] =
    "ask: 有新版本，请重新下载\r\n【确定】转到下载页，【取消】部分功能无法使用";

const FetchLimits kShortLimits{std::chrono::seconds(1), std::chrono::seconds(1)};

struct PageCase {
    const char* name;
    std::string response;
    VersionCheckResult expected;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const PageCase& row, std::ostream* os) {
    *os << row.name;
}

class VersionCheckPageTest : public ::testing::TestWithParam<PageCase> {};

// The user cancels, so an outdated page shows as the question and the hidden toolbar.
TEST_P(VersionCheckPageTest, DecidesFromThePageAndActsOnIt) {
    const LocalHttpServer server(GetParam().response);
    RecordingActions actions(Answer::Cancel);
    const VersionCheckOutcome outcome =
        checkForNewVersion(server.url("/version.html"), kDownloadPage, actions, kShortLimits);

    EXPECT_EQ(outcome.result, GetParam().expected);
    EXPECT_FALSE(outcome.skipRemainingSteps);
    const Events expectedEvents = GetParam().expected == VersionCheckResult::Current
                                      ? Events{}
                                      : Events{kQuestion, "hide toolbar"};
    EXPECT_EQ(actions.events, expectedEvents);
}

std::string page(std::string_view body) {
    return httpResponse(kOk, body);
}

const PageCase kPageCases[] = {
    {"VersionTextAlone", page("晓溪数学练习1.01"), VersionCheckResult::Current},
    {"VersionTextInMarkup", page("<html><body><b>晓溪数学练习1.01</b></body></html>"),
     VersionCheckResult::Current},
    {"LetterInPlaceOfPoint", page("<p>晓溪数学练习1x01</p>"), VersionCheckResult::Current},
    {"NotFoundPageHoldingTheText", httpResponse("HTTP/1.0 404 Not Found", "晓溪数学练习1.01"),
     VersionCheckResult::Current},
    {"NewerVersionOnly", page("<b>晓溪数学练习1.02</b>"), VersionCheckResult::Outdated},
    {"EmptyPage", page(""), VersionCheckResult::Outdated},
    {"InvalidUtf8Page", page("晓溪数学练习1.01\xFF"), VersionCheckResult::Outdated},
    {"VersionTextAfterZeroByte", page("<b>\0晓溪数学练习1.01</b>"sv), VersionCheckResult::Outdated},
    {"VersionTextBeforeZeroByte", page("<b>晓溪数学练习1.01\0</b>"sv), VersionCheckResult::Current},
    // The whole body is decoded before the text is cut at its zero byte.
    {"InvalidUtf8AfterZeroByte", page("晓溪数学练习1.01\0\xFF"sv), VersionCheckResult::Outdated},
    {"NotAnHttpAnswer", "晓溪数学练习1.01\r\n\r\n", VersionCheckResult::Outdated},
};

INSTANTIATE_TEST_SUITE_P(Pages, VersionCheckPageTest, ::testing::ValuesIn(kPageCases),
                         [](const ::testing::TestParamInfo<PageCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(VersionCheckFetchFailureTest, RefusedConnectionCountsAsOutdated) {
    const RefusingPort port;
    RecordingActions actions(Answer::Cancel);
    EXPECT_EQ(
        checkForNewVersion(port.url("/version.html"), kDownloadPage, actions, kShortLimits).result,
        VersionCheckResult::Outdated);
    EXPECT_EQ(actions.events, (Events{kQuestion, "hide toolbar"}));
}

// The page holds the version text, so only a failed fetch makes it outdated.
TEST(VersionCheckFetchFailureTest, PageNeverFinishedCountsAsOutdated) {
    const LocalHttpServer server(
        std::string(kOk) + "\r\nContent-Length: 1000\r\n\r\n晓溪数学练习1.01",
        AfterResponse::HoldOpen);
    RecordingActions actions(Answer::Cancel);
    EXPECT_EQ(checkForNewVersion(server.url("/version.html"), kDownloadPage, actions, kShortLimits)
                  .result,
              VersionCheckResult::Outdated);
}

TEST(VersionCheckFetchFailureTest, OversizedPageCountsAsOutdated) {
    const std::string body = "晓溪数学练习1.01" + std::string(100, ' ');
    const LocalHttpServer server(page(body));
    FetchLimits limits = kShortLimits;
    limits.maxBodyBytes = body.size() - 1;
    RecordingActions actions(Answer::Cancel);
    EXPECT_EQ(
        checkForNewVersion(server.url("/version.html"), kDownloadPage, actions, limits).result,
        VersionCheckResult::Outdated);
}

TEST(VersionCheckAnswerTest, OkOpensTheDownloadPageThenAsksToClose) {
    const LocalHttpServer server(page("晓溪数学练习1.02"));
    RecordingActions actions(Answer::Ok);
    const VersionCheckOutcome outcome =
        checkForNewVersion(server.url("/version.html"), kDownloadPage, actions, kShortLimits);
    EXPECT_EQ(outcome.result, VersionCheckResult::Outdated);
    EXPECT_FALSE(outcome.skipRemainingSteps);
    EXPECT_EQ(actions.events, (Events{kQuestion, std::string("open: ") + kDownloadPage, "close"}));
}

TEST(VersionCheckAnswerTest, CancelOnlyHidesTheToolbar) {
    const LocalHttpServer server(page("晓溪数学练习1.02"));
    RecordingActions actions(Answer::Cancel);
    const VersionCheckOutcome outcome =
        checkForNewVersion(server.url("/version.html"), kDownloadPage, actions, kShortLimits);
    EXPECT_EQ(outcome.result, VersionCheckResult::Outdated);
    EXPECT_FALSE(outcome.skipRemainingSteps);
    EXPECT_EQ(actions.events, (Events{kQuestion, "hide toolbar"}));
}

TEST(VersionCheckPatternErrorTest, ReportsAsksToCloseAndSkipsTheRemainingSteps) {
    for (const Answer answer : {Answer::Ok, Answer::Cancel}) {
        RecordingActions actions(answer);
        const VersionCheckOutcome outcome =
            checkPageForVersion("晓溪数学练习1.01", "(", kDownloadPage, actions);
        EXPECT_EQ(outcome.result, VersionCheckResult::PatternError);
        EXPECT_TRUE(outcome.skipRemainingSteps);
        EXPECT_EQ(actions.events, (Events{"inform: 表达式创建失败", "close"}));
    }
}

}  // namespace
}  // namespace xiaoxi
