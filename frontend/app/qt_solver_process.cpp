#include "frontend/app/qt_solver_process.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace wysk {

namespace {

// How long a solver asked to end may take before it is killed. The solver
// keeps nothing that needs tidying, so it ends at once on SIGTERM; the wait
// only bounds a process that does not.
constexpr int kTerminateWaitMs = 100;

int milliseconds(std::chrono::milliseconds timeout) {
    return static_cast<int>(timeout.count());
}

} // namespace

QtSolverProcess::QtSolverProcess() {
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardOutputFile(QProcess::nullDevice());
}

QtSolverProcess::~QtSolverProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(-1);
    }
}

Status QtSolverProcess::start(const std::string& program, const std::string& workingDirectory) {
    process_.setProgram(QFile::decodeName(program.c_str()));
    process_.setArguments({});
    process_.setWorkingDirectory(QFile::decodeName(workingDirectory.c_str()));
    // The solver ends when the window's process dies, however it dies (a
    // SIGTERM or SIGKILL included). Should the window die before the death
    // signal is asked for, the child has a new parent already and ends
    // before it starts the solver.
    const pid_t window = getpid();
    process_.setChildProcessModifier([window] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != window) {
            _exit(127);
        }
    });
    process_.start(QIODevice::ReadOnly);
    if (!process_.waitForStarted(-1)) {
        return Status::failure(program + ": " + process_.errorString().toStdString());
    }
    started_ = true;
    return Status();
}

bool QtSolverProcess::poll(std::chrono::milliseconds timeout) {
    if (!started_) {
        return true;
    }
    if (process_.state() != QProcess::NotRunning) {
        process_.waitForFinished(milliseconds(timeout));
    }
    collectErrorText();
    return process_.state() == QProcess::NotRunning;
}

void QtSolverProcess::cancel() {
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    cancelled_ = true;
    process_.terminate();
    if (!process_.waitForFinished(kTerminateWaitMs)) {
        process_.kill();
        process_.waitForFinished(-1);
    }
    collectErrorText();
}

bool QtSolverProcess::succeeded() const {
    return started_ && !cancelled_ && process_.state() == QProcess::NotRunning &&
           process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

std::string QtSolverProcess::exitDescription() const {
    if (!started_) {
        return "not started";
    }
    if (process_.state() != QProcess::NotRunning) {
        return "still running";
    }
    if (process_.exitStatus() == QProcess::CrashExit) {
        return cancelled_ ? "ended on cancel" : "ended by a signal";
    }
    return "exit status " + std::to_string(process_.exitCode());
}

void QtSolverProcess::collectErrorText() {
    errorText_ += process_.readAllStandardError().toStdString();
}

} // namespace wysk
