/*
 * Describes one number field followed by lines of explanation; CParamDialog builds the form and
 * moves the rate between the edit and the project state.
 */
#include "frontend/app/dialogs/mass_release_dlg.h"

#include "frontend/model/heat_transport_units.h"
#include "frontend/model/project_state.h"

namespace wysk {

CMassReleaseDlg::CMassReleaseDlg(ProjectState& state, QWidget* parent)
    : CParamDialog(description(), state, parent) {}

const DialogDescription& CMassReleaseDlg::description() {
    // Only the first row carries a value. The note rows become word-wrapped labels with neither an
    // edit nor a button group, so CParamDialog passes over them when it shows and reads values.
    static const DialogDescription dialog{
        .caption = "Mass Release Rate",
        .rows =
            {
                editRow(1004, "Mass release rate (M/T) or Total instantaneous release (M)",
                        &ProjectState::releaseRate)
                    .withToolTip(heatMeaning("releaseRate")),
                noteRow("Output concentration"),
                noteRow("1. Heat: M/L3"),
                noteRow("2. Chemical: 1000* M/L3"),
                noteRow("3. Radionuclide:1000000* M/L3"),
                noteRow("For example, mass release rate is in kg/day and time is in day. The "
                        "output concentration will in g/m3 for chemical."),
            },
    };
    return dialog;
}

} // namespace wysk
