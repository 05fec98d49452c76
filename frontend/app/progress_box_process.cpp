/*
 * Wraps a solver so that the first poll runs a modal box, which works on the solver directly and
 * blocks until it closes; later polls pass straight through unless the run was cancelled.
 */
#include "frontend/app/progress_box_process.h"

#include "frontend/app/dialogs/simulation_progress_dlg.h"
#include "frontend/app/document_prompts.h"

namespace wysk {

ProgressBoxProcess::ProgressBoxProcess(SolverProcess& solver, DocumentPrompts& prompts,
                                       QWidget* parent)
    : solver_(solver), prompts_(prompts), parent_(parent) {}

Status ProgressBoxProcess::start(const std::string& program, const std::string& workingDirectory) {
    return solver_.start(program, workingDirectory);
}

bool ProgressBoxProcess::poll(std::chrono::milliseconds timeout) {
    // The flag is never reset, so one object serves one run.
    if (!boxShown_) {
        boxShown_ = true;
        CSimulationProgressDlg box(solver_, parent_);
        prompts_.runDialog(box);
        cancelled_ = box.cancelled();
    }
    return !cancelled_ && solver_.poll(timeout);
}

void ProgressBoxProcess::cancel() {
    cancelled_ = true;
    solver_.cancel();
}

} // namespace wysk
