/*
 * Saves files through writeFileAtomically in a temporary directory made anew for each test, then
 * checks the target's contents, type and permissions and the names left beside it. The fixture
 * creates and removes the directory, and its sorted listing is what reveals leftovers. One test
 * offers targets that are not regular files, one compares permissions of new and replaced files,
 * and one forks children that save in a loop until SIGKILL stops them, then inspects what they
 * left.
 */
#include "frontend/model/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "file_contents.h"
#include "status_assertions.h"

namespace wysk {
namespace {

using velmor_testing::fileContents;

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "wysk-atomic-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so pattern holds the real name only after
        // this call and is copied to dir_ afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a failed clean-up cannot hide the
        // result of the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The iterator also returns names that begin with a dot, so hidden temporary files are listed.
    // Its order is unspecified, hence the sort before comparing with a fixed list.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(dir_)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir_;
};

// lstat looks at the name itself without following a link, and nothing is opened, which could
// block on a pipe. The result is 0 when the path cannot be examined, which matches none of the
// expected types.
mode_t fileType(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// Binds a Unix socket at path, leaving the socket file behind; false when
// the path is too long for a socket address.
bool makeSocketFile(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equality is refused too, because strcpy also writes the terminating zero: with a sun_path of
    // 108 bytes the longest path that fits has 107.
    if (path.string().size() >= sizeof address.sun_path) {
        return false;
    }
    std::strcpy(address.sun_path, path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    // Closing the descriptor does not remove the name that bind created; the socket file stays
    // until it is unlinked.
    return bound;
}

TEST_F(AtomicFile, RefusesToReplaceWhatIsNotARegularFile) {
    const fs::path fifo = dir_ / "pipe.wtf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path linkToFifo = dir_ / "link-to-pipe.wtf";
    fs::create_symlink(fifo, linkToFifo);
    const fs::path directory = dir_ / "folder.wtf";
    fs::create_directory(directory);
    const fs::path socket = dir_ / "socket.wtf";
    ASSERT_TRUE(makeSocketFile(socket));
    // A copy of the null device, where the system lets us make one.
    const fs::path device = dir_ / "null.wtf";
    // Making a device node usually needs privileges, so failure is remembered here and does not
    // fail the test.
    const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;

    // path is what gets saved to and what the message must name; checked differs from it only for
    // the link, where the pipe behind it must survive.
    const struct {
        fs::path path;
        fs::path checked; // the file that must keep its type
        mode_t type;
        const char* kind;
    } cases[] = {
        {fifo, fifo, S_IFIFO, "a named pipe"},
        {linkToFifo, fifo, S_IFIFO, "a named pipe"},
        {directory, directory, S_IFDIR, "a directory"},
        {socket, socket, S_IFSOCK, "a socket"},
        {device, device, S_IFCHR, "a character device"},
    };
    for (const auto& c : cases) {
        if (c.path == device && !haveDevice) {
            continue;
        }
        SCOPED_TRACE(c.path.string());
        const Status written = writeFileAtomically(c.path.string(), "new contents");
        EXPECT_EQ(written.message(),
                  c.path.string() + ": it is " + c.kind + ", not a regular file");
        EXPECT_EQ(fileType(c.checked), c.type);
    }
    // The loop looked only at the pipe behind the link, so this makes sure the link itself was not
    // replaced by a file.
    EXPECT_TRUE(fs::is_symlink(linkToFifo));
    EXPECT_TRUE(fs::is_empty(directory));
    std::vector<std::string> expected = {"folder.wtf", "link-to-pipe.wtf", "pipe.wtf",
                                         "socket.wtf"};
    if (haveDevice) {
        // The expected names must stay sorted like entries(): "null.wtf" belongs between
        // "link-to-pipe.wtf" and "pipe.wtf", at index 2.
        expected.insert(expected.begin() + 2, "null.wtf");
    }
    EXPECT_EQ(entries(), expected);
    // The skip comes last so that the other kinds are still checked where no device can be made.
    if (!haveDevice) {
        GTEST_SKIP() << "no device node can be made here: " << std::strerror(errno);
    }
}

TEST_F(AtomicFile, NewAndReplacedFilesGetTheirPermissionsAndNothingElseRemains) {
    // The mask belongs to the whole process, so the old one is kept and put back after the loop.
    // With 022 a file created with mode 0666 ends up as 0644, the value expected for "new.wtf".
    const mode_t mask = ::umask(022);
    // The modes are chosen to tell the ways of saving apart: 0640 differs from the 0644 of a new
    // file, and 0777 would shrink to 0755 if the mask were applied to the replacement.
    const struct {
        const char* name;
        bool exists;
        fs::perms before;
        fs::perms after;
    } cases[] = {
        {"new.wtf", false, fs::perms::none,
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
             fs::perms::others_read},
        {"kept.wtf", true, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
        {"shared.wtf", true, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all,
         fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all},
    };
    std::vector<std::string> names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir_ / c.name;
        if (c.exists) {
            // The longer old text would leave a tail behind "new" if the file were overwritten
            // without being shortened.
            std::ofstream(path, std::ios::binary) << "previous, longer than what replaces it";
            fs::permissions(path, c.before);
        }
        ASSERT_TRUE(succeeded(writeFileAtomically(path.string(), "new")));
        EXPECT_EQ(fileContents(path), "new");
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, c.after);
        names.emplace_back(c.name);
    }
    ::umask(mask);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(entries(), names);
}

// Two complete versions of a large project, of different lengths, so that
// any torn or mixed file differs from both.
std::string version(char fill, std::size_t size) {
    std::string bytes = "version " + std::string(1, fill) + "\n";
    // Pads with the fill character up to size, which must be at least the 10 bytes of the first
    // line or that line would be cut. The closing line adds 5 more, so size 262144 gives 262149
    // bytes.
    bytes.resize(size, fill);
    bytes += "\nend\n";
    return bytes;
}

TEST_F(AtomicFile, KilledSavesLeaveOneCompleteVersionAndNothingBeside) {
    const std::string first = version('a', 1 << 18);
    const std::string second = version('b', (1 << 18) + 4099);
    const fs::path target = dir_ / "site.wtf";
    // A complete file exists before the first kill, so even a child killed before its first save
    // must leave a readable version.
    ASSERT_TRUE(succeeded(writeFileAtomically(target.string(), first)));

    // Each kill comes after a random number of completed saves and a random
    // pause, so that over the run it falls into every part of a save.
    std::mt19937 random(20261224);
    // The fixed seed repeats the same draws in every run, but where a kill lands still depends on
    // scheduling.
    std::uniform_int_distribution<int> completedSaves(0, 2);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 1500);
    int afterASave = 0;
    for (int kill = 0; kill < 300; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            ::close(saved[0]);
            for (int i = 0;; ++i) {
                // The target holds first when the child starts, so beginning with second makes the
                // very first save change the contents.
                if (!writeFileAtomically(target.string(), i % 2 == 0 ? second : first)) {
                    // _Exit skips destructors and exit handlers, so the forked copy of the test
                    // program does not run the parent's clean-up. The codes 3 and 4 tell a failed
                    // save from a failed write to the pipe.
                    std::_Exit(3);
                }
                const char done = 's';
                if (::write(saved[1], &done, 1) != 1) {
                    std::_Exit(4);
                }
            }
        }
        ::close(saved[1]);
        const int waitFor = completedSaves(random);
        char done = 0;
        for (int s = 0; s < waitFor; ++s) {
            // Each byte stands for one finished save. The parent has closed its own writing end,
            // so if the child dies early, read returns 0 instead of waiting forever.
            ASSERT_EQ(::read(saved[0], &done, 1), 1);
        }
        afterASave += waitFor > 0;
        ::usleep(static_cast<useconds_t>(pauseMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child has been reaped it can no longer touch the directory, so the checks below
        // see a settled state.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(saved[0]);
        // A child that left through _Exit was not killed by the signal, and its kill would prove
        // nothing about interrupted saves.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;
        const std::string now = fileContents(target);
        ASSERT_TRUE(now == first || now == second) << "torn file of " << now.size() << " bytes";
        // Only a kill between the link and the rename leaves a name: the
        // hidden one of the killed process, which the next save removes.
        const std::vector<std::string> left = entries();
        // For process 4321 the prefix is ".site.wtf.4321." with 15 characters, and 6 more must
        // follow, 21 in all. The dot sorts before "s", so the hidden name comes first in the list.
        const std::string hidden = ".site.wtf." + std::to_string(child) + ".";
        ASSERT_TRUE(left == std::vector<std::string>{"site.wtf"} ||
                    (left.size() == 2 && left[0].rfind(hidden, 0) == 0 &&
                     left[0].size() == hidden.size() + 6 && left[1] == "site.wtf"))
            << ::testing::PrintToString(left);
        // This save must clear the dead child's hidden name, and it also puts first back for the
        // next round.
        ASSERT_TRUE(succeeded(writeFileAtomically(target.string(), first)));
        ASSERT_EQ(entries(), std::vector<std::string>{"site.wtf"});
    }
    // Guards the test itself: with draws of 0, 1 or 2 about two thirds of the rounds should wait
    // for a completed save, and none at all would mean only first saves were interrupted.
    EXPECT_GT(afterASave, 0);
}

} // namespace
} // namespace wysk
