#include "solver/overwritten_file.h"

#include <sys/types.h>
#include <unistd.h>

namespace velmor {

bool OverwrittenFile::open(const std::filesystem::path& path) {
    path_ = path;
    // Opening for reading as well keeps the contents; it fails only where
    // the file is missing (or unreadable), and then it is created empty.
    out_.open(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out_.is_open()) {
        out_.clear();
        out_.open(path, std::ios::binary | std::ios::trunc);
    }
    return out_.is_open();
}

bool OverwrittenFile::close() {
    if (!out_.is_open()) {
        return false;
    }
    out_.flush();
    const std::streamoff length = out_.tellp();
    out_.close();
    if (!out_ || length < 0) {
        return false;
    }
    return ::truncate(path_.c_str(), static_cast<off_t>(length)) == 0;
}

OverwrittenFile::~OverwrittenFile() {
    // A run that ends with an error leaves what it wrote, and nothing of
    // the file before it.
    if (out_.is_open()) {
        close();
    }
}

} // namespace velmor
