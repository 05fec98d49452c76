#pragma once
// "VELMOR - Control parameters": the release, the aquifer, the grid window
// and the times of a VELMOR run, with buttons that open the release rate,
// properties and geometry dialogs. Those write the project on their own OK,
// so what they store stays even when this dialog is cancelled. The source
// stress type is shown as the project holds it, but OK always stores a
// constant source.

#include "frontend/app/dialogs/param_dialog.h"

namespace wysk {

class CVelmorParamsDlg : public CParamDialog {
    Q_OBJECT
public:
    CVelmorParamsDlg(ProjectState& state, QWidget* parent);

    static const DialogDescription& description();
};

} // namespace wysk
