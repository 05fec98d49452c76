#pragma once
// "Bitmap size": where the bitmap backdrop lies in world coordinates.

#include "frontend/app/dialogs/param_dialog.h"

namespace wysk {

class CBitmapSizeDlg : public CParamDialog {
    Q_OBJECT
public:
    CBitmapSizeDlg(ProjectState& state, QWidget* parent);

    static const DialogDescription& description();
};

} // namespace wysk
