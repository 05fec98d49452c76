#pragma once
// "Mass Release Rate": the release rate of the VELMOR source (or the total
// mass of an instantaneous release), with notes on the output unit.

#include "frontend/app/dialogs/param_dialog.h"

namespace wysk {

class CMassReleaseDlg : public CParamDialog {
    Q_OBJECT
public:
    CMassReleaseDlg(ProjectState& state, QWidget* parent);

    static const DialogDescription& description();
};

} // namespace wysk
