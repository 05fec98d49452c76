#include "frontend/model/run_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "frontend/model/text_file.h"

namespace wysk {

namespace {

std::string linkRefusal(const std::string& path) {
    return path + " is a symbolic link, which is not followed";
}

std::string reason(const std::string& path, int code) {
    return code == ELOOP ? linkRefusal(path) : path + ": " + std::strerror(code);
}

bool isSymbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

Status writeRunFile(const std::string& path, std::string_view text) {
    if (isSymbolicLink(path)) {
        return Status::failure("Not able to create file " + linkRefusal(path) + ".");
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return Status::failure("Not able to create file " + reason(path, errno));
    }
    // O_EXCL with O_NOFOLLOW: whatever appeared under the name since the
    // removal, a link included, makes the creation fail instead of being
    // written through.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return Status::failure("Not able to create file " + reason(path, errno));
    }
    const bool written = writeAll(fd, withTextLineEnds(text));
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        return Status::failure("Not able to write file " + path + ": " +
                               std::strerror(written ? errno : writeError));
    }
    return Status();
}

Result<std::string> readRunFile(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return Status::failure(errno == ELOOP ? linkRefusal(path) : "cannot open " + path);
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            return Status::failure("cannot read " + path);
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

} // namespace wysk
