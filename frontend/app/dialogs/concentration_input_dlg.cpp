/*
 * Runs the measured-points dialog on the project it is given by reference. The table works on text
 * copied from the project, and accept writes that text back; the point count instead goes straight
 * to the project through changeCount, after which fillTable shows the project's values again.
 */
#include "frontend/app/dialogs/concentration_input_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "frontend/app/dialogs/concentration_grid.h"
#include "frontend/app/dialogs/measured_table_rules.h"
#include "frontend/app/dialogs/point_count_dlg.h"
#include "frontend/model/measured.h"
#include "frontend/model/project_state.h"

namespace wysk {

namespace {

// Rows shown before the table scrolls, when the dialog opens.
constexpr int kVisibleRows = 15;

} // namespace

CConcentrationInputDlg::CConcentrationInputDlg(ProjectState& state, QWidget* parent)
    : QDialog(parent), state_(state), countButton_(new QPushButton(this)),
      grid_(new CConcentrationGrid(this)) {
    setWindowTitle(QStringLiteral("Concentration Input"));
    countButton_->setObjectName(QStringLiteral("ctl1001"));
    grid_->setObjectName(QStringLiteral("ctl1030"));

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("No. of concentration measurements"), this));
    countRow->addWidget(countButton_);
    countRow->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(countRow);
    layout->addWidget(grid_);
    layout->addWidget(buttons);

    connect(countButton_, &QPushButton::clicked, this, &CConcentrationInputDlg::changeCount);
    connect(buttons, &QDialogButtonBox::accepted, this, &CConcentrationInputDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CConcentrationInputDlg::reject);

    // Must follow the creation of the button and the grid, since it writes to both.
    fillTable();
}

void CConcentrationInputDlg::accept() {
    // The last value typed counts even when the cell was never left.
    grid_->commitEdit();
    storeMeasuredTable(grid_->table(), state_);
    okPressed_ = true;
    QDialog::accept();
}

// Only clears the flag and closes; a count already changed stays in the project.
void CConcentrationInputDlg::reject() {
    okPressed_ = false;
    QDialog::reject();
}

// The refill runs whatever the answer, so the cells show the project's values afterwards.
void CConcentrationInputDlg::changeCount() {
    CPointCountDlg ask(state_.measuredCount, this);
    ask.exec();
    if (ask.okPressed()) {
        changeMeasuredCount(state_, ask.count());
    }
    fillTable();
}

// The grid is filled before it is measured, because filling sets the column widths that length()
// adds up.
void CConcentrationInputDlg::fillTable() {
    countButton_->setText(QString::number(state_.measuredCount));
    grid_->fill(measuredTable(state_));
    // Wide enough for all six columns beside the vertical scroll bar; the
    // columns widen with the numbers they show.
    const int width = grid_->horizontalHeader()->length() +
                      grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth();
    // With a header of 25 pixels, rows of 30 and a frame of 1, this gives 25 + 15 * 30 + 2 = 477.
    const int height = grid_->horizontalHeader()->sizeHint().height() +
                       kVisibleRows * grid_->verticalHeader()->defaultSectionSize() +
                       2 * grid_->frameWidth();
    grid_->setMinimumSize(width, height);
}

} // namespace wysk
