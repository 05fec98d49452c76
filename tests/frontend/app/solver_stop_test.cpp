// The batch job and the window's solver process against a stand-in solver
// that hangs: --timeout ends it with a message, SIGTERM and SIGINT to wysk
// end it and wysk with 128 + the signal, and a wysk killed outright takes
// its solver with it through the death signal set in the child. A copy of
// wysk runs beside the stand-in, since wysk starts the velmorw of its own
// directory.

#include <gtest/gtest.h>

#include <QTest>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "file_contents.h"
#include "frontend/app/qt_solver_process.h"
#include "frontend/model/fake_solver.h"
#include "frontend/model/solver_process_posix.h"
#include "frontend/model/status_assertions.h"
#include "stand_in_solver.h"

extern char** environ;

namespace wysk {
namespace {

using velmor_testing::fileContents;

namespace fs = std::filesystem;

// Reports its process id in "started", then sleeps as itself (exec keeps
// the pid) far longer than any test waits.
const char* const kHangingSolver = "echo $$ > started\nexec sleep 120\n";

// Gone: no such process, or a zombie waiting only for its new parent.
bool processGone(long pid) {
    if (kill(static_cast<pid_t>(pid), 0) != 0) {
        return errno == ESRCH;
    }
    const std::string stat = fileContents("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

// Waits, bounded, for pid to end; a solver left behind fails the test.
bool endsSoon(long pid) {
    return QTest::qWaitFor([pid] { return processGone(pid); }, 10000);
}

// A copy of wysk with the hanging stand-in beside it, run in the background
// in its directory with standard error in "errors.txt".
class HangingRun {
public:
    explicit HangingRun(const std::vector<std::string>& args) {
        fs::copy_file(WYSK_PATH, directory_.file("wysk"));
        fs::permissions(directory_.file("wysk"), fs::perms::owner_all);
        writeStandInSolver(directory_.path(), kHangingSolver);
        std::vector<std::string> words{directory_.file("wysk")};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, directory_.path().c_str());
        posix_spawn_file_actions_addopen(&actions, 2, errorsPath().c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~HangingRun() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (solver_ > 0 && !processGone(solver_)) {
            kill(static_cast<pid_t>(solver_), SIGKILL);
        }
    }
    HangingRun(const HangingRun&) = delete;
    HangingRun& operator=(const HangingRun&) = delete;

    pid_t pid() const { return pid_; }
    // The stand-in's pid once it runs, or 0.
    long waitForSolver() { return solver_ = waitForStandInStart(directory_.path()); }
    // wysk's wait status once it has ended.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    std::string errors() const { return fileContents(errorsPath()); }
    std::string file(const std::string& name) const { return directory_.file(name); }

private:
    std::string errorsPath() const { return directory_.file("errors.txt"); }

    ScratchDirectory directory_;
    pid_t pid_ = -1;
    long solver_ = 0;
};

TEST(SolverStop, TimeoutEndsTheSolverAndTheJob) {
    HangingRun run({"--batch", "--timeout", "1", "--model", "velmor", "--save", "after.wtf"});
    ASSERT_GT(run.pid(), 0);
    const long solver = run.waitForSolver();
    ASSERT_GT(solver, 0);
    const int status = run.wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(run.errors(), "wysk: the solver did not finish within 1 s and was ended; the "
                            "previous results are kept\n");
    EXPECT_TRUE(endsSoon(solver));
    // The job stops there: nothing after the run is written.
    EXPECT_FALSE(fs::exists(run.file("after.wtf")));
}

TEST(SolverStop, StopSignalsEndTheSolverAndWyskWith128PlusTheSignal) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        HangingRun run({"--batch", "--model", "velmor"});
        ASSERT_GT(run.pid(), 0);
        const long solver = run.waitForSolver();
        ASSERT_GT(solver, 0);
        kill(run.pid(), signal);
        const int status = run.wait();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_EQ(run.errors(),
                  "wysk: stopped by signal " + std::to_string(signal) + "; the solver was ended\n");
        // wysk reaps its solver before it ends: gone, not even a zombie.
        EXPECT_EQ(kill(static_cast<pid_t>(solver), 0), -1);
    }
}

TEST(SolverStop, KilledWyskTakesItsSolverWithIt) {
    HangingRun run({"--batch", "--model", "velmor"});
    ASSERT_GT(run.pid(), 0);
    const long solver = run.waitForSolver();
    ASSERT_GT(solver, 0);
    kill(run.pid(), SIGKILL);
    run.wait();
    EXPECT_TRUE(endsSoon(solver));
}

// Both ways of starting the solver ask for SIGTERM on the parent's death;
// the stand-in reads the signal back with PR_GET_PDEATHSIG.
TEST(SolverStop, SolverProcessesSetTheParentDeathSignal) {
    const char* const script = "exec python3 -c 'import ctypes; v = ctypes.c_int(-1); "
                               "ctypes.CDLL(None).prctl(2, ctypes.byref(v)); open(\"deathsig\", "
                               "\"w\").write(str(v.value))'\n";
    if (std::system("python3 -c 'import ctypes' 2>/dev/null") != 0) {
        GTEST_SKIP() << "python3 with ctypes is needed to read the death signal back";
    }
    struct Case {
        const char* name;
        std::unique_ptr<SolverProcess> (*make)();
    };
    const Case cases[] = {
        {"posix", [] { return std::unique_ptr<SolverProcess>(new PosixSolverProcess); }},
        {"qt", [] { return std::unique_ptr<SolverProcess>(new QtSolverProcess); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory directory;
        writeStandInSolver(directory.path(), script);
        const std::unique_ptr<SolverProcess> process = c.make();
        ASSERT_TRUE(succeeded(process->start(directory.file("velmorw"), directory.path())));
        ASSERT_TRUE(QTest::qWaitFor(
            [&process] { return process->poll(std::chrono::milliseconds(50)); }, 10000));
        EXPECT_TRUE(process->succeeded()) << process->standardError();
        EXPECT_EQ(fileContents(directory.file("deathsig")), std::to_string(SIGTERM));
    }
}

} // namespace
} // namespace wysk
