#include "update/version_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fake_name_lookup.h"
#include "local_http_server.h"
#include "recording_actions.h"
#include "update/update_texts.h"

namespace xiaoxi {
namespace {

using testing::AfterResponse;
using testing::Answer;
using testing::httpResponse;
using testing::httpResponseWithoutLength;
using testing::LocalHttpServer;
using testing::RecordingActions;
using testing::RefusingPort;
using testing::UnansweredPort;
using Events = std::vector<std::string>;
using namespace std::string_view_literals;

constexpr char kDownloadPage[] = "http://127.0.0.1:9/download.html";
constexpr std::string_view kOk = "HTTP/1.0 200 OK";
constexpr char kQuestion[] =
    "ask: 有新版本，请重新下载\r\n【确定】转到下载页，【取消】部分功能无法使用";

const FetchLimits kShortLimits{std::chrono::seconds(1), std::chrono::seconds(1)};

// The cause names the failed step, then the library's reason follows.
::testing::AssertionResult causeStartsWith(const VersionCheckOutcome& outcome,
                                           std::string_view step) {
    if (outcome.cause.starts_with(step) && outcome.cause.size() > step.size()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "cause \"" << outcome.cause << "\", expected \"" << step << "\" and a reason";
}

struct PageCase {
    const char* name;
    std::string response;
    VersionCheckResult expected;
    // Empty where nothing fails.
    std::string_view causeStart = {};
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
    if (GetParam().causeStart.empty()) {
        EXPECT_EQ(outcome.cause, "");
    } else {
        EXPECT_TRUE(causeStartsWith(outcome, GetParam().causeStart));
    }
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
    // A page that answered in full, whatever its status, is taken at its word.
    {"NotFoundPageWithoutTheText", httpResponse("HTTP/1.0 404 Not Found", "<b>Not Found</b>"),
     VersionCheckResult::Outdated},
    {"PageEndedByClosing", httpResponseWithoutLength(kOk, "<b>晓溪数学练习1.02</b>"),
     VersionCheckResult::Outdated},
    {"EmptyPage", page(""), VersionCheckResult::Outdated},
    {"InvalidUtf8Page", page("晓溪数学练习1.01\xFF"), VersionCheckResult::Outdated,
     "version page: convert UTF-8 to GB18030 at byte 22: "},
    {"VersionTextAfterZeroByte", page("<b>\0晓溪数学练习1.01</b>"sv), VersionCheckResult::Outdated},
    {"VersionTextBeforeZeroByte", page("<b>晓溪数学练习1.01\0</b>"sv), VersionCheckResult::Current},
    // The whole body is decoded before the text is cut at its zero byte.
    {"InvalidUtf8AfterZeroByte", page("晓溪数学练习1.01\0\xFF"sv), VersionCheckResult::Outdated,
     "version page: convert UTF-8 to GB18030 at byte 23: "},
};

INSTANTIATE_TEST_SUITE_P(Pages, VersionCheckPageTest, ::testing::ValuesIn(kPageCases),
                         [](const ::testing::TestParamInfo<PageCase>& row) {
                             return std::string(row.param.name);
                         });

// Without a complete response the check knows nothing about newer releases:
// it asks nothing, keeps the toolbar, and returns why for the log. The user
// would answer OK, so a question would also show as an opened page and a close.
void expectNoAnswer(const VersionCheckOutcome& outcome, const RecordingActions& actions,
                    const std::string& url, std::string_view reason) {
    EXPECT_EQ(outcome.result, VersionCheckResult::NoAnswer);
    EXPECT_FALSE(outcome.skipRemainingSteps);
    EXPECT_TRUE(outcome.cause.starts_with("fetch " + url + ": " + std::string(reason)))
        << outcome.cause;
    EXPECT_EQ(actions.events, Events{});
}

struct NoAnswerCase {
    const char* name;
    std::string response;
    // libcurl's text for the failure, or the fetch's own.
    std::string_view reason;
    AfterResponse after = AfterResponse::Close;
    std::size_t maxBodyBytes = FetchLimits{}.maxBodyBytes;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const NoAnswerCase& row, std::ostream* os) {
    *os << row.name;
}

class VersionCheckNoAnswerTest : public ::testing::TestWithParam<NoAnswerCase> {};

TEST_P(VersionCheckNoAnswerTest, AsksNothingKeepsTheToolbarAndGivesTheCause) {
    const LocalHttpServer server(GetParam().response, GetParam().after);
    FetchLimits limits = kShortLimits;
    limits.maxBodyBytes = GetParam().maxBodyBytes;
    RecordingActions actions(Answer::Ok);
    const std::string url = server.url("/version.html");
    const VersionCheckOutcome outcome = checkForNewVersion(url, kDownloadPage, actions, limits);
    expectNoAnswer(outcome, actions, url, GetParam().reason);
}

// The part sent names only a newer release, so taking it for the whole page
// would ask the question.
const std::string kNewerPageCutShort =
    std::string(kOk) + "\r\nContent-Length: 1000\r\n\r\n<b>晓溪数学练习1.02</b>";
constexpr std::string_view kRecvFailure = "Failure when receiving data from the peer";
constexpr std::size_t kSmallLimit = 16;
const std::string kOverSmallLimit =
    "body longer than the limit of " + std::to_string(kSmallLimit) + " bytes";

const NoAnswerCase kNoAnswerCases[] = {
    {"NothingSent", "", "Server returned nothing (no headers, no data)"},
    {"ResetBeforeStatusLine", "", kRecvFailure, AfterResponse::Reset},
    {"NotAnHttpAnswer", "晓溪数学练习1.02\r\n\r\n", "Unsupported protocol"},
    {"HeadCutShort", std::string(kOk) + "\r\nContent-Ty",
     "response ended before the end of its head"},
    {"BodyCutShortByClosing", kNewerPageCutShort, "Transferred a partial file"},
    {"BodyCutShortByReset", kNewerPageCutShort, kRecvFailure, AfterResponse::Reset},
    {"BodyCutShortByTheTimeOut", kNewerPageCutShort, "Timeout was reached",
     AfterResponse::HoldOpen},
    // Nor does a part that names this version make it current.
    {"PageNamingThisVersionCutShort",
     std::string(kOk) + "\r\nContent-Length: 1000\r\n\r\n晓溪数学练习1.01",
     "Transferred a partial file"},
    {"BodyOverTheLimit", page("<b>晓溪数学练习1.02</b>"), kOverSmallLimit, AfterResponse::Close,
     kSmallLimit},
};

INSTANTIATE_TEST_SUITE_P(Peers, VersionCheckNoAnswerTest, ::testing::ValuesIn(kNoAnswerCases),
                         [](const ::testing::TestParamInfo<NoAnswerCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(VersionCheckFetchFailureTest, RefusedConnection) {
    const RefusingPort port;
    RecordingActions actions(Answer::Ok);
    const std::string url = port.url("/version.html");
    const VersionCheckOutcome outcome =
        checkForNewVersion(url, kDownloadPage, actions, kShortLimits);
    expectNoAnswer(outcome, actions, url, "Couldn't connect to server");
}

TEST(VersionCheckFetchFailureTest, HostNameNotFound) {
    const int lookupsBefore = testing::fakeLookupCount();
    RecordingActions actions(Answer::Ok);
    const std::string url = "http://" + std::string(testing::kMissingHost) + "/version.html";
    const VersionCheckOutcome outcome =
        checkForNewVersion(url, kDownloadPage, actions, kShortLimits);
    expectNoAnswer(outcome, actions, url, "Couldn't resolve host name");
    EXPECT_GT(testing::fakeLookupCount(), lookupsBefore);
}

// With the program's own limits, a peer that never answers ends the check
// with a time-out and no question; bench/version_check_bench.cpp measures
// that it holds start-up for 3 s at most.
void expectNoAnswerWithinTheBound(const std::string& url) {
    RecordingActions actions(Answer::Ok);
    const VersionCheckOutcome outcome = checkForNewVersion(url, kDownloadPage, actions);
    expectNoAnswer(outcome, actions, url, "Timeout was reached");
}

TEST(VersionCheckTimeLimitTest, SilentServerEndsWithinTheBound) {
    const LocalHttpServer server("", AfterResponse::HoldOpen);
    expectNoAnswerWithinTheBound(server.url("/version.html"));
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(VersionCheckTimeLimitTest, UnansweredConnectionEndsWithinTheBound) {
    const UnansweredPort port;
    expectNoAnswerWithinTheBound(port.url("/version.html"));
}

TEST(VersionCheckTimeLimitTest, StalledNameLookUpEndsWithinTheBound) {
    const testing::StalledLookups stalled;
    const int lookupsBefore = testing::fakeLookupCount();
    expectNoAnswerWithinTheBound("http://" + std::string(testing::kStalledHost) + "/version.html");
    EXPECT_GT(testing::fakeLookupCount(), lookupsBefore);
}

// The build's default: no version page, so nothing is fetched and nothing
// asked. A fetch of the empty address would fail and leave its cause.
TEST(VersionCheckNoPageTest, EmptyAddressChecksNothing) {
    RecordingActions actions(Answer::Ok);
    const VersionCheckOutcome outcome = checkForNewVersion("", kDownloadPage, actions);
    EXPECT_EQ(outcome.result, VersionCheckResult::NotChecked);
    EXPECT_FALSE(outcome.skipRemainingSteps);
    EXPECT_EQ(outcome.cause, "");
    EXPECT_EQ(actions.events, Events{});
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
        EXPECT_TRUE(causeStartsWith(outcome, "compile pattern \"(\": "));
        EXPECT_EQ(actions.events, (Events{"inform: 表达式创建失败", "close"}));
    }
}

// Neither failure may hide the other in the log.
TEST(VersionCheckPatternErrorTest, KeepsThePageCauseBeforeThePatternCause) {
    RecordingActions actions(Answer::Cancel);
    const VersionCheckOutcome outcome = checkPageForVersion("晓\xFF", "(", kDownloadPage, actions);
    EXPECT_EQ(outcome.result, VersionCheckResult::PatternError);
    EXPECT_TRUE(causeStartsWith(outcome, "version page: convert UTF-8 to GB18030 at byte 3: "));
    EXPECT_NE(outcome.cause.find("; compile pattern \"(\": "), std::string::npos) << outcome.cause;
}

// The text is built from the project version when compiling; pages in use
// carry these exact bytes, with nothing added or dropped.
TEST(VersionTextTest, IsTheTitleFollowedByTheProjectVersion) {
    EXPECT_EQ(update_texts::versionText, "晓溪数学练习1.01"sv);
}

}  // namespace
}  // namespace xiaoxi
