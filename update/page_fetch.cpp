#include "update/page_fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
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
bool initialiseCurl() {
    static std::once_flag once;
    static bool initialised = false;
    std::call_once(once, [] { initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return initialised;
}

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
};

std::size_t appendToBody(char* data, std::size_t size, std::size_t count, void* userData) {
    auto& sink = *static_cast<BodySink*>(userData);
    const std::size_t bytes = size * count;
    if (bytes > sink.maxBytes - sink.body.size()) {
        return kAbortTransfer;
    }
    // An exception must not unwind through curl's C frames.
    try {
        sink.body.append(data, bytes);
    } catch (const std::exception&) {
        return kAbortTransfer;
    }
    return bytes;
}

}  // namespace

std::string fetchPage(const std::string& url, const FetchLimits& limits) {
    if (!initialiseCurl()) {
        return {};
    }
    const EasyHandle handle(curl_easy_init());
    const HeaderList headers = makeRequestHeaders();
    if (!handle || !headers) {
        return {};
    }
    BodySink sink{{}, limits.maxBodyBytes};
    CURL* const curl = handle.get();
    const bool configured =
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0)) ==
            CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_PROXY, kNoProxy) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_NOPROXY, kBypassProxyForEveryHost) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK &&
        // The body of an error page counts like any other; a redirection's own
        // body is the answer, so that only the configured address is ever asked.
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 0L) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
        // Signals would disturb the caller's process; the threaded resolver
        // keeps the time-outs in force during name look-up without them.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, boundInMs(limits.connectTimeout)) ==
            CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, boundInMs(limits.totalTimeout)) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &appendToBody) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink) == CURLE_OK;
    if (!configured || curl_easy_perform(curl) != CURLE_OK) {
        return {};
    }
    return std::move(sink.body);
}

}  // namespace xiaoxi
