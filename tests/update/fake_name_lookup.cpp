#include "fake_name_lookup.h"

#include <dlfcn.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>

namespace xiaoxi::testing {
namespace {

// Long beyond every fetch bound under test, yet short enough that a fetch
// which waits for the look-up fails its test instead of hanging the suite.
constexpr auto kLongestStall = std::chrono::seconds(15);

std::mutex lookupMutex;
std::condition_variable lookupReleased;
bool stalling = false;
int lookupCount = 0;

using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);

Lookup realLookup() {
    static const auto real = reinterpret_cast<Lookup>(::dlsym(RTLD_NEXT, "getaddrinfo"));
    return real;
}

int fakeLookup(std::string_view node) {
    std::unique_lock lock(lookupMutex);
    ++lookupCount;
    if (node == kStalledHost) {
        lookupReleased.wait_for(lock, kLongestStall, [] { return !stalling; });
        // As a name server that never answered leaves it.
        return EAI_AGAIN;
    }
    return EAI_NONAME;
}

}  // namespace

int fakeLookupCount() {
    const std::lock_guard lock(lookupMutex);
    return lookupCount;
}

StalledLookups::StalledLookups() {
    const std::lock_guard lock(lookupMutex);
    stalling = true;
}

StalledLookups::~StalledLookups() {
    {
        const std::lock_guard lock(lookupMutex);
        stalling = false;
    }
    lookupReleased.notify_all();
}

}  // namespace xiaoxi::testing

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints,
                           addrinfo** result) noexcept {
    using namespace xiaoxi::testing;
    if (node != nullptr &&
        (std::string_view(node) == kMissingHost || std::string_view(node) == kStalledHost)) {
        return fakeLookup(node);
    }
    const Lookup real = realLookup();
    return real != nullptr ? real(node, service, hints, result) : EAI_SYSTEM;
}
