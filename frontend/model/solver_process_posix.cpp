#include "frontend/model/solver_process_posix.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace wysk {

namespace {

Status systemError(const char* what, int code) {
    return Status::failure(std::string(what) + ": " + std::strerror(code));
}

// A descriptor that becomes readable when the process ends, so that one poll
// waits for both the end and more standard-error text. Older kernels lack it;
// then the wait falls back to short sleeps.
int openPidDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

// The child's side of start: ends with SIGTERM when wysk dies, whichever
// way it dies (a SIGKILL included), standard input and output on the null
// device, standard error into errorWrite, then the program. A failure sends
// errno through startWrite.
[[noreturn]] void startChild(const char* program, char* const argv[], const char* directory,
                             int errorWrite, int startWrite, pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // wysk may have died before the death signal was asked for; then the
    // child was already handed to another parent and would never be told.
    if (getppid() != parent) {
        _exit(127);
    }
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(errorWrite, 2) < 0 ||
        chdir(directory) != 0) {
        const int error = errno;
        (void)!write(startWrite, &error, sizeof error);
        _exit(127);
    }
    execve(program, argv, environ);
    const int error = errno;
    (void)!write(startWrite, &error, sizeof error);
    _exit(127);
}

} // namespace

PosixSolverProcess::~PosixSolverProcess() {
    cancel();
    closeDescriptors();
}

Status PosixSolverProcess::start(const std::string& program, const std::string& workingDirectory) {
    if (pid_ > 0) {
        return Status::failure("the solver is already running");
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return systemError("cannot create a pipe for the solver's messages", errno);
    }
    // A second pipe carries the errno of a failed start from the child; its
    // end closes on exec, so an empty read means the program runs.
    int startPipe[2];
    if (pipe2(startPipe, O_CLOEXEC) != 0) {
        const int error = errno;
        close(fds[0]);
        close(fds[1]);
        return systemError("cannot create a pipe for the solver's start", error);
    }
    // Everything the child needs is made before the fork: between fork and
    // exec only async-signal-safe calls are allowed.
    std::string programCopy = program;
    char* argv[] = {programCopy.data(), nullptr};
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        const int error = errno;
        close(fds[0]);
        close(fds[1]);
        close(startPipe[0]);
        close(startPipe[1]);
        return systemError(("cannot start " + program).c_str(), error);
    }
    if (pid == 0) {
        startChild(program.c_str(), argv, workingDirectory.c_str(), fds[1], startPipe[1], parent);
    }
    close(fds[1]);
    close(startPipe[1]);
    int childError = 0;
    ssize_t n;
    do {
        n = read(startPipe[0], &childError, sizeof childError);
    } while (n < 0 && errno == EINTR);
    close(startPipe[0]);
    if (n == static_cast<ssize_t>(sizeof childError)) {
        close(fds[0]);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return systemError(("cannot start " + program).c_str(), childError);
    }
    pid_ = pid;
    errorPipe_ = fds[0];
    fcntl(errorPipe_, F_SETFL, fcntl(errorPipe_, F_GETFL) | O_NONBLOCK);
    pidDescriptor_ = openPidDescriptor(pid_);
    ended_ = false;
    waitStatus_ = 0;
    errorText_.clear();
    return Status();
}

void PosixSolverProcess::drainErrorPipe() {
    if (errorPipe_ < 0) {
        return;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(errorPipe_, buffer, sizeof buffer);
        if (n > 0) {
            errorText_.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0) {
            close(errorPipe_);
            errorPipe_ = -1;
        }
        return;
    }
}

bool PosixSolverProcess::reap(int options) {
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid_, &status, options);
    } while (r < 0 && errno == EINTR);
    if (r != pid_) {
        return false;
    }
    ended_ = true;
    waitStatus_ = status;
    pid_ = -1;
    drainErrorPipe();
    closeDescriptors();
    return true;
}

bool PosixSolverProcess::poll(std::chrono::milliseconds timeout) {
    if (ended_ || pid_ <= 0) {
        return ended_;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (reap(WNOHANG)) {
            return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() < 0) {
            return false;
        }
        pollfd fds[2];
        nfds_t count = 0;
        if (errorPipe_ >= 0) {
            fds[count++] = {errorPipe_, POLLIN, 0};
        }
        if (pidDescriptor_ >= 0) {
            fds[count++] = {pidDescriptor_, POLLIN, 0};
        }
        // Without a process descriptor the end is noticed by the next
        // non-blocking wait, at most a few milliseconds late.
        const int wait = pidDescriptor_ >= 0
                             ? static_cast<int>(left.count())
                             : static_cast<int>(std::min<long long>(left.count(), 2));
        if (::poll(fds, count, wait) > 0) {
            drainErrorPipe();
        }
        if (left.count() == 0) {
            return reap(WNOHANG);
        }
    }
}

void PosixSolverProcess::cancel() {
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, SIGKILL);
    reap(0);
}

bool PosixSolverProcess::succeeded() const {
    return ended_ && WIFEXITED(waitStatus_) && WEXITSTATUS(waitStatus_) == 0;
}

std::string PosixSolverProcess::exitDescription() const {
    if (!ended_) {
        return "still running";
    }
    if (WIFEXITED(waitStatus_)) {
        return "exit status " + std::to_string(WEXITSTATUS(waitStatus_));
    }
    if (WIFSIGNALED(waitStatus_)) {
        return "killed by signal " + std::to_string(WTERMSIG(waitStatus_));
    }
    return "ended abnormally";
}

void PosixSolverProcess::closeDescriptors() {
    if (errorPipe_ >= 0) {
        close(errorPipe_);
        errorPipe_ = -1;
    }
    if (pidDescriptor_ >= 0) {
        close(pidDescriptor_);
        pidDescriptor_ = -1;
    }
}

} // namespace wysk
