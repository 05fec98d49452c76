/*
 * Fills a read-only table, one line per well, from the curves and the limit of a
 * BreakthroughDisplay. All the work happens in the constructor: exceedanceTable computes the
 * results, which are turned into cell texts at once. The dialog keeps no reference to the display,
 * so later changes to it do not show.
 */
#include "frontend/app/dialogs/exceedance_dlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cassert>

#include "frontend/app/qt_text.h"
#include "frontend/model/exceedance.h"
#include "frontend/model/number_text.h"

namespace wysk {

namespace {

QString timeText(float time) {
    return qtText(formatC("%.3f", static_cast<double>(time)));
}

} // namespace

CExceedanceDlg::CExceedanceDlg(const BreakthroughDisplay& display, QWidget* parent)
    : QDialog(parent), table_(new QTableWidget(this)) {
    // The limit is dereferenced right below, so the caller must not open the dialog without one.
    assert(display.limit.has_value());
    // One text serves both the title and the note, so the two always show the limit alike.
    const std::string limit = shortestText(*display.limit);
    setWindowTitle(qtText("First time each well reaches " + limit));
    table_->setObjectName(QStringLiteral("exceedanceTable"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The 7 must agree with the header labels, the cells array and the inner loop; a new column
    // changes all four.
    table_->setColumnCount(7);
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Well"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"),
         QStringLiteral("First reached"), QStringLiteral("Peak"), QStringLiteral("Time of peak")});
    table_->verticalHeader()->hide();
    const Breakthrough& series = display.series;
    const std::vector<WellExceedance> rows = exceedanceTable(series, *display.limit);
    table_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Results and wells are matched by position alone, which requires exceedanceTable to
        // return its rows in the order of series.wells.
        const ObservationWell& well = series.wells[k].well;
        // Same order as the header labels. An empty firstTime means the limit is not reached.
        const QString cells[] = {qtText(well.name),
                                 qtText(shortestText(well.x)),
                                 qtText(shortestText(well.y)),
                                 qtText(shortestText(well.z)),
                                 rows[k].firstTime ? timeText(*rows[k].firstTime)
                                                   : QStringLiteral("never"),
                                 qtText(formatC("%.4g", static_cast<double>(rows[k].peak))),
                                 timeText(rows[k].peakTime)};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item, which is why it is created without a parent.
            // Row and column counts are set beforehand because an item needs an existing cell.
            table_->setItem(static_cast<int>(k), c, item);
        }
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto* note = new QLabel(qtText("Limit " + limit +
                                   "; between two computed times the "
                                   "concentration is taken to change linearly."),
                            this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so it emits rejected, not accepted; without this
    // connection pressing it would do nothing.
    connect(buttons, &QDialogButtonBox::rejected, this, &CExceedanceDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(640, 360);
}

} // namespace wysk
