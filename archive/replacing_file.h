// A file written under a name of its own beside its target and put in the
// target's place only once it is whole: a write that fails or is abandoned
// never leaves part of a file, nor loses a file the target's name held.
#pragma once

#include <string>
#include <string_view>

namespace xiaoxi {

class ReplacingFile {
public:
    // Makes the file beside the target; check isOpen, and cause for why not.
    explicit ReplacingFile(std::string targetPath);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Removes the file unless it took the target's place.
    ~ReplacingFile();

    bool isOpen() const { return descriptor_ >= 0; }

    // Every byte or false; after a failure nothing more is written.
    bool write(std::string_view bytes);

    // Puts the file, flushed to the disk, in the target's place; on failure
    // the target is as it was.
    bool commit();

    // The step that failed and the system's reason, for the log.
    const std::string& cause() const { return cause_; }

private:
    bool fail(std::string_view step);
    void closeDescriptor();

    std::string targetPath_;
    std::string temporaryPath_;
    int descriptor_ = -1;
    bool committed_ = false;
    std::string cause_;
};

}  // namespace xiaoxi
