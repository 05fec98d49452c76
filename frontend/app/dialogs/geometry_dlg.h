#pragma once
// "Aquifer size and Source size": the extent of a bounded aquifer and of
// the VELMOR source.

#include "frontend/app/dialogs/param_dialog.h"

namespace wysk {

class CGeometryDlg : public CParamDialog {
    Q_OBJECT
public:
    CGeometryDlg(ProjectState& state, QWidget* parent);

    static const DialogDescription& description();
};

} // namespace wysk
