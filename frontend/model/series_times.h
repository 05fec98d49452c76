#pragma once
// The times of a breakthrough series: COUNT times evenly spaced from START to
// END, both included, as "START:END:COUNT" on the command line. Without a
// choice the series has 50 times from 0 to the simulation time.

#include <string_view>
#include <vector>

#include "frontend/model/result.h"

namespace wysk {

// At most this many times in one series: a curve of a thousand points is
// smooth at any page size, and the solver's step numbers stay in their
// five-column fields.
inline constexpr int kMaxSeriesTimes = 1000;
inline constexpr int kDefaultSeriesTimes = 50;

struct SeriesTimes {
    float start = 0.0f;
    float end = 0.0f;
    int count = 0;
};

// 0 to simulationTime, kDefaultSeriesTimes times.
SeriesTimes defaultSeriesTimes(float simulationTime);

// Reads "START:END:COUNT". Fails, saying why, unless 0 <= START < END, both
// finite, and COUNT is a whole number from 2 to kMaxSeriesTimes.
Result<SeriesTimes> parseSeriesTimes(std::string_view text);

// The same checks for times given field by field (the window's dialog).
Status checkSeriesTimes(const SeriesTimes& times);

// start + k * (end - start) / (count - 1) for k = 0..count - 1, formed in
// double and held as floats like every time of the project; the last time
// is end itself.
std::vector<float> seriesTimeValues(const SeriesTimes& times);

} // namespace wysk
