/*
 * Carries text to and from files by path, refusing a symbolic link as the path's last part.
 * Writing checks the name, converts the line ends and hands the result to the atomic writer.
 * Reading opens the file once and gathers its bytes from that descriptor under a size limit.
 */
#include "frontend/model/run_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "frontend/model/atomic_file.h"
#include "frontend/model/input_limits.h"
#include "frontend/model/text_file.h"

namespace wysk {

namespace {

std::string linkRefusal(const std::string& path) {
    return path + " is a symbolic link, which is not followed";
}

bool isSymbolicLink(const std::string& path) {
    // lstat looks at the link itself, where stat would look at its target. A name that does not
    // exist yet gives false, so a first write goes ahead.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

} // namespace

Status writeRunFile(const std::string& path, std::string_view text) {
    if (isSymbolicLink(path)) {
        return Status::failure("Not able to create file " + linkRefusal(path) + ".");
    }
    // The new deck takes the place of the name by a rename, which replaces
    // whatever appeared under the name since the check (a link included)
    // instead of writing through it; until then the previous deck stays.
    const Status written = writeFileAtomically(path, withTextLineEnds(text), LinkAtPath::Replace);
    if (!written) {
        return Status::failure("Not able to create file " + written.message());
    }
    return Status();
}

Result<std::string> readRunFile(const std::string& path) {
    int fd;
    do {
        // O_NOFOLLOW makes the kernel refuse a link as part of the open, with ELOOP, so no
        // separate check can be overtaken by a change of the name.
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return Status::failure(errno == ELOOP ? linkRefusal(path) : "cannot open " + path);
    }
    struct stat info {};
    // Refuses an oversized file before reading any of it. The size is only a first test: the file
    // may still grow, so the loop below counts the bytes as well.
    if (::fstat(fd, &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > kMaxReadFileBytes) {
        ::close(fd);
        return Status::failure(fileTooLarge(path));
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
        // Tested after every chunk, so text passes the limit by one buffer at most.
        if (text.size() > kMaxReadFileBytes) {
            ::close(fd);
            return Status::failure(fileTooLarge(path));
        }
    }
    ::close(fd);
    return text;
}

} // namespace wysk
