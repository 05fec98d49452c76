#include "solver/overwritten_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace velmor {

int openRunFile(const std::filesystem::path& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::string runFileOpenReason(int code) {
    if (code == ELOOP) {
        return "it is a symbolic link, which is not followed";
    }
    return std::strerror(code);
}

bool OverwrittenFile::open(const std::filesystem::path& path) {
    // Opening without O_TRUNC keeps the contents, which are written over.
    fd_ = openRunFile(path, O_WRONLY | O_CREAT);
    if (fd_ < 0) {
        return false;
    }
    struct stat status {};
    // Unknown: cut whatever the length.
    previousLength_ = ::fstat(fd_, &status) == 0 ? status.st_size : -1;
    buffer_ =
        std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd_, std::ios::out | std::ios::binary);
    out_.rdbuf(buffer_.get());
    out_.clear();
    return true;
}

bool OverwrittenFile::close() {
    if (fd_ < 0) {
        return false;
    }
    out_.flush();
    const std::streamoff length = out_.tellp();
    const bool written = static_cast<bool>(out_) && length >= 0;
    // A file that held no more than was written over has nothing to cut
    // (the run before wrote as much, say), and cutting it would still cost
    // the file system an update.
    const bool cut = written && ((previousLength_ >= 0 && previousLength_ <= length) ||
                                 ::ftruncate(fd_, static_cast<off_t>(length)) == 0);
    // The buffer owns the descriptor and closes it.
    const bool closed = buffer_->close() != nullptr;
    out_.rdbuf(nullptr);
    buffer_.reset();
    fd_ = -1;
    return cut && closed;
}

OverwrittenFile::~OverwrittenFile() {
    // A run that ends with an error leaves what it wrote, and nothing of
    // the file before it.
    if (fd_ >= 0) {
        close();
    }
}

} // namespace velmor
