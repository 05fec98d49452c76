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

#include <ext/stdio_filebuf.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace velmor {

// Opens one of the run's fixed-name files with flags (O_RDONLY, O_WRONLY,
// O_RDWR and O_CREAT as needed), never following a symbolic link; -1 with
// errno set when it cannot be opened.
int openRunFile(const std::filesystem::path& path, int flags);

// Why opening a run file failed, for errno code: a symbolic link is named
// as such rather than by the system's words for a link loop.
std::string runFileOpenReason(int code);

class OverwrittenFile {
public:
    OverwrittenFile() = default;
    ~OverwrittenFile();
    OverwrittenFile(const OverwrittenFile&) = delete;
    OverwrittenFile& operator=(const OverwrittenFile&) = delete;

    // Opens `path` for writing from its first byte, creating it when
    // missing; false (errno set) when it cannot be opened, also when it is
    // a symbolic link.
    bool open(const std::filesystem::path& path);

    std::ostream& stream() { return out_; }

    // Closes the file and cuts it to the bytes written; false when a write,
    // the close or the cut failed.
    bool close();

private:
    int fd_ = -1;
    std::streamoff previousLength_ = -1; // the file's length when opened, -1 if unknown
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer_;
    std::ostream out_{nullptr};
};

} // namespace velmor
