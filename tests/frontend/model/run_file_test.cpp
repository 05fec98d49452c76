// The run's fixed-name files against a planted symbolic link: the deck is
// never written through one and vm1.con is never read through one, the
// link's target stays as it was, and the message names the file. A deck
// written over a hard link is created anew, leaving the other name alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "fake_solver.h"
#include "frontend/model/project_state.h"
#include "frontend/model/run_file.h"
#include "frontend/model/solver_run.h"
#include "frontend/model/text_file.h"
#include "status_assertions.h"

namespace wysk {
namespace {

namespace fs = std::filesystem;

const char* const kTargetText = "a file the link points to\n";

std::string contents(const std::string& path) {
    const Result<std::string> text = readTextFile(path);
    return text ? *text : std::string("(unreadable)");
}

// A scratch directory holding "target" and a link to it under name.
struct PlantedLink {
    ScratchDirectory directory;
    explicit PlantedLink(const std::string& name) {
        std::ofstream(directory.file("target"), std::ios::binary) << kTargetText;
        fs::create_symlink(directory.file("target"), directory.file(name));
    }
    std::string link(const std::string& name) const { return directory.file(name); }
    std::string target() const { return contents(directory.file("target")); }
};

TEST(RunFile, LinksAreRefusedAndTheirTargetsLeftAlone) {
    PlantedLink planted("vm1.dat");
    const std::string path = planted.link("vm1.dat");

    const Status written = writeRunFile(path, "deck\n");
    EXPECT_FALSE(written.ok());
    EXPECT_NE(written.message().find(path + " is a symbolic link"), std::string::npos)
        << written.message();
    EXPECT_TRUE(fs::is_symlink(path));

    const Result<std::string> read = readRunFile(path);
    EXPECT_FALSE(read.ok());
    EXPECT_NE(read.message().find(path + " is a symbolic link"), std::string::npos)
        << read.message();
    EXPECT_EQ(planted.target(), kTargetText);
}

TEST(RunFile, DeckIsCreatedAnewRatherThanWrittenIntoAnotherName) {
    ScratchDirectory directory;
    const std::string other = directory.file("other");
    const std::string deck = directory.file("vm1.dat");
    std::ofstream(other, std::ios::binary) << kTargetText;
    fs::create_hard_link(other, deck);

    ASSERT_TRUE(succeeded(writeRunFile(deck, "line 1\nline 2\n")));
    EXPECT_EQ(contents(deck), "line 1\r\nline 2\r\n");
    EXPECT_EQ(contents(other), kTargetText);
    ASSERT_TRUE(succeeded(readRunFile(deck)));
    EXPECT_EQ(*readRunFile(deck), "line 1\r\nline 2\r\n");
}

TEST(RunFile, PlantedLinksStopTheRunAndKeepThePreviousGrid) {
    struct Case {
        const char* name;
        bool plantedAfterPreparing; // vm1.con appears while the solver runs
        const char* expected;
    };
    const Case cases[] = {
        {"vm1.dat", false, "vm1.dat is a symbolic link, which is not followed"},
        {"vm1.con", true, "vm1.con is a symbolic link, which is not followed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory directory;
        // Results the link would pass off as the solver's.
        const std::string linked = "   1.000E+01\n   2.000E+01\n   3.000E+01\n   4.000E+01\n";
        std::ofstream(directory.file("target"), std::ios::binary) << linked;
        const SolverSetup setup{"/opt/wysk/bin/velmorw", directory.path()};
        ProjectState s;
        s.nx = 2;
        s.ny = 2;
        s.resizeGrid();
        s.gridC[1] = 7.0f;
        if (!c.plantedAfterPreparing) {
            fs::create_symlink(directory.file("target"), directory.file(c.name));
        }

        Status result = prepareSolverRun(s, SolverRunKind::Grid, setup);
        if (result.ok()) {
            fs::create_symlink(directory.file("target"), directory.file(c.name));
            FakeSolver solver;
            ASSERT_TRUE(succeeded(solver.start(setup.program, setup.workingDirectory)));
            ASSERT_TRUE(solver.poll(kSolverPollInterval));
            result = collectSolverResults(s, SolverRunKind::Grid, setup, solver, false);
        }

        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.message().find(c.expected), std::string::npos) << result.message();
        EXPECT_EQ(s.gridC[1], 7.0f);
        EXPECT_EQ(contents(directory.file("target")), linked);
    }
}

TEST(FileReaders, RefuseAFileLargerThanAnyTheProgramReads) {
    // A sparse file just past the limit: refused by its size, unread.
    ScratchDirectory directory;
    const std::string large = directory.file("large");
    std::ofstream(large, std::ios::binary) << "    0.000E+00\n";
    fs::resize_file(large, (std::uintmax_t{256} << 20) + 1);
    const std::string why = large + " is larger than 268435456 bytes (256 MiB), more than any "
                                    "file the program reads";
    EXPECT_EQ(readTextFile(large).message(), why);
    EXPECT_EQ(readRunFile(large).message(), why);
}

} // namespace
} // namespace wysk
