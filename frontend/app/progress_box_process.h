#pragma once
// The solver as the window's VELMOR runs see it: the model starts and polls
// it like any solver process, and its first poll shows the modal progress
// box, which polls the solver every 100 ms without waiting until the solver
// ends or the user cancels. After Cancel the run reads as not ended and
// keepRunning() is false, so the model ends it as a cancelled run and keeps
// the previous results.

#include <chrono>
#include <string>

#include "frontend/model/solver_process.h"

class QWidget;

namespace wysk {

class DocumentPrompts;

class ProgressBoxProcess final : public SolverProcess {
public:
    // The box is run through prompts and owned by parent.
    ProgressBoxProcess(SolverProcess& solver, DocumentPrompts& prompts, QWidget* parent);

    Status start(const std::string& program, const std::string& workingDirectory) override;
    bool poll(std::chrono::milliseconds timeout) override;
    void cancel() override;
    bool succeeded() const override { return solver_.succeeded(); }
    std::string exitDescription() const override { return solver_.exitDescription(); }
    std::string standardError() const override { return solver_.standardError(); }

    // False once the user has cancelled the run in the box.
    bool keepRunning() const { return !cancelled_; }

private:
    SolverProcess& solver_;
    DocumentPrompts& prompts_;
    QWidget* parent_;
    bool boxShown_ = false;
    bool cancelled_ = false;
};

} // namespace wysk
