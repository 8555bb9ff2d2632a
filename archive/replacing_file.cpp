#include "archive/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace xiaoxi {

namespace {

// Names taken by other files (a crashed export's leftovers) are passed over.
constexpr int kNameAttempts = 100;
// Readable by others as any file the user saves, before the umask.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;

// The longest file name Linux file systems take, in bytes.
constexpr std::size_t kLongestName = 255;

bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// Hidden beside the target, so a file manager does not show the unfinished
// file. A target whose name is near the longest lends only its beginning, cut
// between characters, so that every name a folder takes has a temporary one.
std::string temporaryNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    const std::string ending =
        "." + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".part";
    std::string stem = target.filename().string();
    const std::size_t room = kLongestName - 1 - ending.size();
    if (stem.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && continuesCharacter(stem[cut])) {
            --cut;
        }
        stem.resize(cut);
    }
    return (target.parent_path() / ("." + stem + ending)).string();
}

std::string folderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// The rename itself lasts only once the folder's entry is on the disk too; a
// folder that cannot be synced costs durability, not the export.
void syncFolder(const std::string& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

}  // namespace

ReplacingFile::ReplacingFile(std::string targetPath) : targetPath_(std::move(targetPath)) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = temporaryNameFor(targetPath_);
        descriptor_ =
            open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (descriptor_ >= 0) {
            temporaryPath_ = std::move(candidate);
            break;
        }
        if (errno != EEXIST) {
            fail("create file beside target");
            return;
        }
    }
    if (descriptor_ < 0) {
        fail("find a free name beside target");
        return;
    }
    // A file replaced keeps its permissions, so a private export stays private.
    struct stat existing {};
    if (stat(targetPath_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        fchmod(descriptor_, existing.st_mode & kPermissionBits);
    }
}

ReplacingFile::~ReplacingFile() {
    closeDescriptor();
    if (!committed_ && !temporaryPath_.empty()) {
        unlink(temporaryPath_.c_str());
    }
}

bool ReplacingFile::write(std::string_view bytes) {
    if (!isOpen()) {
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail("write");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool ReplacingFile::commit() {
    if (!isOpen()) {
        return false;
    }
    // Flushed before the rename, so that a crash leaves the old file or the
    // whole new one, never an empty file under the target's name.
    if (fsync(descriptor_) != 0) {
        return fail("flush to disk");
    }
    const int closed = close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) {
        return fail("close");
    }
    if (std::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) {
        return fail("put in place of target");
    }
    committed_ = true;
    syncFolder(folderOf(targetPath_));
    return true;
}

bool ReplacingFile::fail(std::string_view step) {
    cause_ = std::string(step) + ": " + std::strerror(errno);
    closeDescriptor();
    return false;
}

void ReplacingFile::closeDescriptor() {
    if (descriptor_ >= 0) {
        close(descriptor_);
        descriptor_ = -1;
    }
}

}  // namespace xiaoxi
