#pragma once
// Where a bounded aquifer lies, and what the user must be told when the
// source or the grid reach outside it.
//
// A finite width is the strip 0 <= y <= W between two impervious walls; a
// finite depth is the layer 0 <= z <= H below the surface. The series that
// describe them are periodic: a source reaching outside the strip folds back
// into it (its outer part is mirrored in the wall), and a node outside the
// strip shows the strip's periodic continuation rather than a concentration
// in the aquifer. Neither is an error the solver could refuse, so the dialog
// and the command line tell the user and go on.

#include <string>
#include <vector>

namespace wysk {

struct ProjectState;

// One line per extent that reaches outside the bounded width or depth: the
// source in y and z, the grid window in y, the grid's depth zValue. Each
// names the extent, its values and the strip. None for an infinite aquifer
// or when everything lies inside.
std::vector<std::string> boundedAquiferWarnings(const ProjectState& state);

// The report's sentence after the aquifer width W (depth H): "The aquifer
// lies between y = 0 and y = 100."
std::string widthStripLine(float width);
std::string depthStripLine(float depth);

} // namespace wysk
