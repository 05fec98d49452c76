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

#include <filesystem>
#include <fstream>
#include <ostream>

namespace velmor {

class OverwrittenFile {
public:
    OverwrittenFile() = default;
    ~OverwrittenFile();
    OverwrittenFile(const OverwrittenFile&) = delete;
    OverwrittenFile& operator=(const OverwrittenFile&) = delete;

    // Opens `path` for writing from its first byte, creating it when
    // missing; false (errno set) when it cannot be opened.
    bool open(const std::filesystem::path& path);

    std::ostream& stream() { return out_; }

    // Closes the file and cuts it to the bytes written; false when a write,
    // the close or the cut failed.
    bool close();

private:
    std::filesystem::path path_;
    std::ofstream out_;
};

} // namespace velmor
