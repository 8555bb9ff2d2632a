// The blocking HTTP GET with which the start-up check reads the version page.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace xiaoxi {

// Bounds that keep start-up from waiting long on a slow, silent or hostile
// server, or on a name look-up that does not end. The total bound covers the
// whole fetch, look-up and connection included. A zero or negative duration
// counts as the shortest bound (1 ms), never as "no bound".
struct FetchLimits {
    // The name look-up and the connection together.
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(2);
    std::chrono::milliseconds totalTimeout = std::chrono::seconds(3);
    std::size_t maxBodyBytes = 4 * 1024 * 1024;
};

struct PageFetchResult {
    // Empty whenever the cause is not.
    std::string body;
    // Empty after a complete response; otherwise the step that failed and
    // libcurl's reason, e.g. "fetch http://host/page: Couldn't connect to server".
    std::string cause;
};

// Gives the body of whatever complete response the server gives, error
// statuses included; gives no body, but a cause, when no complete response
// arrives within the limits: nothing, a reply without a status line, or a
// response cut short or longer than the size limit. Only plain HTTP addresses
// are fetched, directly (never through a proxy), and redirections are not
// followed.
PageFetchResult fetchPage(const std::string& url, const FetchLimits& limits = {});

}  // namespace xiaoxi
