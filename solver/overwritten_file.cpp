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

namespace {

constexpr std::size_t bufferSize = 64 * 1024;

} // namespace

bool OverwrittenFile::open(const std::filesystem::path& path) {
    // Opening without O_TRUNC keeps the contents, which are written over.
    fd_ = openRunFile(path, O_WRONLY | O_CREAT);
    if (fd_ < 0) {
        return false;
    }
    struct stat status {};
    // Unknown: cut whatever the length.
    previousLength_ = ::fstat(fd_, &status) == 0 ? status.st_size : -1;
    length_ = 0;
    failure_ = 0;
    buffer_.clear();
    buffer_.reserve(bufferSize);
    return true;
}

void OverwrittenFile::write(std::string_view text) {
    if (fd_ < 0 || failure_ != 0) {
        return;
    }
    length_ += static_cast<std::int64_t>(text.size());
    if (buffer_.size() + text.size() > bufferSize && !flush()) {
        return;
    }
    if (text.size() >= bufferSize) {
        send(text);
        return;
    }
    buffer_.append(text);
}

bool OverwrittenFile::send(std::string_view text) {
    if (!writeToDescriptor(fd_, text)) {
        failure_ = errno;
    }
    return failure_ == 0;
}

bool OverwrittenFile::flush() {
    const bool sent = send(buffer_);
    buffer_.clear();
    return sent;
}

bool OverwrittenFile::close() {
    if (fd_ < 0) {
        return false;
    }
    bool good = flush();
    // A file that held no more than was written over has nothing to cut
    // (the run before wrote as much, say), and cutting it would still cost
    // the file system an update.
    good = good && ((previousLength_ >= 0 && previousLength_ <= length_) ||
                    ::ftruncate(fd_, static_cast<off_t>(length_)) == 0);
    const int error = good ? 0 : failure_ != 0 ? failure_ : errno;
    good = ::close(fd_) == 0 && good;
    fd_ = -1;
    buffer_ = std::string();
    if (error != 0) {
        errno = error;
    }
    return good;
}

OverwrittenFile::~OverwrittenFile() {
    // A run that ends with an error leaves what it wrote, and nothing of
    // the file before it.
    if (fd_ >= 0) {
        close();
    }
}

} // namespace velmor
