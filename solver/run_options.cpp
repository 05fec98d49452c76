#include "solver/run_options.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <linux/magic.h>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/vfs.h>
#include <thread>
#include <unistd.h>

namespace velmor {

namespace {

// More workers than this only add start-up cost.
constexpr int maxThreads = 1024;

std::optional<long long> wholeNumber(std::string_view s) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

// The text of a small system file (at most a page of it), read with plain
// system calls: the thread count is chosen at every start, and a C++ file
// stream costs more to set up than the few bytes it would read.
std::optional<std::string> smallFileText(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string text(4096, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(size);
    return text;
}

// The first line of a small system file, without its line end.
std::optional<std::string> firstLine(const std::filesystem::path& path) {
    std::optional<std::string> text = smallFileText(path);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return text->substr(0, text->find('\n'));
}

// The cgroup v2 path of the process: the text after "0::" in its cgroup file.
std::optional<std::string> unifiedCgroupPath(const std::filesystem::path& selfCgroup) {
    const std::optional<std::string> text = smallFileText(selfCgroup);
    if (!text) {
        return std::nullopt;
    }
    for (std::size_t at = 0; at < text->size();) {
        const std::size_t end = std::min(text->find('\n', at), text->size());
        const std::string_view line(text->data() + at, end - at);
        if (line.starts_with("0::")) {
            return std::string(line.substr(3));
        }
        at = end + 1;
    }
    return std::nullopt;
}

} // namespace

int affinityThreadCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count >= 1) {
            return count;
        }
    }
    // A mask wider than cpu_set_t (more than 1024 CPUs) or no answer: the
    // host's count is the best there is.
    const unsigned host = std::thread::hardware_concurrency();
    return host >= 1 ? static_cast<int>(host) : 1;
}

std::optional<int> threadsFromCpuMax(std::string_view cpuMax) {
    while (!cpuMax.empty() && (cpuMax.back() == '\n' || cpuMax.back() == ' ')) {
        cpuMax.remove_suffix(1);
    }
    const std::size_t blank = cpuMax.find(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<long long> quota = wholeNumber(cpuMax.substr(0, blank));
    const std::optional<long long> period = wholeNumber(cpuMax.substr(blank + 1));
    if (!quota || !period || *quota <= 0 || *period <= 0) {
        return std::nullopt; // "max", or nothing usable
    }
    const long long cpus = (*quota + *period - 1) / *period;
    return static_cast<int>(cpus < maxThreads ? cpus : maxThreads);
}

std::optional<int> cgroupQuotaThreads(const std::filesystem::path& selfCgroup,
                                      const std::filesystem::path& cgroupRoot) {
    // Only a cgroup v2 hierarchy has cpu.max files, and its root always has
    // cgroup.controllers. Where there is none (cgroup v1, or a v2 hierarchy
    // mounted elsewhere beside it) no quota applies, and the process's
    // cgroup file, which takes the kernel some tens of microseconds to
    // write out at every start, is not read.
    if (::access((cgroupRoot / "cgroup.controllers").c_str(), F_OK) != 0) {
        return std::nullopt;
    }
    const std::optional<std::string> own = unifiedCgroupPath(selfCgroup);
    if (!own) {
        return std::nullopt;
    }
    // Every level's quota applies to what lies below it.
    std::optional<int> tightest;
    std::filesystem::path level = std::filesystem::path(*own).relative_path();
    for (;;) {
        if (const std::optional<std::string> text = firstLine(cgroupRoot / level / "cpu.max")) {
            if (const std::optional<int> cpus = threadsFromCpuMax(*text)) {
                tightest = tightest && *tightest < *cpus ? *tightest : *cpus;
            }
        }
        if (level.empty()) {
            return tightest;
        }
        level = level.parent_path();
    }
}

namespace {

// Whether the file system at `root` is a cgroup v2 hierarchy. Its type is
// read from the directory that is there, where looking for the hierarchy's
// cgroup.controllers on a host without one (cgroup v1, or v2 mounted beside
// it) makes the kernel look up a name that is not there at every start.
bool unifiedHierarchyAt(const char* root) {
    struct statfs info {};
    return ::statfs(root, &info) == 0 && info.f_type == CGROUP2_SUPER_MAGIC;
}

} // namespace

int defaultThreadCount() {
    const int affinity = affinityThreadCount();
    if (!unifiedHierarchyAt("/sys/fs/cgroup")) {
        return affinity;
    }
    const std::optional<int> quota = cgroupQuotaThreads("/proc/self/cgroup", "/sys/fs/cgroup");
    return quota && *quota < affinity ? *quota : affinity;
}

RunOptions runOptionsFromEnvironment() {
    RunOptions options;
    if (const char* text = std::getenv("VELMORW_THREADS"); text != nullptr && *text != '\0') {
        const std::string_view s(text);
        const std::optional<long long> value = wholeNumber(s);
        if (!value || *value < 1 || *value > maxThreads) {
            throw std::invalid_argument("VELMORW_THREADS must be a whole number from 1 to " +
                                        std::to_string(maxThreads) + ", not \"" + std::string(s) +
                                        "\"");
        }
        options.threads = static_cast<int>(*value);
        options.threadsGiven = true;
    } else {
        options.threads = defaultThreadCount();
    }
    if (const char* text = std::getenv("VELMORW_REFERENCE"); text != nullptr && *text != '\0') {
        const std::string_view s(text);
        if (s != "0" && s != "1") {
            throw std::invalid_argument("VELMORW_REFERENCE must be 0 or 1, not \"" +
                                        std::string(s) + "\"");
        }
        options.reference = s == "1";
    }
    return options;
}

} // namespace velmor
