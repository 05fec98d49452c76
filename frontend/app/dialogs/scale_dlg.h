#pragma once
// "Scale (x,and y, images)": how the view scales x against y, and where the
// metafile and bitmap backdrops lie. It takes its values when it opens and
// is not centred on its owner.

#include "frontend/app/dialogs/param_dialog.h"

namespace wysk {

class CScaleDlg : public CParamDialog {
    Q_OBJECT
public:
    CScaleDlg(ProjectState& state, QWidget* parent);

    static const DialogDescription& description();
};

} // namespace wysk
