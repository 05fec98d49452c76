// Every file wysk writes, on a disk that is full or mounted read-only: the
// real program in a small tmpfs (which only the superuser may mount; the
// test is skipped otherwise). Each write fails with the program's message
// and the reason, the previous file keeps its bytes, and nothing new is
// left beside it.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wysk {
namespace {

namespace fs = std::filesystem;

// Written and read in binary mode, so the line ending is compared byte for byte.
const char* const kPrevious = "the previous version\r\n";
const char* const kFiller = "filler";

enum class Fault { Full, ReadOnly };

// Quotes text as one shell word. A single quote closes the word, adds an escaped quote and opens
// it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string q = "'";
    for (const char c : text) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// A file that cannot be opened gives an empty string, so a target that has vanished differs from
// kPrevious and fails the comparison.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SmallDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here keeps the test body from running, but TearDown still runs and so has to cope
        // with a SetUp that stopped at any step.
        if (::geteuid() != 0) {
            GTEST_SKIP() << "mounting a small tmpfs needs the superuser";
        }
        std::string pattern = (fs::temp_directory_path() / "wysk-disk-XXXXXX").string();
        // mkdtemp writes the name it chose over the XXXXXX, so it needs the string's own buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        // The mount point is a subdirectory, which leaves scratch_ on the ordinary file system for
        // the captured standard error.
        disk_ = scratch_ / "disk";
        fs::create_directory(disk_);
        if (::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=1m") != 0) {
            GTEST_SKIP() << "a tmpfs cannot be mounted here: " << std::strerror(errno);
        }
        mounted_ = true;
    }

    void TearDown() override {
        // Unmounting comes before the removal, which would otherwise descend into the tmpfs and
        // fail on it when the last case left it read-only.
        if (mounted_) {
            ::umount2(disk_.c_str(), MNT_DETACH);
        }
        if (!scratch_.empty()) {
            fs::remove_all(scratch_);
        }
    }

    // An empty, writable disk holding only target with the previous bytes,
    // then the fault.
    void prepare(const std::string& target, Fault fault) {
        // Remounting without MS_RDONLY makes the disk writable again after a read-only case; only
        // then can the old entries be removed, and with them the filler that used up the space.
        ASSERT_EQ(::mount(nullptr, disk_.c_str(), nullptr, MS_REMOUNT, "size=1m"), 0)
            << std::strerror(errno);
        for (const fs::directory_entry& entry : fs::directory_iterator(disk_)) {
            fs::remove_all(entry.path());
        }
        // Must come before the fault, which would refuse this write too. The temporary stream
        // closes at the end of the statement, so the bytes are on the disk and no open writer
        // blocks the read-only remount.
        std::ofstream(disk_ / target, std::ios::binary) << kPrevious;
        if (fault == Fault::Full) {
            fillDisk();
        } else {
            ASSERT_EQ(::mount(nullptr, disk_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
                << std::strerror(errno);
        }
    }

    // Writes a file until the disk takes no more.
    void fillDisk() {
        const int fd = ::open((disk_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::vector<char> block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // Saved at once, because close may change errno. ENOSPC proves that the loop ended for
        // lack of space and not through another error.
        const int error = errno;
        ::close(fd);
        ASSERT_EQ(error, ENOSPC);
    }

    // A sorted set, so two listings compare equal whatever order the directory is read in.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(disk_)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

    // Runs wysk --batch with args on the disk; returns the exit status and
    // puts standard error (kept off the disk) into errors.
    int wysk(const std::vector<std::string>& args, std::string& errors) const {
        const fs::path errorsFile = scratch_ / "errors.txt";
        // The change of directory makes the relative names in args land on the small disk, and &&
        // keeps the program from running elsewhere if it fails.
        std::string command = "cd " + quoted(disk_.string()) + " && " + quoted(WYSK_PATH);
        command += " --batch";
        for (const std::string& arg : args) {
            command += ' ' + quoted(arg);
        }
        command += " >/dev/null 2>" + quoted(errorsFile.string());
        const int raw = std::system(command.c_str());
        errors = contents(errorsFile);
        // system() returns a wait status, not the exit code. A run ended by a signal gives -1,
        // which cannot be mistaken for the expected 1.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    fs::path scratch_;
    fs::path disk_;
    bool mounted_ = false;
};

TEST_F(SmallDisk, EveryWriteFailsWithItsMessageAndKeepsThePreviousFile) {
    // Each message ends just before the reason, so the two are joined for the search. The deck's
    // begins at the slash, which leaves the directory printed before it open.
    const struct {
        const char* what;
        std::vector<std::string> args;
        const char* target;
        const char* message;
    } cases[] = {
        {"project",
         {"--model", "domenico", "--save", "site.wtf"},
         "site.wtf",
         "Not able to create file.\nsite.wtf: "},
        {"report",
         {"--model", "domenico", "--report", "test.rep"},
         "test.rep",
         "Not able to create file test.rep: "},
        {"grid file",
         {"--model", "domenico", "--grid", "test.grd"},
         "test.grd",
         "Not able to create file test.grd: "},
        {"deck", {"--model", "velmor"}, "vm1.dat", "/vm1.dat: "},
        {"PNG",
         {"--model", "domenico", "--export", "plume.png"},
         "plume.png",
         "Not able to create file.\nplume.png: "},
        {"BMP",
         {"--model", "domenico", "--export", "plume.bmp"},
         "plume.bmp",
         "Not able to create file.\nplume.bmp: "},
        {"SVG",
         {"--model", "domenico", "--export", "plume.svg"},
         "plume.svg",
         "Not able to create file.\nplume.svg: "},
        {"EMF",
         {"--model", "domenico", "--export", "plume.emf"},
         "plume.emf",
         "Not able to create file.\nplume.emf: "},
        {"PDF",
         {"--model", "domenico", "--export", "plume.pdf"},
         "plume.pdf",
         "Not able to create file.\nplume.pdf: "},
    };
    // The reasons are the system's own texts for ENOSPC and EROFS.
    const struct {
        Fault fault;
        const char* reason;
    } faults[] = {
        {Fault::Full, "No space left on device"},
        {Fault::ReadOnly, "Read-only file system"},
    };
    for (const auto& f : faults) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + f.reason);
            prepare(c.target, f.fault);
            // Taken after prepare, so on a full disk the filler is part of it; any temporary file
            // the program leaves behind makes the later listing differ.
            const std::set<std::string> before = names();
            std::string errors;
            EXPECT_EQ(wysk(c.args, errors), 1);
            // For the project on a full disk this looks for "Not able to create file.", a line
            // break and "site.wtf: No space left on device".
            EXPECT_NE(errors.find(std::string(c.message) + f.reason), std::string::npos) << errors;
            EXPECT_EQ(contents(disk_ / c.target), kPrevious);
            EXPECT_EQ(names(), before);
        }
    }
}

} // namespace
} // namespace wysk
