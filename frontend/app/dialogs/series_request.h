#pragma once
// What the "Concentration over time at wells" dialog asks for, and the rules
// that read its texts: the times (start, end, number of times), a limit
// whose first exceedance is tabled (empty: none), the wells (a CSV file, or
// empty for the project's measured points) and the concentration axis.

#include <optional>
#include <string>

#include "frontend/model/result.h"
#include "frontend/model/series_times.h"

namespace wysk {

struct SeriesRequest {
    SeriesTimes times;
    std::optional<float> limit;
    std::string wellsFile;
    bool logAxis = false;
};

// The texts of the dialog's fields.
struct SeriesRequestTexts {
    std::string start;
    std::string end;
    std::string count;
    std::string limit;
    std::string wellsFile;
    bool logAxis = false;
};

// The request the dialog first offers: 50 times from 0 to the simulation
// time, no limit, the measured points, a linear axis.
SeriesRequest defaultSeriesRequest(float simulationTime);

SeriesRequestTexts textsOf(const SeriesRequest& request);

// The request the texts give. A refusal names the field and what is wrong
// ("End time: the end time must lie after the start time").
Result<SeriesRequest> readSeriesRequest(const SeriesRequestTexts& texts);

} // namespace wysk
