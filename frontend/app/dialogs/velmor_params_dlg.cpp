/*
 * Describes a parameter dialog as one constant table and leaves the work on it to CParamDialog.
 * Each value row ties control numbers to a member of ProjectState, so the table holds no project
 * itself and the same one serves whichever project the constructor receives. The three button rows
 * hold functions instead, which run a further dialog on that project.
 */
#include "frontend/app/dialogs/velmor_params_dlg.h"

#include "frontend/app/dialogs/geometry_dlg.h"
#include "frontend/app/dialogs/mass_release_dlg.h"
#include "frontend/app/dialogs/properties_dlg.h"
#include "frontend/model/bounded_aquifer.h"
#include "frontend/model/project_state.h"

namespace wysk {

namespace {

// Gives each dialog class a plain function of the same signature, whose address a button row can
// store. The dialog lives on the stack and exec blocks until it closes. Its result is dropped,
// because the sub-dialog stores its values in state by itself.
template <typename SubDialog> void openSubDialog(ProjectState& state, QWidget* owner) {
    SubDialog dialog(state, owner);
    dialog.exec();
}

} // namespace

// description() can be called before the base class is constructed only because it is static and
// touches no member of this object.
CVelmorParamsDlg::CVelmorParamsDlg(ProjectState& state, QWidget* parent)
    : CParamDialog(description(), state, parent) {}

// Items 1 to 8 (the title, the release and aquifer types and the series
// settings) fill the first column, the grid window and the times the
// second, so that the dialog fits a 1024 x 768 screen. After OK the dialog
// tells the user where the source or the grid reach outside a bounded
// aquifer; the values stay stored and the run goes on.
const DialogDescription& CVelmorParamsDlg::description() {
    using S = ProjectState;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order of rows is the order on screen; exchangeOrder is a separate list. Number
    // 1029, for example, is the eighth row but stands fifteenth there. That list names each of the
    // 18 value rows once, a radio row by its first button (1031 for the pair 1031 and 1034), and
    // leaves out the buttons 1001 to 1003. A row added or renumbered has to be matched in both
    // lists.
    static const DialogDescription dialog{
        .caption = "VELMOR - Control parameters",
        .rows =
            {
                editRow(1004, "1. Title", &S::title),
                radioRow({1031, 1034}, "2. Source release type", &S::continuousRelease,
                         {"Instantaneous", "Continuous"}),
                radioRow({1035, 1036}, "3. Souce stress type", &S::sourceVarying,
                         {"Constant", "Change with time"})
                    .storedAsConstant(0),
                radioRow({1037, 1038, 1039}, "4. Mass transport type", &S::transportType,
                         {"Heat", "Chemical", "Radwaste"})
                    .withToolTip("Heat: the result is in °C above the ambient temperature; the "
                                 "release rate and the properties then have their thermal "
                                 "meanings (see their tips). Chemical: mg/L (ppm) for a release "
                                 "in kg/d. Radwaste: pCi/mL for a release in Ci/d."),
                radioRow({1040, 1041}, "5. Aquifer extent in y direction (L)", &S::widthFinite,
                         {"Infinite", "Finite"})
                    .withToolTip("Finite: the aquifer is the strip 0 ≤ y ≤ W between two walls "
                                 "(W under Geometries). The source and the grid window belong "
                                 "inside it."),
                radioRow({1032, 1033}, "6. Aquifer extent in z direction (L)", &S::depthFinite,
                         {"Infinite", "Finite"})
                    .withToolTip("Finite: the aquifer is the layer 0 ≤ z ≤ H below the surface "
                                 "(H under Geometries). The source and the Z value belong inside "
                                 "it."),
                editRow(1026, "7. No. of eigenvalues required for series evaluation",
                        &S::eigenvalueCount),
                editRow(1029, "8. Error tolenrence for steady state solution", &S::steadyTolerance),
                editRow(1015, "9. Minimum x (xmin) (L)", &S::xMin).inColumn(1),
                editRow(1023, "10. Maximum x (xmax) (L)", &S::xMax).inColumn(1),
                editRow(1024, "11. Minimum y (ymin) (L)", &S::yMin).inColumn(1),
                editRow(1025, "12. Maximum y (ymax) (L)", &S::yMax).inColumn(1),
                editRow(1043, "13. Nx = ", &S::nx).inColumn(1),
                editRow(1044, "14. Ny = ", &S::ny).inColumn(1),
                editRow(1006, "15. Z value (L)", &S::zValue).inColumn(1),
                editRow(1027, "16. Simulation time", &S::simulationTime).inColumn(1),
                editRow(1028, "17. Time step size", &S::timeStep).inColumn(1),
                editRow(1005, "18. Time duration of waste release", &S::releaseDuration)
                    .inColumn(1),
                buttonRow(1001, "Mass release rate", &openSubDialog<CMassReleaseDlg>),
                buttonRow(1002, "Properties", &openSubDialog<CPropertiesDlg>),
                buttonRow(1003, "Geometries", &openSubDialog<CGeometryDlg>),
            },
        .exchangeOrder = {1004, 1015, 1023, 1024, 1025, 1026, 1027, 1028, 1031, 1032, 1035, 1037,
                          1040, 1006, 1029, 1005, 1043, 1044},
        .windowRules = {{&S::xMin, &S::xMax}, {&S::yMin, &S::yMax}},
        .noticeAfterOk = &boundedAquiferWarnings,
    };
    return dialog;
}

} // namespace wysk
