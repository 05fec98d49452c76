#include "frontend/model/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wysk {

namespace {

Status failure(const std::string& path, int error) {
    return Status::failure(path + ": " + std::strerror(error));
}

// The file that a save replaces: the target of a symbolic link, else path.
std::filesystem::path replacedFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        const std::filesystem::path target = std::filesystem::canonical(path, ec);
        if (!ec) {
            return target;
        }
    }
    return path;
}

// What an existing file that is not a regular file is, in the words of the
// refusal; nullptr for a regular file or no file at all.
const char* notRegularKind(const std::filesystem::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0 || S_ISREG(existing.st_mode)) {
        return nullptr;
    }
    switch (existing.st_mode & S_IFMT) {
    case S_IFDIR:
        return "a directory";
    case S_IFIFO:
        return "a named pipe";
    case S_IFCHR:
        return "a character device";
    case S_IFBLK:
        return "a block device";
    case S_IFSOCK:
        return "a socket";
    default:
        return "a special file";
    }
}

// Permission bits for the new file: those of the file it replaces, or the
// usual ones for a new file (read and write for all, less the umask).
mode_t permissionsFor(const std::filesystem::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        return existing.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Sets the permission bits, writes the bytes and flushes them to disk; on
// failure the reason is left in errno.
bool fillAndFlush(int fd, const std::filesystem::path& target, std::string_view bytes) {
    return ::fchmod(fd, permissionsFor(target)) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
}

// A hidden name beside the target for the new file before it takes the
// target's place: ".NAME." and six characters.
std::string hiddenPattern(const std::filesystem::path& directory,
                          const std::filesystem::path& target) {
    std::string name(1, '.');
    name += target.filename().string();
    name += ".XXXXXX";
    return (directory / name).string();
}

// Replaces the X's at the end of pattern with random letters and digits.
void fillPattern(std::string& pattern) {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i) {
        pattern[i] = letters[pick(random)];
    }
}

// The hidden name under which a process links its new file before the
// rename: ".NAME.PID.XXXXXX", so that a name a killed save left behind can
// be told from one a running save is about to rename.
std::string linkPattern(const std::filesystem::path& directory, const std::filesystem::path& target,
                        pid_t pid) {
    std::string name(1, '.');
    name += target.filename().string();
    name += '.';
    name += std::to_string(pid);
    name += ".XXXXXX";
    return (directory / name).string();
}

// Removes the hidden names beside target that saves of processes which no
// longer exist left between their link and their rename.
void removeAbandonedLinks(const std::filesystem::path& directory,
                          const std::filesystem::path& target) {
    std::string prefix(1, '.');
    prefix += target.filename().string();
    prefix += '.';
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() + 8 || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const std::string_view pidText = rest.substr(0, rest.size() - 7);
        if (rest[rest.size() - 7] != '.' ||
            pidText.find_first_not_of("0123456789") != std::string_view::npos ||
            pidText.size() > 9) {
            continue;
        }
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(pidText)));
        if (pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) {
            ::unlink(it->path().c_str());
        }
    }
}

// Gives the unnamed file open on fd the name path; fails with EEXIST when
// the name is taken. The /proc link is the way open(2) documents for
// unprivileged processes; AT_EMPTY_PATH serves where /proc is not mounted.
bool linkUnnamed(int fd, const std::string& path) {
    const std::string procLink = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, procLink.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    if (errno != ENOENT) {
        return false;
    }
    return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

// Writes through a file without a name (O_TMPFILE): until the bytes are on
// disk nothing in the directory shows the save, so a save killed while
// writing leaves nothing behind. A new target is then linked under its own
// name in one step. A link cannot replace an existing name, so for an
// existing target the file is linked under a hidden name and renamed over
// the target at once; a kill between those two calls leaves the hidden name,
// which the next save beside the same target removes. Empty when the file system has no unnamed
// files, so the caller writes the named way instead.
std::optional<Status> writeUnnamed(const std::string& path, const std::filesystem::path& directory,
                                   const std::filesystem::path& target, std::string_view bytes) {
    const int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        // EISDIR from kernels that do not know the flag, EOPNOTSUPP and
        // EINVAL from file systems that do not offer it.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
            return std::nullopt;
        }
        return failure(path, errno);
    }
    const auto closeAnd = [fd](Status status) {
        ::close(fd);
        return status;
    };
    if (!fillAndFlush(fd, target, bytes)) {
        return closeAnd(failure(path, errno));
    }
    if (linkUnnamed(fd, target.string())) {
        removeAbandonedLinks(directory, target);
        return closeAnd(Status());
    }
    if (errno != EEXIST) {
        return closeAnd(failure(path, errno));
    }
    std::string hidden = linkPattern(directory, target, ::getpid());
    for (;;) {
        fillPattern(hidden);
        if (linkUnnamed(fd, hidden)) {
            break;
        }
        if (errno != EEXIST) {
            return closeAnd(failure(path, errno));
        }
    }
    if (std::rename(hidden.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(hidden.c_str());
        return closeAnd(failure(path, renameError));
    }
    removeAbandonedLinks(directory, target);
    // The bytes were flushed before the link, so a late close error loses
    // nothing: the target is already the new file.
    return closeAnd(Status());
}

// Writes to a hidden named file beside the target, unique by mkstemp, and
// renames it over the target once everything is on disk. A kill during the
// write leaves the hidden file behind.
Status writeNamed(const std::string& path, const std::filesystem::path& directory,
                  const std::filesystem::path& target, std::string_view bytes) {
    std::string temporary = hiddenPattern(directory, target);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return failure(path, errno);
    }
    const bool written = fillAndFlush(fd, target, bytes);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return failure(path, written ? closeError : writeError);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return failure(path, renameError);
    }
    return Status();
}

} // namespace

Status writeFileAtomically(const std::string& path, std::string_view bytes, LinkAtPath link) {
    const std::filesystem::path target =
        link == LinkAtPath::Follow ? replacedFile(path) : std::filesystem::path(path);
    // A rename would put a regular file in the place of a pipe, a device or
    // a socket, and the reader or device behind it would be cut off.
    if (const char* kind = notRegularKind(target)) {
        return Status::failure(path + ": it is " + kind + ", not a regular file");
    }
    std::filesystem::path directory = target.parent_path();
    if (directory.empty()) {
        directory = ".";
    }
    if (std::optional<Status> unnamed = writeUnnamed(path, directory, target, bytes)) {
        return *unnamed;
    }
    return writeNamed(path, directory, target, bytes);
}

} // namespace wysk
