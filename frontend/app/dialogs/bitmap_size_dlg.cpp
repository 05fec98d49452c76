/*
 * Describes four float fields of the project as edit rows and leaves building the dialog and
 * moving the values to the base class.
 */
#include "frontend/app/dialogs/bitmap_size_dlg.h"

#include "frontend/model/project_state.h"

namespace wysk {

CBitmapSizeDlg::CBitmapSizeDlg(ProjectState& state, QWidget* parent)
    : CParamDialog(description(), state, parent) {}

// Reversed extents mirror the picture and are kept as typed.
const DialogDescription& CBitmapSizeDlg::description() {
    using S = ProjectState;
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const DialogDescription dialog{
        .caption = "Bitmap size",
        .rows =
            {
                editRow(1004, "Xmin", &S::bitmapXMin),
                editRow(1015, "Xmax", &S::bitmapXMax),
                editRow(1023, "Ymin", &S::bitmapYMin),
                editRow(1024, "Ymax", &S::bitmapYMax),
            },
    };
    return dialog;
}

} // namespace wysk
