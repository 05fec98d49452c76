#include "frontend/app/dialogs/line_options_dlg.h"

#include <algorithm>

#include "frontend/model/project_state.h"

namespace wysk {

namespace {

// The dialog has a box for each of this many levels.
constexpr std::size_t kLevelBoxes = 20;

// Levels beyond the count are not drawn; clearing them shows the user which
// boxes are in use.
void clearUnusedLevels(ProjectState& state) {
    const std::size_t used = static_cast<std::size_t>(std::max(state.contourCount, 0));
    const std::size_t boxes = std::min(kLevelBoxes, state.contourValues.size());
    for (std::size_t k = used; k < boxes; ++k) {
        state.contourValues[k] = 0.0f;
    }
}

// Level k's box, in the order the boxes stand: four to a line.
DialogRow levelRow(std::size_t k) {
    static constexpr int kControls[kLevelBoxes] = {1026, 1027, 1028, 1029, 1005, 1006, 1007,
                                                   1008, 1009, 1010, 1011, 1012, 1013, 1014,
                                                   1016, 1017, 1018, 1019, 1020, 1021};
    return entryRow(kControls[k], &ProjectState::contourValues, k);
}

} // namespace

CLineOptionsDlg::CLineOptionsDlg(ProjectState& state, QWidget* parent)
    : CParamDialog(description(), state, parent) {}

const DialogDescription& CLineOptionsDlg::description() {
    using S = ProjectState;
    static const DialogDescription dialog = [] {
        DialogDescription d{
            .caption = "Contour Line Options",
            .rows =
                {
                    editRow(1004, "No. of Significant Digits", &S::significantDigits),
                    editRow(1015, "Contour Line Curve Gradient", &S::curveGradient),
                    editRow(1023, "Distance Between  Labels ", &S::labelDistance),
                    editRow(1025, "Contour Frequency", &S::contourFrequency),
                    editRow(1022, "No. of Contour Values", &S::contourCount),
                },
            .copyAtOpening = true,
            .onOpen = clearUnusedLevels,
        };
        for (std::size_t k = 0; k < kLevelBoxes; ++k) {
            d.rows.push_back(levelRow(k));
        }
        return d;
    }();
    return dialog;
}

} // namespace wysk
