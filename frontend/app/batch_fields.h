#pragma once
// --set FIELD=VALUE: a project field by its name. Integers and reals are
// written as on the command line ("41", "0.001", "-12.5", "1e-4"), lists
// comma-separated ("75,150,225"). Counts resize what depends on them, as the
// dialogs do: nx and ny the grid (dialog range 10..100), measuredCount the
// wells, contourCount the contour levels. The grid itself is computed by a
// model run, and the start directory and solver paths belong to the
// installation; neither can be set.

#include <string>

namespace wysk {

struct ProjectState;

// Applies one "FIELD=VALUE". Returns an empty string on success, otherwise a
// usage message naming the field or the value.
std::string applyFieldSetting(ProjectState& state, const std::string& setting);

} // namespace wysk
