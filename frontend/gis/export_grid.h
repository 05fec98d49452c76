#pragma once
// Whether the project holds a concentration grid that can be exported to a
// map: a model result on at least 2 x 2 nodes with all its storage.

#include "frontend/model/result.h"

namespace wysk {

struct ProjectState;

Status checkExportableGrid(const ProjectState& state);

} // namespace wysk
