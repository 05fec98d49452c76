#include "frontend/app/dialogs/point_count_dlg.h"

#include "frontend/model/project_state.h"

namespace wysk {

// The count's range is that of measuredCount in the field table.
CPointCountDlg::CPointCountDlg(int count, QWidget* parent)
    : CParamDialog(description(), DialogValues{count}, parent) {}

int CPointCountDlg::count() const {
    return std::get<int>(values().front());
}

const DialogDescription& CPointCountDlg::description() {
    static const DialogDescription dialog{
        .caption = "No. of measurement points",
        .rows = {editRow(1004, "No. of measurement points", &ProjectState::measuredCount)},
    };
    return dialog;
}

} // namespace wysk
