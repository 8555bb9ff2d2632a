// The blocking HTTP GET with which the start-up check reads the version page.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace xiaoxi {

// Bounds that keep start-up from waiting without end on a slow, silent or
// hostile server. A zero or negative duration counts as the shortest bound
// (1 ms), never as "no bound".
struct FetchLimits {
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(5);
    std::chrono::milliseconds totalTimeout = std::chrono::seconds(10);
    std::size_t maxBodyBytes = 4 * 1024 * 1024;
};

// Returns the body of whatever complete response the server gives, error
// statuses included; returns an empty string when no complete response
// arrives within the limits. Only plain HTTP addresses are fetched, directly
// (never through a proxy), and redirections are not followed.
std::string fetchPage(const std::string& url, const FetchLimits& limits = {});

}  // namespace xiaoxi
