#include "update/page_fetch.h"

#include <gtest/gtest.h>
#include <unistd.h>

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

#include "local_http_server.h"

namespace xiaoxi {
namespace {

using testing::AfterResponse;
using testing::httpResponse;
using testing::httpResponseWithoutLength;
using testing::LocalHttpServer;
using testing::RefusingPort;
using namespace std::string_view_literals;

constexpr std::string_view kOk = "HTTP/1.0 200 OK";
constexpr std::string_view kPage = "<html><body>page</body></html>";

// Short enough to keep the suite quick, long enough for any answer over loopback.
const FetchLimits kShortLimits{std::chrono::seconds(1), std::chrono::seconds(1)};

struct RequestHead {
    std::string requestLine;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::string> malformedLines;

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
        lineStart = lineEnd + kLineEnd.size();
    }
    return parsed;
}

// Sets or removes environment variables for one test and restores them after.
class EnvironmentGuard {
public:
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
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(PageFetchRequestTest, SendsOneHttp10GetWithTheFixedHeaders) {
    const LocalHttpServer server(httpResponse(kOk, kPage));
    EXPECT_EQ(fetchPage(server.url("/version.html")), kPage);

    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const RequestHead head = parseRequestHead(requests.front());
    EXPECT_EQ(head.requestLine, "GET /version.html HTTP/1.0");
    using Values = std::vector<std::string>;
    EXPECT_EQ(head.values("User-Agent"),
              Values{"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"});
    EXPECT_EQ(head.values("Accept"), Values{"*/*"});
    EXPECT_EQ(head.values("Pragma"), Values{"no-cache"});
    EXPECT_EQ(head.values("Cache-Control"), Values{"no-cache"});
    EXPECT_TRUE(head.malformedLines.empty()) << requests.front();
}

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

    EXPECT_EQ(fetchPage(server.url("/version.html")), "from the server");
    EXPECT_TRUE(proxy.requests().empty());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(parseRequestHead(server.requests().front()).requestLine,
              "GET /version.html HTTP/1.0");
}

struct ResponseCase {
    const char* name;
    std::string response;
    std::string expectedBody;
    std::size_t maxBodyBytes = FetchLimits{}.maxBodyBytes;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const ResponseCase& row, std::ostream* os) {
    *os << row.name;
}

class PageFetchResponseTest : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(PageFetchResponseTest, ReturnsTheWholeBodyOfACompleteResponseElseNothing) {
    const LocalHttpServer server(GetParam().response);
    FetchLimits limits = kShortLimits;
    limits.maxBodyBytes = GetParam().maxBodyBytes;
    EXPECT_EQ(fetchPage(server.url("/version.html"), limits), GetParam().expectedBody);
}

constexpr std::size_t kSmallLimit = 64;
const std::string kBodyAtSmallLimit(kSmallLimit, 'a');
const std::string kBodyOverSmallLimit(kSmallLimit + 1, 'a');
const std::string kBytesNotText(
    "a\0\xFF\xFE"
    "b"sv);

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
     std::string(kOk) + "\r\nContent-Length: 1000\r\n\r\n" + std::string(kPage), ""},
    {"NotAnHttpAnswer", "hello\r\n\r\n" + std::string(kPage), ""},
    {"BodyAtTheLimit", httpResponse(kOk, kBodyAtSmallLimit), kBodyAtSmallLimit, kSmallLimit},
    {"BodyOverTheLimit", httpResponse(kOk, kBodyOverSmallLimit), "", kSmallLimit},
    {"UndeclaredBodyOverTheLimit", httpResponseWithoutLength(kOk, kBodyOverSmallLimit), "",
     kSmallLimit},
};

INSTANTIATE_TEST_SUITE_P(Responses, PageFetchResponseTest, ::testing::ValuesIn(kResponseCases),
                         [](const ::testing::TestParamInfo<ResponseCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(PageFetchLimitTest, DefaultLimitTakesFourMebibytesAndRefusesMore) {
    constexpr std::size_t kFourMebibytes = 4 * 1024 * 1024;
    const std::string atLimit(kFourMebibytes, 'a');
    const LocalHttpServer atLimitServer(httpResponse(kOk, atLimit));
    EXPECT_EQ(fetchPage(atLimitServer.url("/")), atLimit);

    const LocalHttpServer overLimitServer(httpResponse(kOk, atLimit + "a"));
    EXPECT_EQ(fetchPage(overLimitServer.url("/")), "");
}

TEST(PageFetchLimitTest, RedirectionIsAnsweredWithItsOwnBody) {
    const LocalHttpServer target(httpResponse(kOk, kPage));
    const LocalHttpServer server("HTTP/1.0 302 Found\r\nLocation: " + target.url("/version.html") +
                                 "\r\nContent-Length: 5\r\n\r\nmoved");
    EXPECT_EQ(fetchPage(server.url("/version.html"), kShortLimits), "moved");
    EXPECT_TRUE(target.requests().empty());
}

TEST(PageFetchFailureTest, RefusedConnectionGivesNothing) {
    const RefusingPort port;
    EXPECT_EQ(fetchPage(port.url("/version.html"), kShortLimits), "");
}

// These end only through the time-outs; a missing bound shows as the test
// running into its CTest time-out.
TEST(PageFetchFailureTest, SilentServerGivesNothingOnceTimedOut) {
    const LocalHttpServer server("", AfterResponse::HoldOpen);
    EXPECT_EQ(fetchPage(server.url("/version.html"), kShortLimits), "");
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(PageFetchFailureTest, BodyCutShortByTheTimeOutGivesNothing) {
    const LocalHttpServer server(
        std::string(kOk) + "\r\nContent-Length: 1000\r\n\r\n" + std::string(kPage),
        AfterResponse::HoldOpen);
    EXPECT_EQ(fetchPage(server.url("/version.html"), kShortLimits), "");
}

TEST(PageFetchFailureTest, ZeroTimeOutsStillBoundTheWait) {
    const LocalHttpServer server("", AfterResponse::HoldOpen);
    const FetchLimits zeroLimits{std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
    EXPECT_EQ(fetchPage(server.url("/version.html"), zeroLimits), "");
}

TEST(PageFetchFailureTest, OnlyHttpAddressesAreFetched) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("page_fetch_test_" + std::to_string(::getpid()));
    std::ofstream(file) << kPage;
    const std::string addresses[] = {"file://" + file.string(), "http://", "", "no address"};
    for (const std::string& address : addresses) {
        EXPECT_EQ(fetchPage(address, kShortLimits), "") << address;
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace xiaoxi
