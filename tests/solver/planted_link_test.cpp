// velmorw in a directory where one of its fixed-name files is a planted
// symbolic link: the run is refused with a message naming the file, nothing
// is written through the link and its target keeps its contents.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>
#include <sys/wait.h>

#include "file_contents.h"
#include "solver_process.h"

namespace velmor::testing {
namespace {

using velmor_testing::fileContents;

namespace fs = std::filesystem;

class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (fs::temp_directory_path() / "velmorw-link-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchDirectory() {
        if (!path_.empty()) {
            fs::remove_all(path_);
        }
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct LinkRun {
    int status = -1;
    std::string errors;
};

LinkRun runIn(const fs::path& directory) {
    std::string command = "cd '";
    command += directory.string();
    command += "' && '" VELMORW_PATH "' 2> stderr.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileContents(directory / "stderr.txt")};
}

TEST(PlantedLink, EveryFixedNameIsRefusedAsALink) {
    struct Case {
        const char* link; // the name planted as a link to "target"
        int mode;         // 0 grid run, 1 observation-point run
        const char* message;
    };
    const Case cases[] = {
        {"vm1.dat", 0,
         "velmorw: cannot open vm1.dat: it is a symbolic link, which is not followed"},
        {"vm1.out", 0,
         "velmorw: cannot open vm1.out: it is a symbolic link, which is not followed"},
        {"vm1.con", 0,
         "velmorw: cannot write vm1.con: it is a symbolic link, which is not followed"},
        {"vm1.con", 1,
         "velmorw: cannot write vm1.con: it is a symbolic link, which is not followed"},
    };
    const std::string targetText = "the file the link points to\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " mode " + std::to_string(c.mode));
        ScratchDirectory directory;
        ASSERT_FALSE(directory.path().empty());
        DataSetSpec set;
        set.points = {{{10.0, 0.0, 0.0}}};
        const std::string deck = deckText(c.mode, {set});
        const fs::path target = directory.path() / "target";
        if (std::string(c.link) == "vm1.dat") {
            // A link to a readable deck: read through it, the run would succeed.
            std::ofstream(target, std::ios::binary) << deck;
        } else {
            std::ofstream(target, std::ios::binary) << targetText;
            std::ofstream(directory.path() / "vm1.dat", std::ios::binary) << deck;
        }
        const std::string before = fileContents(target);
        fs::create_symlink(target, directory.path() / c.link);

        const LinkRun run = runIn(directory.path());

        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_EQ(fileContents(target), before);
        EXPECT_TRUE(fs::is_symlink(directory.path() / c.link));
    }
}

} // namespace
} // namespace velmor::testing
