/*
 * Checks fetchPage against local HTTP servers, refusing and unanswered ports and a fake name
 * lookup. It covers the request the fetch sends, the body or cause it returns for each kind of
 * response, its body-size limit, its time-outs and which addresses it accepts. failedFor checks
 * the shape of every failed result, and parseRequestHead splits the requests a server recorded so
 * that single header values can be compared. EnvironmentGuard sets proxy variables for one test
 * and puts them back afterwards. One parameterized test runs the whole kResponseCases table, one
 * row per kind of response.
 */
#include "update/page_fetch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fake_name_lookup.h"
#include "local_http_server.h"

namespace xiaoxi {
namespace {

using testing::AfterResponse;
using testing::httpResponse;
using testing::httpResponseWithoutLength;
using testing::LocalHttpServer;
using testing::RefusingPort;
using testing::UnansweredPort;
using namespace std::string_view_literals;

constexpr std::string_view kOk = "HTTP/1.0 200 OK";
// Serves as the body of most rows and is compared byte for byte, so any change to it changes what
// those rows expect.
constexpr std::string_view kPage = "<html><body>page</body></html>";

// Short enough to keep the suite quick, long enough for any answer over loopback.
const FetchLimits kShortLimits{std::chrono::seconds(1), std::chrono::seconds(1)};

// libcurl's texts for the codes the failures below end in.
constexpr std::string_view kCouldNotConnect = "Couldn't connect to server";
constexpr std::string_view kTimedOut = "Timeout was reached";
constexpr std::string_view kPartialBody = "Transferred a partial file";
constexpr std::string_view kNothingSent = "Server returned nothing (no headers, no data)";
constexpr std::string_view kRecvFailure = "Failure when receiving data from the peer";
constexpr std::string_view kNameNotFound = "Couldn't resolve host name";
// The fetch's own text: curl takes a connection closed within the head for a whole response.
constexpr std::string_view kHeadCutShort = "response ended before the end of its head";

// A failed fetch gives no body and a cause naming the address and the reason.
::testing::AssertionResult failedFor(const PageFetchResult& page, const std::string& url,
                                     std::string_view reason) {
    const std::string expectedStart = "fetch " + url + ": " + std::string(reason);
    // Both parts must hold, so a partial body returned alongside the right cause still fails the
    // check.
    if (page.body.empty() && page.cause.starts_with(expectedStart)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "body of " << page.body.size() << " bytes, cause \"" << page.cause
           << "\", expected to start with \"" << expectedStart << "\"";
}

// requestLine is the first line of the head. headers keeps every "name: value" line in the order
// sent, duplicates included, and any other line goes to malformedLines.
struct RequestHead {
    std::string requestLine;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::string> malformedLines;

    // Matches names case-sensitively and returns every value in the order sent, so comparing the
    // result with a one-element vector also checks that the header was sent exactly once.
    std::vector<std::string> values(std::string_view name) const {
        std::vector<std::string> found;
        for (const auto& [headerName, value] : headers) {
            if (headerName == name) {
                found.push_back(value);
            }
        }
        return found;
    }
};

RequestHead parseRequestHead(std::string_view head) {
    constexpr std::string_view kLineEnd = "\r\n";
    constexpr std::string_view kNameEnd = ": ";
    RequestHead parsed;
    std::size_t lineStart = 0;
    while (lineStart <= head.size()) {
        // min turns npos into the text's end, so a last line without a CRLF is still taken whole.
        const std::size_t lineEnd = std::min(head.find(kLineEnd, lineStart), head.size());
        const std::string_view line = head.substr(lineStart, lineEnd - lineStart);
        if (lineStart == 0) {
            parsed.requestLine = line;
        } else if (const std::size_t colon = line.find(kNameEnd); colon != line.npos) {
            parsed.headers.emplace_back(line.substr(0, colon),
                                        line.substr(colon + kNameEnd.size()));
        } else {
            parsed.malformedLines.emplace_back(line);
        }
        // After the last line lineStart passes size(), which ends the loop. A head ending in CRLF
        // first yields one more, empty, line.
        lineStart = lineEnd + kLineEnd.size();
    }
    return parsed;
}

// Sets or removes environment variables for one test and restores them after.
class EnvironmentGuard {
public:
    // Restoring in reverse order means a name saved twice ends with its earliest saved value, the
    // one it had before the test.
    ~EnvironmentGuard() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }
    void set(const std::string& name, const std::string& value) {
        save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void remove(const std::string& name) {
        save(name);
        ::unsetenv(name.c_str());
    }

private:
    void save(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        // An unset variable is saved as nullopt, so the destructor unsets it again instead of
        // setting it to an empty value.
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(PageFetchRequestTest, SendsOneHttp10GetWithTheFixedHeaders) {
    const LocalHttpServer server(httpResponse(kOk, kPage));
    const PageFetchResult page = fetchPage(server.url("/version.html"));
    EXPECT_EQ(page.body, kPage);
    EXPECT_EQ(page.cause, "");

    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const RequestHead head = parseRequestHead(requests.front());
    // The fetch must use HTTP/1.0 with the path exactly as given in the address.
    EXPECT_EQ(head.requestLine, "GET /version.html HTTP/1.0");
    using Values = std::vector<std::string>;
    EXPECT_EQ(head.values("User-Agent"),
              Values{"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"});
    EXPECT_EQ(head.values("Accept"), Values{"*/*"});
    EXPECT_EQ(head.values("Pragma"), Values{"no-cache"});
    EXPECT_EQ(head.values("Cache-Control"), Values{"no-cache"});
    EXPECT_TRUE(head.malformedLines.empty()) << requests.front();
}

// All four proxy variables point at a second server, and no_proxy is removed so that nothing
// exempts the loopback address. An empty request log on the proxy shows the fetch went straight to
// the server.
TEST(PageFetchRequestTest, IgnoresProxiesNamedByTheEnvironment) {
    const LocalHttpServer proxy(httpResponse(kOk, "from the proxy"));
    const LocalHttpServer server(httpResponse(kOk, "from the server"));
    EnvironmentGuard environment;
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
        environment.set(name, proxy.url(""));
    }
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        environment.remove(name);
    }

    EXPECT_EQ(fetchPage(server.url("/version.html")).body, "from the server");
    EXPECT_TRUE(proxy.requests().empty());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(parseRequestHead(server.requests().front()).requestLine,
              "GET /version.html HTTP/1.0");
}

// Defaults let the positional rows stop after the fields they need, and the designated rows set
// after without restating the limit.
struct ResponseCase {
    const char* name;
    std::string response;
    std::string expectedBody = {};
    // How the cause goes on after the address; empty for a complete response.
    std::string_view failure = {};
    // Rows that set no limit run the fetch under its own default bound.
    std::size_t maxBodyBytes = FetchLimits{}.maxBodyBytes;
    AfterResponse after = AfterResponse::Close;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const ResponseCase& row, std::ostream* os) {
    *os << row.name;
}

class PageFetchResponseTest : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(PageFetchResponseTest, ReturnsTheWholeBodyOfACompleteResponseElseTheCause) {
    const LocalHttpServer server(GetParam().response, GetParam().after);
    FetchLimits limits = kShortLimits;
    limits.maxBodyBytes = GetParam().maxBodyBytes;
    const std::string url = server.url("/version.html");
    const PageFetchResult page = fetchPage(url, limits);
    // An empty failure selects a complete response, and expectedBody is checked only then.
    if (GetParam().failure.empty()) {
        EXPECT_EQ(page.body, GetParam().expectedBody);
        EXPECT_EQ(page.cause, "");
    } else {
        EXPECT_TRUE(failedFor(page, url, GetParam().failure));
    }
}

// A 64-byte body passes, while 65 bytes fails with a cause naming 64.
constexpr std::size_t kSmallLimit = 64;
const std::string kBodyAtSmallLimit(kSmallLimit, 'a');
const std::string kBodyOverSmallLimit(kSmallLimit + 1, 'a');
constexpr std::string_view kBodyOverSmallLimitFailure = "body longer than the limit of 64 bytes";
// A complete head of its own, to be followed by the final one.
constexpr std::string_view kInterimHead = "HTTP/1.1 102 Processing\r\n\r\n";
// The literal ends in sv so that the zero byte stays and the string is 5 bytes long. Splitting off
// "b" keeps it from being read as part of the \xFE hex escape.
const std::string kBytesNotText(
    "a\0\xFF\xFE"
    "b"sv);

// The 404 and 500 rows show that the status does not decide the result: a complete body is
// returned as sent. The interim rows show that a 102 head is passed over and the next head decides
// the result.
const ResponseCase kResponseCases[] = {
    {"Ok", httpResponse(kOk, kPage), std::string(kPage)},
    {"NotFoundPage", httpResponse("HTTP/1.0 404 Not Found", kPage), std::string(kPage)},
    {"ServerErrorPage", httpResponse("HTTP/1.0 500 Internal Server Error", kPage),
     std::string(kPage)},
    {"Http11Answer", httpResponse("HTTP/1.1 200 OK", kPage), std::string(kPage)},
    {"BodyEndedByClosing", httpResponseWithoutLength(kOk, kPage), std::string(kPage)},
    {"EmptyBody", httpResponse(kOk, ""), ""},
    {"BytesKeptAsSent", httpResponse(kOk, kBytesNotText), kBytesNotText},
    {"BodyShorterThanDeclared",
     std::string(kOk) + "\r\nContent-Length: 1000\r\n\r\n" + std::string(kPage), "", kPartialBody},
    {"HeadWithoutBody", std::string(kOk) + "\r\n\r\n", ""},
    {"NotAnHttpAnswer", "hello\r\n\r\n" + std::string(kPage), "", "Unsupported protocol"},
    {"NothingSent", "", "", kNothingSent},
    {"StatusLineOnly", std::string(kOk) + "\r\n", "", kHeadCutShort},
    {"HeadCutShort", std::string(kOk) + "\r\nContent-Ty", "", kHeadCutShort},
    {"InterimHeadThenPage", std::string(kInterimHead) + httpResponse(kOk, kPage),
     std::string(kPage)},
    {"InterimHeadThenHeadCutShort", std::string(kInterimHead) + std::string(kOk) + "\r\n", "",
     kHeadCutShort},
    {.name = "ResetBeforeStatusLine",
     .response = "",
     .failure = kRecvFailure,
     .after = AfterResponse::Reset},
    {.name = "ResetWithinBody",
     .response = std::string(kOk) + "\r\nContent-Length: 1000\r\n\r\n" + std::string(kPage),
     .failure = kRecvFailure,
     .after = AfterResponse::Reset},
    {"BodyAtTheLimit", httpResponse(kOk, kBodyAtSmallLimit), kBodyAtSmallLimit, "", kSmallLimit},
    {"BodyOverTheLimit", httpResponse(kOk, kBodyOverSmallLimit), "", kBodyOverSmallLimitFailure,
     kSmallLimit},
    {"UndeclaredBodyOverTheLimit", httpResponseWithoutLength(kOk, kBodyOverSmallLimit), "",
     kBodyOverSmallLimitFailure, kSmallLimit},
};

// The row's name becomes the test name, so names must stay unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Responses, PageFetchResponseTest, ::testing::ValuesIn(kResponseCases),
                         [](const ::testing::TestParamInfo<ResponseCase>& row) {
                             return std::string(row.param.name);
                         });

// 4 * 1024 * 1024 is 4194304. One more byte than that turns the result into a failure naming that
// number.
TEST(PageFetchLimitTest, DefaultLimitTakesFourMebibytesAndRefusesMore) {
    constexpr std::size_t kFourMebibytes = 4 * 1024 * 1024;
    const std::string atLimit(kFourMebibytes, 'a');
    const LocalHttpServer atLimitServer(httpResponse(kOk, atLimit));
    EXPECT_EQ(fetchPage(atLimitServer.url("/")).body, atLimit);

    const LocalHttpServer overLimitServer(httpResponse(kOk, atLimit + "a"));
    EXPECT_TRUE(failedFor(fetchPage(overLimitServer.url("/")), overLimitServer.url("/"),
                          "body longer than the limit of 4194304 bytes"));
}

// Start-up waits for the fetch, so its defaults keep that wait short.
TEST(PageFetchLimitTest, DefaultsBoundConnectingToTwoSecondsAndAllToThree) {
    EXPECT_EQ(FetchLimits{}.connectTimeout, std::chrono::seconds(2));
    EXPECT_EQ(FetchLimits{}.totalTimeout, std::chrono::seconds(3));
}

// The 302 is not followed: its own body "moved" comes back, and the target receives no request.
TEST(PageFetchLimitTest, RedirectionIsAnsweredWithItsOwnBody) {
    const LocalHttpServer target(httpResponse(kOk, kPage));
    const LocalHttpServer server("HTTP/1.0 302 Found\r\nLocation: " + target.url("/version.html") +
                                 "\r\nContent-Length: 5\r\n\r\nmoved");
    EXPECT_EQ(fetchPage(server.url("/version.html"), kShortLimits).body, "moved");
    EXPECT_TRUE(target.requests().empty());
}

TEST(PageFetchFailureTest, RefusedConnectionGivesItsCause) {
    const RefusingPort port;
    EXPECT_TRUE(failedFor(fetchPage(port.url("/version.html"), kShortLimits),
                          port.url("/version.html"), kCouldNotConnect));
}

// These end only through the time-outs; a missing bound shows as the test
// running into its CTest time-out.
TEST(PageFetchFailureTest, SilentServerGivesItsCauseOnceTimedOut) {
    // The server records the request, then sends nothing and keeps the connection open, so only
    // the 1 s total bound ends the fetch. A count of one shows the request was sent before the
    // wait.
    const LocalHttpServer server("", AfterResponse::HoldOpen);
    EXPECT_TRUE(failedFor(fetchPage(server.url("/version.html"), kShortLimits),
                          server.url("/version.html"), kTimedOut));
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(PageFetchFailureTest, BodyCutShortByTheTimeOutGivesItsCause) {
    const LocalHttpServer server(
        std::string(kOk) + "\r\nContent-Length: 1000\r\n\r\n" + std::string(kPage),
        AfterResponse::HoldOpen);
    EXPECT_TRUE(failedFor(fetchPage(server.url("/version.html"), kShortLimits),
                          server.url("/version.html"), kTimedOut));
}

TEST(PageFetchFailureTest, HostNameNotFoundGivesItsCause) {
    // A rising count shows the host name went through the fake lookup.
    const int lookupsBefore = testing::fakeLookupCount();
    const std::string url = "http://" + std::string(testing::kMissingHost) + "/version.html";
    EXPECT_TRUE(failedFor(fetchPage(url, kShortLimits), url, kNameNotFound));
    EXPECT_GT(testing::fakeLookupCount(), lookupsBefore);
}

// The connection bound ends these, not the total one, which the test's own
// time-out would end first; how long they take is measured in bench/.
const FetchLimits kShortConnectLimits{std::chrono::seconds(1), std::chrono::seconds(600)};

// With a 600 s total, only the 1 s connection bound can end these fetches in time.
void expectConnectTimeOut(const std::string& url) {
    EXPECT_TRUE(failedFor(fetchPage(url, kShortConnectLimits), url, kTimedOut));
}

TEST(PageFetchFailureTest, UnansweredConnectionEndsAtTheConnectionBound) {
    const UnansweredPort port;
    expectConnectTimeOut(port.url("/version.html"));
}

TEST(PageFetchFailureTest, StalledNameLookUpEndsAtTheConnectionBound) {
    const testing::StalledLookups stalled;
    const int lookupsBefore = testing::fakeLookupCount();
    expectConnectTimeOut("http://" + std::string(testing::kStalledHost) + "/version.html");
    EXPECT_GT(testing::fakeLookupCount(), lookupsBefore);
}

TEST(PageFetchFailureTest, ZeroTimeOutsStillBoundTheWait) {
    const LocalHttpServer server("", AfterResponse::HoldOpen);
    // For libcurl a zero time-out option means no limit, so this test passes only if the fetch
    // still bounds the wait when both limits are zero.
    const FetchLimits zeroLimits{std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
    EXPECT_TRUE(failedFor(fetchPage(server.url("/version.html"), zeroLimits),
                          server.url("/version.html"), kTimedOut));
}

TEST(PageFetchFailureTest, OnlyHttpAddressesAreFetched) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("page_fetch_test_" + std::to_string(::getpid()));
    std::ofstream(file) << kPage;
    constexpr std::string_view kBadAddress = "URL using bad/illegal format or missing URL";
    // The file exists, yet its address fails as an unsupported protocol. The three malformed
    // addresses fail before any connection is made.
    const std::pair<std::string, std::string_view> addresses[] = {
        {"file://" + file.string(), "Unsupported protocol"},
        {"http://", kBadAddress},
        {"", kBadAddress},
        {"no address", kBadAddress},
    };
    for (const auto& [address, failure] : addresses) {
        EXPECT_TRUE(failedFor(fetchPage(address, kShortLimits), address, failure));
    }
    // EXPECT failures do not return early, so the file is always removed here.
    std::filesystem::remove(file);
}

// curl refuses strings beyond its input limit when the option is set, before
// any transfer; the cause must name that option instead of a failed fetch.
TEST(PageFetchFailureTest, RefusedOptionIsNamedInTheCause) {
    constexpr std::size_t kBeyondCurlsInputLimit = 8'000'001;
    const std::string url = "http://127.0.0.1/" + std::string(kBeyondCurlsInputLimit, 'a');
    const PageFetchResult page = fetchPage(url, kShortLimits);
    EXPECT_EQ(page.body, "");
    EXPECT_TRUE(page.cause.starts_with("fetch http://127.0.0.1/aaa"));
    // On failure only the last 200 characters are printed, since the cause holds the whole
    // multi-megabyte address.
    EXPECT_TRUE(
        page.cause.ends_with(": set CURLOPT_URL: A libcurl function was given a bad argument"))
        << page.cause.substr(page.cause.size() - std::min<std::size_t>(page.cause.size(), 200));
}

}  // namespace
}  // namespace xiaoxi
