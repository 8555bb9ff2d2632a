#include "update/page_fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

namespace xiaoxi {
namespace {

// The fixed request texts by which the version page's server knows the program's requests.
constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr const char* kRequestHeaders[] = {
    "Accept: */*",
    // Neither the server nor any cache on the way may answer from a stored copy.
    "Pragma: no-cache",
    "Cache-Control: no-cache",
};

// The version page is a plain HTTP address; nothing else (files, other
// protocols) may be read even if the address is set wrongly.
constexpr char kAllowedProtocols[] = "http";

// An empty proxy turns off the proxies named by the environment as well.
constexpr char kNoProxy[] = "";
constexpr char kBypassProxyForEveryHost[] = "*";

constexpr long kShortestBoundMs = 1;

constexpr char kHeadCutShort[] = "response ended before the end of its head";
constexpr std::string_view kEndOfHead = "\r\n";
constexpr std::string_view kBareEndOfHead = "\n";
// No header name may hold "/", so only a status line starts so.
constexpr std::string_view kStatusLineStart = "HTTP/";

// Any count other than the one offered makes curl end the transfer with an error.
constexpr std::size_t kAbortTransfer = 0;

struct EasyHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;

struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// curl_global_init is not thread-safe and must precede every other call; the
// matching cleanup is left to process exit, since the check may run at any
// time in the program's life.
CURLcode initialiseCurl() {
    static std::once_flag once;
    static CURLcode initialised = CURLE_OK;
    std::call_once(once, [] { initialised = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return initialised;
}

std::string describe(std::string_view step, CURLcode code) {
    return std::string(step) + ": " + curl_easy_strerror(code);
}

// Sets options in order until curl refuses one, and keeps which one and why.
class RequestOptions {
public:
    explicit RequestOptions(CURL* curl) : curl_(curl) {}

    template <typename Value>
    RequestOptions& set(CURLoption option, Value value) {
        if (refusal_.empty()) {
            if (const CURLcode code = curl_easy_setopt(curl_, option, value); code != CURLE_OK) {
                refusal_ = describe("set " + optionName(option), code);
            }
        }
        return *this;
    }

    // Empty while every option was taken.
    const std::string& refusal() const { return refusal_; }

private:
    static std::string optionName(CURLoption option) {
        const curl_easyoption* known = curl_easy_option_by_id(option);
        return known != nullptr ? std::string("CURLOPT_") + known->name
                                : "option " + std::to_string(option);
    }

    CURL* curl_;
    std::string refusal_;
};

// Empty when curl runs out of memory.
HeaderList makeRequestHeaders() {
    HeaderList list;
    for (const char* header : kRequestHeaders) {
        curl_slist* extended = curl_slist_append(list.get(), header);
        if (extended == nullptr) {
            return {};
        }
        // curl returns the old head after the first append, so taking it over again is harmless.
        static_cast<void>(list.release());
        list.reset(extended);
    }
    return list;
}

long boundInMs(std::chrono::milliseconds bound) {
    return std::max<long>(kShortestBoundMs, static_cast<long>(bound.count()));
}

struct BodySink {
    std::string body;
    std::size_t maxBytes;
    // Why the body was refused; curl itself only reports a failed write.
    std::string refusal;
    // curl reports success when the connection closes within the head, so
    // the empty line that ends it is watched for here.
    bool headEnded = false;
};

// Every line of every head, the status line and the empty last line included.
std::size_t noteHeadLine(char* data, std::size_t size, std::size_t count, void* userData) {
    auto& sink = *static_cast<BodySink*>(userData);
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line == kEndOfHead || line == kBareEndOfHead) {
        sink.headEnded = true;
    } else if (line.starts_with(kStatusLineStart)) {
        // A final head after an interim (1xx) one must end in its own right.
        sink.headEnded = false;
    }
    return bytes;
}

std::size_t appendToBody(char* data, std::size_t size, std::size_t count, void* userData) {
    auto& sink = *static_cast<BodySink*>(userData);
    const std::size_t bytes = size * count;
    if (bytes > sink.maxBytes - sink.body.size()) {
        sink.refusal = "body longer than the limit of " + std::to_string(sink.maxBytes) + " bytes";
        return kAbortTransfer;
    }
    // An exception must not unwind through curl's C frames.
    try {
        sink.body.append(data, bytes);
    } catch (const std::exception& error) {
        sink.refusal = std::string("body not stored: ") + error.what();
        return kAbortTransfer;
    }
    return bytes;
}

// curl's short text for the code, with its detailed message where it left one.
std::string transferFailure(std::string_view step, CURLcode code, const BodySink& sink,
                            const char* detail) {
    if (code == CURLE_WRITE_ERROR && !sink.refusal.empty()) {
        return std::string(step) + ": " + sink.refusal;
    }
    std::string failure = describe(step, code);
    if (detail[0] != '\0') {
        failure += std::string(" (") + detail + ")";
    }
    return failure;
}

}  // namespace

PageFetchResult fetchPage(const std::string& url, const FetchLimits& limits) {
    if (const CURLcode code = initialiseCurl(); code != CURLE_OK) {
        return {{}, describe("initialise libcurl", code)};
    }
    // Declared before the handle, which writes into it until cleaned up.
    std::array<char, CURL_ERROR_SIZE> detail{};
    const EasyHandle handle(curl_easy_init());
    if (!handle) {
        return {{}, "start a libcurl session: curl_easy_init gave no handle"};
    }
    const HeaderList headers = makeRequestHeaders();
    if (!headers) {
        return {{}, describe("build the request headers", CURLE_OUT_OF_MEMORY)};
    }
    BodySink sink{{}, limits.maxBodyBytes, {}};
    RequestOptions options(handle.get());
    options.set(CURLOPT_ERRORBUFFER, detail.data())
        .set(CURLOPT_URL, url.c_str())
        .set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols)
        .set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0))
        .set(CURLOPT_PROXY, kNoProxy)
        .set(CURLOPT_NOPROXY, kBypassProxyForEveryHost)
        .set(CURLOPT_USERAGENT, kUserAgent)
        .set(CURLOPT_HTTPHEADER, headers.get())
        // The body of an error page counts like any other; a redirection's own
        // body is the answer, so that only the configured address is ever asked.
        .set(CURLOPT_FAILONERROR, 0L)
        .set(CURLOPT_FOLLOWLOCATION, 0L)
        // A reply without a status line is not a response from a web server,
        // whatever curl's default for such replies.
        .set(CURLOPT_HTTP09_ALLOWED, 0L)
        // Signals would disturb the caller's process; the threaded resolver
        // keeps the time-outs in force during name look-up without them.
        .set(CURLOPT_NOSIGNAL, 1L)
        // Otherwise curl waits, after the time-out, for a look-up still under
        // way, which may hold start-up for as long as the system resolver
        // tries; the abandoned look-up ends and frees itself later.
        .set(CURLOPT_QUICK_EXIT, 1L)
        .set(CURLOPT_CONNECTTIMEOUT_MS, boundInMs(limits.connectTimeout))
        .set(CURLOPT_TIMEOUT_MS, boundInMs(limits.totalTimeout))
        .set(CURLOPT_WRITEFUNCTION, &appendToBody)
        .set(CURLOPT_WRITEDATA, &sink)
        .set(CURLOPT_HEADERFUNCTION, &noteHeadLine)
        .set(CURLOPT_HEADERDATA, &sink);
    const std::string step = "fetch " + url;
    if (!options.refusal().empty()) {
        return {{}, step + ": " + options.refusal()};
    }
    if (const CURLcode code = curl_easy_perform(handle.get()); code != CURLE_OK) {
        return {{}, transferFailure(step, code, sink, detail.data())};
    }
    if (!sink.headEnded) {
        return {{}, step + ": " + kHeadCutShort};
    }
    return {std::move(sink.body), {}};
}

}  // namespace xiaoxi
