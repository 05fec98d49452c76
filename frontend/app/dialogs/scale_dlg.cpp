/*
 * Describes one radio choice and nine number fields, grouped under three box titles, for
 * CParamDialog to show and store. The four metafile fields are the same project members that
 * CMetafileSizeDlg edits, and copying at opening makes each dialog show what the other last
 * stored.
 */
#include "frontend/app/dialogs/scale_dlg.h"

#include "frontend/model/project_state.h"

namespace wysk {

namespace {

constexpr std::string_view kDisplayScale = "X and Y display scale";
constexpr std::string_view kMetafileSize = "Metafile size";
constexpr std::string_view kBitmapSize = "BMP size";

} // namespace

CScaleDlg::CScaleDlg(ProjectState& state, QWidget* parent)
    : CParamDialog(description(), state, parent) {}

// The zoom factor's box stands below the two choices, as the second one
// uses it.
const DialogDescription& CScaleDlg::description() {
    using S = ProjectState;
    // The exchange order differs from the order on screen and decides which mistake is reported
    // first: if Xmin (1048) and Xmax (1046) of the metafile are both refused, the warning is about
    // Xmax. The radio group comes last, under its first button, 1045.
    static const DialogDescription dialog{
        .caption = "Scale (x,and y, images)",
        .rows =
            {
                radioRow({1045, 1034}, {}, &S::scaleMode,
                         {"Maximum extent", "Zoom factor in Y direction"})
                    .inBox(kDisplayScale),
                editRow(1050, {}, &S::yZoomFactor).inBox(kDisplayScale),
                editRow(1048, "Xmin", &S::metafileXMin).inBox(kMetafileSize),
                editRow(1046, "Xmax", &S::metafileXMax).inBox(kMetafileSize),
                editRow(1053, "Ymin", &S::metafileYMin).inBox(kMetafileSize),
                editRow(1051, "Ymax", &S::metafileYMax).inBox(kMetafileSize),
                editRow(1049, "Xmin", &S::bitmapXMin).inBox(kBitmapSize),
                editRow(1047, "Xmax", &S::bitmapXMax).inBox(kBitmapSize),
                editRow(1054, "Ymin", &S::bitmapYMin).inBox(kBitmapSize),
                editRow(1052, "Ymax", &S::bitmapYMax).inBox(kBitmapSize),
            },
        .exchangeOrder = {1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1045},
        .copyAtOpening = true,
        .centred = false,
    };
    return dialog;
}

} // namespace wysk
