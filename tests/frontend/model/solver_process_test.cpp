// The POSIX solver process with small stand-in programs: working directory,
// exit status, standard error (also more than a pipe holds), cancel, and a
// program that cannot be started.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "fake_solver.h"
#include "frontend/model/solver_process_posix.h"
#include "frontend/model/text_file.h"
#include "status_assertions.h"

namespace wysk {
namespace {

using std::chrono::milliseconds;

// Writes an executable shell script standing in for the solver.
std::string script(const ScratchDirectory& directory, const std::string& body) {
    const std::string path = directory.file("fake-velmorw");
    // The temporary stream closes at the end of this statement. The script must be closed before
    // it is started, because Linux refuses to execute a file that is still open for writing.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

void waitForEnd(PosixSolverProcess& process) {
    // There is no overall time limit: a process whose end is never reported hangs the test.
    while (!process.poll(milliseconds(100))) {
    }
}

TEST(SolverProcess, RunsInTheWorkingDirectoryAndReportsItsEnd) {
    ScratchDirectory directory;
    ScratchDirectory work;
    // The relative name where.txt puts the file in the working directory, which differs from the
    // directory holding the script.
    const std::string program =
        script(directory, "pwd > where.txt\necho 'velmorw: vm1.dat line 3: bad NX' >&2\nexit 3");
    PosixSolverProcess process;
    ASSERT_TRUE(succeeded(process.start(program, work.path())));
    waitForEnd(process);
    EXPECT_FALSE(process.succeeded());
    EXPECT_EQ(process.exitDescription(), "exit status 3");
    EXPECT_EQ(process.standardError(), "velmorw: vm1.dat line 3: bad NX\n");
    const Result<std::string> where = readTextFile(work.file("where.txt"));
    ASSERT_TRUE(succeeded(where));
    // The path is resolved because the scratch directory may be reached through a symbolic link,
    // while pwd prints the real location.
    EXPECT_EQ(*where, std::filesystem::canonical(work.path()).string() + "\n");
}

TEST(SolverProcess, SuccessfulEndWithoutMessages) {
    ScratchDirectory directory;
    PosixSolverProcess process;
    ASSERT_TRUE(succeeded(process.start(script(directory, "exit 0"), directory.path())));
    waitForEnd(process);
    EXPECT_TRUE(process.succeeded());
    EXPECT_EQ(process.exitDescription(), "exit status 0");
    EXPECT_EQ(process.standardError(), "");
}

TEST(SolverProcess, LongStandardErrorDoesNotBlockTheSolver) {
    ScratchDirectory directory;
    PosixSolverProcess process;
    // 300000 bytes exceed the usual 65536 of a Linux pipe. Unless standard error is drained while
    // the program runs, tr blocks on its write and the wait never ends.
    const std::string program = script(directory, "head -c 300000 /dev/zero | tr '\\0' x >&2");
    ASSERT_TRUE(succeeded(process.start(program, directory.path())));
    waitForEnd(process);
    EXPECT_TRUE(process.succeeded());
    EXPECT_EQ(process.standardError(), std::string(300000, 'x'));
}

TEST(SolverProcess, CancelStopsARunningSolver) {
    ScratchDirectory directory;
    PosixSolverProcess process;
    // With exec, sleep takes over the shell's process, so the kill hits sleep itself and leaves no
    // child running for 30 seconds.
    ASSERT_TRUE(succeeded(process.start(script(directory, "exec sleep 30"), directory.path())));
    EXPECT_FALSE(process.poll(milliseconds(1)));
    process.cancel();
    // A wait of zero means the end must already be known once cancel has returned.
    EXPECT_TRUE(process.poll(milliseconds(0)));
    EXPECT_FALSE(process.succeeded());
    EXPECT_EQ(process.exitDescription(), "killed by signal 9");
}

TEST(SolverProcess, MissingProgramOrDirectoryIsReported) {
    ScratchDirectory directory;
    PosixSolverProcess missingProgram;
    const std::string error =
        missingProgram.start(directory.file("velmorw"), directory.path()).message();
    EXPECT_NE(error.find(directory.file("velmorw")), std::string::npos) << error;
    PosixSolverProcess missingDirectory;
    // The script itself can run, so only the missing directory can make this start fail.
    EXPECT_FALSE(missingDirectory.start(script(directory, "exit 0"), directory.file("gone")).ok());
}

} // namespace
} // namespace wysk
