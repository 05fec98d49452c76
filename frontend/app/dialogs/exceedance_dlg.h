#pragma once
// The table of the first exceedance of a limit: per well its name and
// place, the first time the concentration reaches the limit ("never" when
// it does not within the curves' times), the peak concentration and the
// time of the peak. Read only; Close ends it.

#include <QDialog>

class QTableWidget;

namespace wysk {

struct BreakthroughDisplay;

class CExceedanceDlg : public QDialog {
    Q_OBJECT
public:
    // display must hold a limit.
    CExceedanceDlg(const BreakthroughDisplay& display, QWidget* parent);

    // The table, named "exceedanceTable".
    QTableWidget& table() const { return *table_; }

private:
    QTableWidget* table_;
};

} // namespace wysk
