// Host names whose look-up the tests decide, without any name server: the
// test program defines getaddrinfo itself, which takes the place of the C
// library's for libcurl too, and passes every other name on to the real one.
#pragma once

namespace xiaoxi::testing {

// Not found, at once.
inline constexpr char kMissingHost[] = "missing-host.test";
// Looked up without an answer while a StalledLookups lives, then not found.
inline constexpr char kStalledHost[] = "stalled-host.test";

// How many look-ups of the two names were made; a test reads it to prove its
// fetch really went through the fake.
int fakeLookupCount();

// Holds every look-up of kStalledHost until it goes, so that a fetch can only
// end by its own time-out.
class StalledLookups {
public:
    StalledLookups();
    ~StalledLookups();
    StalledLookups(const StalledLookups&) = delete;
    StalledLookups& operator=(const StalledLookups&) = delete;
};

}  // namespace xiaoxi::testing
