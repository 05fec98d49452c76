#pragma once
// "Contour Line Options": label digits and placement, the contour frequency,
// the number of contour levels and the twenty levels themselves. Opening
// sets the levels beyond the count to 0, so those boxes show 0; OK stores
// all twenty.

#include "frontend/app/dialogs/param_dialog.h"

namespace wysk {

class CLineOptionsDlg : public CParamDialog {
    Q_OBJECT
public:
    CLineOptionsDlg(ProjectState& state, QWidget* parent);

    static const DialogDescription& description();
};

} // namespace wysk
