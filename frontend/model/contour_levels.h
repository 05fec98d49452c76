#pragma once
// Contour levels chosen by the user instead of the equal steps between
// cMin and cMax that a model run lays out.

#include <vector>

#include "frontend/model/result.h"

namespace wysk {

struct ProjectState;

// The most levels the contour drawing has room for.
inline constexpr int kMostContourLevels = 20;

// The powers of ten that lie in cMin..cMax, ascending; when more than
// kMostContourLevels do (a cMin at or below zero), the highest ones, where
// the plume is. Empty when none does.
std::vector<float> powerOfTenLevels(float cMin, float cMax);

// Makes levels (1 to kMostContourLevels of them) the contour levels:
// contourCount and contourValues.
Status setContourLevels(ProjectState& state, const std::vector<float>& levels);

} // namespace wysk
