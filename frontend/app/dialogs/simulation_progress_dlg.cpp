/*
 * Watches a running solver from a timer on the dialog's own event loop. Showing the box starts the
 * timer; from then on tick either refreshes the clock text or, once poll reports the end, accepts
 * the box. Both ways out, tick and reject, stop the timer before closing.
 */
#include "frontend/app/dialogs/simulation_progress_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QString>
#include <QVBoxLayout>

#include <chrono>

#include "frontend/app/dialogs/clock_text.h"
#include "frontend/model/solver_process.h"
#include "frontend/model/solver_run.h"

namespace wysk {

CSimulationProgressDlg::CSimulationProgressDlg(SolverProcess& process, QWidget* parent)
    : QDialog(parent), process_(process),
      text_(new QLabel(QStringLiteral("The simulation is progressing !!!"), this)) {
    setModal(true);
    // The box has no title text. An empty title would not do: the window
    // system then shows the program's name in its place.
    setWindowTitle(QStringLiteral(" "));
    text_->setObjectName(QStringLiteral("ctl1042"));
    text_->setAlignment(Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSimulationProgressDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);

    timer_.setInterval(static_cast<int>(kSolverPollInterval.count()));
    connect(&timer_, &QTimer::timeout, this, &CSimulationProgressDlg::tick);
}

void CSimulationProgressDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A repeated show event finds the timer active and leaves it and the clock alone.
    if (!timer_.isActive()) {
        showClock(std::time(nullptr));
        timer_.start();
    }
}

void CSimulationProgressDlg::reject() {
    // Stopped first, so that no later tick polls the process or accepts a box that is being
    // cancelled.
    timer_.stop();
    // However often reject is called, the process is cancelled once.
    if (!cancelled_) {
        cancelled_ = true;
        process_.cancel();
    }
    QDialog::reject();
}

void CSimulationProgressDlg::tick() {
    const std::time_t now = std::time(nullptr);
    if (now != clockShown_) {
        showClock(now);
    }
    if (process_.poll(std::chrono::milliseconds(0))) {
        timer_.stop();
        accept();
    }
}

void CSimulationProgressDlg::showClock(std::time_t now) {
    clockShown_ = now;
    text_->setText(QString::fromStdString(clockText(now)));
}

} // namespace wysk
