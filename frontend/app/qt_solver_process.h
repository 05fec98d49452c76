#pragma once
// The solver's child process in the window, run by QProcess: no shell, no
// arguments, standard input and output on the null device, standard error
// collected while the process is polled. Polling never blocks the event
// loop when asked with a zero timeout, which is how the progress box polls.

#include <QProcess>

#include <chrono>
#include <string>

#include "frontend/model/solver_process.h"

namespace wysk {

class QtSolverProcess final : public SolverProcess {
public:
    QtSolverProcess();
    QtSolverProcess(const QtSolverProcess&) = delete;
    QtSolverProcess& operator=(const QtSolverProcess&) = delete;
    // A solver still running is killed: it never outlives its run.
    ~QtSolverProcess() override;

    Status start(const std::string& program, const std::string& workingDirectory) override;
    bool poll(std::chrono::milliseconds timeout) override;
    // Asks the solver to end (SIGTERM); one that is still there after a
    // short wait is killed.
    void cancel() override;
    bool succeeded() const override;
    std::string exitDescription() const override;
    std::string standardError() const override { return errorText_; }

private:
    void collectErrorText();

    QProcess process_;
    bool started_ = false;
    bool cancelled_ = false;
    std::string errorText_;
};

} // namespace wysk
