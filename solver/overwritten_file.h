#pragma once
// A results file (vm1.out, the observation-point vm1.con) written over its
// previous contents from the first byte and cut to the length written when
// it is closed, on every path out of a run (the destructor cuts as well).
//
// Emptying the file on opening instead would give its blocks back to the
// file system, which on a file system that discards freed blocks waits for
// the disk, and then take new ones: for the files of the run before, which
// are usually there, that costs a whole small run's time. The file holds
// the same bytes either way once the run is over.
//
// The run's files have fixed names in a directory others may write to, so
// a name that is a symbolic link is never followed: the open is refused and
// nothing is written to wherever the link points.

#include "solver/text_sink.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmor {

// Opens one of the run's fixed-name files with flags (O_RDONLY, O_WRONLY,
// O_RDWR and O_CREAT as needed), never following a symbolic link; -1 with
// errno set when it cannot be opened.
int openRunFile(const std::filesystem::path& path, int flags);

// Why opening a run file failed, for errno code: a symbolic link is named
// as such rather than by the system's words for a link loop.
std::string runFileOpenReason(int code);

// Written through a buffer of its own, a system call per 64 KiB.
class OverwrittenFile final : public TextSink {
public:
    OverwrittenFile() = default;
    ~OverwrittenFile();
    OverwrittenFile(const OverwrittenFile&) = delete;
    OverwrittenFile& operator=(const OverwrittenFile&) = delete;

    // Opens `path` for writing from its first byte, creating it when
    // missing; false (errno set) when it cannot be opened, also when it is
    // a symbolic link.
    bool open(const std::filesystem::path& path);

    // Text written while the file is not open, or after a write failed, is
    // dropped; close() then reports the failure.
    void write(std::string_view text) override;

    // Closes the file and cuts it to the bytes written; false (errno set)
    // when a write, the close or the cut failed.
    bool close();

private:
    // Writes to the file; false, the reason kept, when that fails.
    bool send(std::string_view text);
    bool flush();

    int fd_ = -1;
    std::int64_t previousLength_ = -1; // the file's length when opened, -1 if unknown
    std::int64_t length_ = 0;          // bytes written, the buffered ones included
    int failure_ = 0;                  // errno of the write that failed, 0 while none has
    std::string buffer_;
};

} // namespace velmor
