/*
 * Describes one parameter dialog as data and leaves its running to CParamDialog. The description
 * ties control numbers and labels to ProjectState fields.
 */
#include "frontend/app/dialogs/domenico_robins_dlg.h"

#include "frontend/model/project_state.h"

namespace wysk {

// description() is static, so it can be called before the base class is constructed.
CDomenicoRobinsDlg::CDomenicoRobinsDlg(ProjectState& state, QWidget* parent)
    : CParamDialog(description(), state, parent) {}

// The labels are numbered as the users of this dialog have always seen
// them (there is no 9, and two 13s).
const DialogDescription& CDomenicoRobinsDlg::description() {
    using S = ProjectState;
    // Built once, on the first call, and shared by all later ones. Each row's control also stands
    // in exchangeOrder; a row added without it would be shown but never read. The order differs
    // from the rows: ny (1044) is read before nx (1043), so ny is refused first when both are
    // wrong. Both maxima (1007, 1008) are read before their minima (1027, 1029), so each window is
    // checked when its minimum arrives.
    static const DialogDescription dialog{
        .caption = "Domenico-Robins Solution",
        .rows =
            {
                editRow(1004, "1. Initial Concentration (C0)", &S::drC0),
                editRow(1015, "2. Source Width (Y)", &S::drSourceWidth),
                editRow(1023, "3. Source Height (Z)", &S::drSourceHeight),
                editRow(1024, "4. Linear Groundwater Velocity (v) ", &S::drVelocity),
                editRow(1025, "5. Longitidinal Dispersivity (ax)", &S::dispersivityX),
                editRow(1026, "6. Horizontal Transverse Dispersivity (ay)", &S::dispersivityY),
                editRow(1028, "7. Vertical Transverse Dsipersivity (az)", &S::dispersivityZ),
                editRow(1005, "8. Decay Constant (lambda)", &S::drDecay),
                editRow(1006, "10. Retardation Factor (Rf)", &S::drRetardation),
                editRow(1010, "11. Simulation Time (t)", &S::simulationTime),
                editRow(1027, "12. Minimum x (xmin)", &S::xMin),
                editRow(1007, "13. Maximum x (xmax)", &S::xMax),
                editRow(1029, "13. Minimum y (ymin)", &S::yMin),
                editRow(1008, "14. Maximum y (ymax)", &S::yMax),
                editRow(1043, "15. Nx =", &S::nx),
                editRow(1044, "16. Ny =", &S::ny),
                editRow(1009, "17. z Value", &S::zValue),
            },
        .exchangeOrder = {1004, 1005, 1006, 1007, 1008, 1009, 1010, 1015, 1023, 1024, 1025, 1026,
                          1027, 1028, 1029, 1044, 1043},
        .windowRules = {{&S::xMin, &S::xMax}, {&S::yMin, &S::yMax}},
    };
    return dialog;
}

} // namespace wysk
