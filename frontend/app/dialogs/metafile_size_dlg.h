#pragma once
// "Metafile size": where the metafile backdrop lies in world coordinates.
// It takes its values when it opens and is not centred on its owner.

#include "frontend/app/dialogs/param_dialog.h"

namespace wysk {

class CMetafileSizeDlg : public CParamDialog {
    Q_OBJECT
public:
    CMetafileSizeDlg(ProjectState& state, QWidget* parent);

    static const DialogDescription& description();
};

} // namespace wysk
