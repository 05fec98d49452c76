#pragma once
// "Report": the names of the report file and of the concentration (grid)
// file that "Save report" writes.

#include "frontend/app/dialogs/param_dialog.h"

namespace wysk {

class CReportFilesDlg : public CParamDialog {
    Q_OBJECT
public:
    CReportFilesDlg(ProjectState& state, QWidget* parent);

    static const DialogDescription& description();
};

} // namespace wysk
