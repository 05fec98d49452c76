#pragma once
// "Concentration over time at wells": the times of the curves, the limit
// whose first exceedance is tabled, the wells and the concentration axis.
// The rules that read the fields are those of series_request.h; a refused
// field is shown in a warning box and the dialog stays open.

#include <QDialog>

#include "frontend/app/dialogs/series_request.h"

class QCheckBox;
class QLineEdit;

namespace wysk {

class CSeriesDlg : public QDialog {
    Q_OBJECT
public:
    // Shows request; the edits are named startTime, endTime, timeCount,
    // limit and wellsFile, the check box logAxis.
    CSeriesDlg(const SeriesRequest& request, QWidget* parent);

    // The request shown, after OK the one entered.
    const SeriesRequest& request() const { return request_; }

    void accept() override;

private:
    void browseWells();

    SeriesRequest request_;
    QLineEdit* start_;
    QLineEdit* end_;
    QLineEdit* count_;
    QLineEdit* limit_;
    QLineEdit* wellsFile_;
    QCheckBox* logAxis_;
};

} // namespace wysk
