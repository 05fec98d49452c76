#pragma once
// The wells of a breakthrough series: where each well stands, what it is
// called in the legend, the tables and the files, and the concentrations
// sampled there over time.
//
// From a CSV file the rows of one well are grouped: by the well name where
// the file has a well-name column, otherwise by the coordinates. From the
// project's measured points each point is a well. Wells without a name are
// called "Well 1", "Well 2", ... in the order they first appear.

#include <string>
#include <vector>

#include "frontend/model/points_csv.h"
#include "frontend/model/result.h"

namespace wysk {

struct ProjectState;

struct WellSample {
    float time = 0.0f;
    float concentration = 0.0f;
    friend bool operator==(const WellSample&, const WellSample&) = default;
};

struct ObservationWell {
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::vector<WellSample> samples; // in time order; only from a file with a time column
};

// The wells of the rows of a CSV file; fails when rows of one named well
// stand at different coordinates.
Result<std::vector<ObservationWell>> wellsFromPoints(const std::vector<MeasuredPoint>& points);

// One well per measured point of the project, without samples.
std::vector<ObservationWell> wellsFromProject(const ProjectState& state);

} // namespace wysk
