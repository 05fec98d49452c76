#pragma once
// "Domenico-Robins Solution": the source, the transport parameters, the
// grid window and the time of the Domenico-Robins solution.

#include "frontend/app/dialogs/param_dialog.h"

namespace wysk {

class CDomenicoRobinsDlg : public CParamDialog {
    Q_OBJECT
public:
    CDomenicoRobinsDlg(ProjectState& state, QWidget* parent);

    static const DialogDescription& description();
};

} // namespace wysk
