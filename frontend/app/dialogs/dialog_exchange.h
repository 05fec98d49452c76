#pragma once
// The data exchange of the parameter dialogs, without widgets: the values a
// dialog takes from the project, the texts that show them, the reading and
// checking of the texts on OK, and the storing into the project.
//
// A dialog shows floats with up to six significant digits ("0.001",
// "54.75", "1e-05"), more only where six would not read back as the same
// float, so that OK without a change stores every value as it was. Texts
// are read in the C locale; blanks around a number are allowed, anything
// else in the text makes it no number.

#include <string>

#include "frontend/app/dialogs/dialog_description.h"

namespace wysk {

struct ProjectState;

// The dialog's values taken from state: each edit's field, each radio
// group's index (nothing when the field names none of the options).
DialogValues valuesFrom(const DialogDescription& dialog, const ProjectState& state);

// The texts and choices that show values in the dialog's controls.
DialogInputs inputsShowing(const DialogDescription& dialog, const DialogValues& values);

// The outcome of reading a dialog's controls on OK.
struct [[nodiscard]] Exchange {
    DialogValues values;   // one per row; complete only when ok()
    int failedControl = 0; // the control to focus after a refusal, 0 when none
    std::string message;   // the refusal shown to the user
    bool ok() const { return failedControl == 0; }
};

// Reads the inputs in the dialog's exchange order and stops at the first
// text that is refused:
// - a number that does not parse (an int must be a whole number): "Please
//   enter a number.";
// - an int outside a closed range of the field table: "Please enter an
//   integer between 10 and 100.";
// - any other value outside its field's range: the field table's refusal;
// - a grid window whose maximum is not above its minimum, once both are read.
Exchange readInputs(const DialogDescription& dialog, const DialogInputs& inputs);

// Copies values into state: every field of the dialog, a field stored as a
// constant with that constant. A changed nx or ny resizes the grid, a
// changed contourCount the contour levels.
void storeValues(const DialogDescription& dialog, const DialogValues& values, ProjectState& state);

// value as a dialog shows it: %g with six significant digits, or as many
// more as reading it back needs.
std::string floatText(float value);

} // namespace wysk
