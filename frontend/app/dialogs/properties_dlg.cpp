/*
 * Describes nine number fields and leaves the form and the exchange with the project state to
 * CParamDialog. Five of the rows also get a tool tip from heatMeaning, fetched once when the table
 * is first built.
 */
#include "frontend/app/dialogs/properties_dlg.h"

#include "frontend/model/heat_transport_units.h"
#include "frontend/model/project_state.h"

namespace wysk {

CPropertiesDlg::CPropertiesDlg(ProjectState& state, QWidget* parent)
    : CParamDialog(description(), state, parent) {}

// The thermal fields carry tips with what they mean for heat.
const DialogDescription& CPropertiesDlg::description() {
    using S = ProjectState;
    // The member and the key given to heatMeaning are written separately in a row, so both need
    // changing when the row is pointed at another field. The order of the rows is the order in
    // which CParamDialog adds them to the form.
    static const DialogDescription dialog{
        .caption = "Soil and Waste Properties",
        .rows =
            {
                editRow(1004, "Porosity", &S::porosity),
                editRow(1015, "Hydraulic conductivity (L/T)", &S::hydraulicConductivity),
                editRow(1023, "Hydraulic gradient", &S::hydraulicGradient),
                editRow(1024, "Distribution coefficient (L3/M)", &S::distributionCoefficient)
                    .withToolTip(heatMeaning("distributionCoefficient")),
                editRow(1025, "Heat exchange coefficient (L/T)", &S::heatExchangeCoefficient)
                    .withToolTip(heatMeaning("heatExchangeCoefficient")),
                editRow(1026, "Diffusion coefficient (L2/T)", &S::diffusionCoefficient)
                    .withToolTip(heatMeaning("diffusionCoefficient")),
                editRow(1027, "Decay constant (T-1)", &S::decayConstant),
                editRow(1028, "Bulk density of soil (M/L3)", &S::bulkDensity)
                    .withToolTip(heatMeaning("bulkDensity")),
                editRow(1029, "Density of water (M/L3)", &S::waterDensity)
                    .withToolTip(heatMeaning("waterDensity")),
            },
    };
    return dialog;
}

} // namespace wysk
