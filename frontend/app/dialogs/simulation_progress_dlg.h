#pragma once
// The modal box shown while the solver runs: the text "The simulation is
// progressing !!!", replaced by the local clock once the box is up, and one
// Cancel button. Every 100 ms it advances the clock when a new second has
// begun and polls the solver without waiting; the box closes with OK when
// the solver has ended, or with Cancel after ending the solver. The event
// loop runs all the while, so the window behind it repaints and moves.

#include <QDialog>
#include <QTimer>

#include <ctime>

class QLabel;

namespace wysk {

class SolverProcess;

class CSimulationProgressDlg : public QDialog {
    Q_OBJECT
public:
    // process is the started solver.
    CSimulationProgressDlg(SolverProcess& process, QWidget* parent);

    // True once Cancel (or Escape, or closing the box) has ended the solver.
    bool cancelled() const { return cancelled_; }

    // Ends the solver, then closes the box.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tick();
    void showClock(std::time_t now);

    SolverProcess& process_;
    QLabel* text_;
    QTimer timer_;
    std::time_t clockShown_ = -1;
    bool cancelled_ = false;
};

} // namespace wysk
