/*
 * Turns a request for concentration times into dialog texts and back. textsOf and
 * readSeriesRequest mirror each other, while readSeriesRequest stops at the first refused field
 * and returns a message that starts with its label.
 */
#include "frontend/app/dialogs/series_request.h"

#include "frontend/model/number_text.h"
#include "frontend/model/strict_number.h"

namespace wysk {

SeriesRequest defaultSeriesRequest(float simulationTime) {
    return {defaultSeriesTimes(simulationTime), std::nullopt, {}, false};
}

// A missing limit becomes an empty text, which readSeriesRequest takes as no limit again.
SeriesRequestTexts textsOf(const SeriesRequest& r) {
    return {shortestText(r.times.start),
            shortestText(r.times.end),
            std::to_string(r.times.count),
            r.limit ? shortestText(*r.limit) : std::string(),
            r.wellsFile,
            r.logAxis};
}

Result<SeriesRequest> readSeriesRequest(const SeriesRequestTexts& t) {
    const std::optional<float> start = parseStrictFloat(t.start);
    if (!start) {
        return Status::failure("Start time: \"" + t.start + "\" is not a number");
    }
    const std::optional<float> end = parseStrictFloat(t.end);
    if (!end) {
        return Status::failure("End time: \"" + t.end + "\" is not a number");
    }
    const std::optional<int> count = parseStrictInt(t.count);
    if (!count) {
        return Status::failure("Number of times: \"" + t.count + "\" is not a whole number");
    }
    SeriesRequest request{{*start, *end, *count}, std::nullopt, t.wellsFile, t.logAxis};
    const Status times = checkSeriesTimes(request.times);
    if (!times) {
        // checkSeriesTimes judges the three values together, so the field is found by testing
        // again: start 10 with end 10 blames the end time, and the count is named only when both
        // times pass.
        const char* field = *start < 0.0f      ? "Start time: "
                            : !(*end > *start) ? "End time: "
                                               : "Number of times: ";
        return Status::failure(field + times.message());
    }
    if (!trimBlanks(t.limit).empty()) {
        request.limit = parseStrictFloat(t.limit);
        // The negated comparison refuses 0, negative values and NaN alike.
        if (!request.limit || !(*request.limit > 0.0f)) {
            return Status::failure("Limit: \"" + t.limit +
                                   "\" is not a concentration above 0 (leave it empty for none)");
        }
    }
    return request;
}

} // namespace wysk
