// A limit on the size of the files this process writes, as on a full disk.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace xiaoxi::testing {

// Files this process writes stop at a few kilobytes while it lives, as on a
// full disk: a write beyond fails instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &kept_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = kept_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &kept_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit kept_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace xiaoxi::testing
