/*
 * Describes the dialog as a table of eight number fields and leaves all behaviour to CParamDialog,
 * which builds the edits from the rows, fills them from the project state and writes them back on
 * OK. Each row ties a control number and a label to a ProjectState member, so the table itself
 * holds no values.
 */
#include "frontend/app/dialogs/geometry_dlg.h"

#include "frontend/model/project_state.h"

namespace wysk {

CGeometryDlg::CGeometryDlg(ProjectState& state, QWidget* parent)
    : CParamDialog(description(), state, parent) {}

// A source whose beginning equals its end in a direction is a point source
// in that direction, so no extent here is refused.
const DialogDescription& CGeometryDlg::description() {
    using S = ProjectState;
    // Static because CParamDialog keeps a reference to the description, not a copy: the object has
    // to outlive each dialog built on it.
    static const DialogDescription dialog{
        .caption = "Aquifer size and Source size",
        .rows =
            {
                editRow(1004, "Aquifer depth (L)", &S::aquiferDepth),
                editRow(1015, "Aquifer width (L)", &S::aquiferWidth),
                editRow(1024, "Beginning coordinate of the source in x direction (L)",
                        &S::sourceXBegin),
                editRow(1027, "Ending coordinate of the source in x direction (L)", &S::sourceXEnd),
                editRow(1028, "Beginning coordinate of the source in y direction (L)",
                        &S::sourceYBegin),
                editRow(1029, "Ending coordinate of the source in y direction (L)", &S::sourceYEnd),
                editRow(1005, "Beginning coordinate of the source in z direction (L)",
                        &S::sourceZBegin),
                editRow(1006, "Ending coordinate of the source in z direction (L)", &S::sourceZEnd),
            },
    };
    return dialog;
}

} // namespace wysk
