/*
 * Describes four number fields for the extents of the metafile and leaves building, showing and
 * storing them to CParamDialog.
 */
#include "frontend/app/dialogs/metafile_size_dlg.h"

#include "frontend/model/project_state.h"

namespace wysk {

CMetafileSizeDlg::CMetafileSizeDlg(ProjectState& state, QWidget* parent)
    : CParamDialog(description(), state, parent) {}

// Reversed extents mirror the picture and are kept as typed.
const DialogDescription& CMetafileSizeDlg::description() {
    using S = ProjectState;
    // With centred off, CParamDialog moves the dialog to the top left corner of its owner's window
    // each time it opens.
    static const DialogDescription dialog{
        .caption = "Metafile size",
        .rows =
            {
                editRow(1004, "Xmin", &S::metafileXMin),
                editRow(1015, "Xmax", &S::metafileXMax),
                editRow(1023, "Ymin", &S::metafileYMin),
                editRow(1024, "Ymax", &S::metafileYMax),
            },
        .copyAtOpening = true,
        .centred = false,
    };
    return dialog;
}

} // namespace wysk
