#pragma once
// "Soil and Waste Properties": the aquifer and contaminant properties of the
// VELMOR model.

#include "frontend/app/dialogs/param_dialog.h"

namespace wysk {

class CPropertiesDlg : public CParamDialog {
    Q_OBJECT
public:
    CPropertiesDlg(ProjectState& state, QWidget* parent);

    static const DialogDescription& description();
};

} // namespace wysk
