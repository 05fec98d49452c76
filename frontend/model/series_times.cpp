/*
 * Parses, checks and expands the time range of a breakthrough series. Parsed text passes through
 * the same check as times given directly, so both obey one set of rules. Expansion does no
 * checking itself and relies on times that have passed.
 */
#include "frontend/model/series_times.h"

#include <cmath>
#include <optional>
#include <string>

#include "frontend/model/strict_number.h"

namespace wysk {

namespace {

// text in double quotes, for the messages.
std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result.append(text);
    result += '"';
    return result;
}

} // namespace

SeriesTimes defaultSeriesTimes(float simulationTime) {
    return {0.0f, simulationTime, kDefaultSeriesTimes};
}

Status checkSeriesTimes(const SeriesTimes& times) {
    // Comes first because a NaN start would slip through the next test: every ordering comparison
    // with NaN is false.
    if (!std::isfinite(times.start) || !std::isfinite(times.end)) {
        return Status::failure("the start and end times must be finite numbers");
    }
    if (times.start < 0.0) {
        return Status::failure("the start time must not be below 0");
    }
    // Equal times fail too, since they would give a spacing of zero.
    if (!(times.end > times.start)) {
        return Status::failure("the end time must lie after the start time");
    }
    if (times.count < 2 || times.count > kMaxSeriesTimes) {
        return Status::failure("the number of times must be from 2 to " +
                               std::to_string(kMaxSeriesTimes));
    }
    return Status();
}

Result<SeriesTimes> parseSeriesTimes(std::string_view text) {
    const auto first = text.find(':');
    // Without a first colon the search is skipped, as npos + 1 would wrap to 0 and search from the
    // beginning.
    const auto second = first == std::string_view::npos ? first : text.find(':', first + 1);
    // Exactly two colons are accepted; a third is refused here instead of ending up in the count.
    if (second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos) {
        return Status::failure(quoted(text) + " is not START:END:COUNT");
    }
    const std::string_view startText = text.substr(0, first);
    // In "0:5475:50" the colons are at 1 and 6, so the end text starts at 2 and has 6 - 1 - 1 = 4
    // characters.
    const std::string_view endText = text.substr(first + 1, second - first - 1);
    const std::string_view countText = text.substr(second + 1);
    const std::optional<float> start = parseStrictFloat(startText);
    if (!start) {
        return Status::failure("the start time " + quoted(startText) + " is not a number");
    }
    const std::optional<float> end = parseStrictFloat(endText);
    if (!end) {
        return Status::failure("the end time " + quoted(endText) + " is not a number");
    }
    const std::optional<int> count = parseStrictInt(countText);
    if (!count) {
        return Status::failure("the number of times " + quoted(countText) +
                               " is not a whole number");
    }
    const SeriesTimes times{*start, *end, *count};
    const Status checked = checkSeriesTimes(times);
    if (!checked) {
        return checked;
    }
    return times;
}

std::vector<float> seriesTimeValues(const SeriesTimes& times) {
    std::vector<float> values;
    // A count of 1 would divide by zero. For 0:5475:50 the step is 5475 / 49, about 111.735.
    const double step = (static_cast<double>(times.end) - times.start) / (times.count - 1);
    for (int k = 0; k + 1 < times.count; ++k) {
        values.push_back(static_cast<float>(times.start + k * step));
    }
    // The loop stops one short, so that the end is stored exactly and not as a rounded sum.
    values.push_back(times.end);
    return values;
}

} // namespace wysk
