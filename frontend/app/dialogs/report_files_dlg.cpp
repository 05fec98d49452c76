/*
 * Describes two fields for file names, which CParamDialog fills from the project state and writes
 * back on OK; no file is opened here.
 */
#include "frontend/app/dialogs/report_files_dlg.h"

#include "frontend/model/project_state.h"

namespace wysk {

CReportFilesDlg::CReportFilesDlg(ProjectState& state, QWidget* parent)
    : CParamDialog(description(), state, parent) {}

const DialogDescription& CReportFilesDlg::description() {
    static const DialogDescription dialog{
        .caption = "Report",
        .rows =
            {
                editRow(1004, "Report file name", &ProjectState::reportFileName),
                editRow(1015, "Concentration file name", &ProjectState::gridFileName),
            },
    };
    return dialog;
}

} // namespace wysk
