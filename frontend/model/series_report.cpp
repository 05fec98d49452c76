/*
 * Builds the report section that compares each well's concentrations with the limit. It measures
 * the names to fix the first column, then prints one row per well from the table that
 * exceedanceTable works out. The result is plain text, returned to the caller.
 */
#include "frontend/model/series_report.h"

#include <algorithm>
#include <cstddef>

#include "frontend/model/exceedance.h"
#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"

namespace wysk {

std::string formatExceedanceSection(const BreakthroughDisplay& display) {
    const Breakthrough& series = display.series;
    // Must stay ahead of the code below, which dereferences the limit and takes the first and last
    // time.
    if (!display.limit || series.empty()) {
        return {};
    }
    const char* model =
        series.solutionKind == kDomenicoRobins ? "Domenico-Robin Solution" : "VELMOR Solution";
    std::string t =
        formatC("Concentration over time at the wells: %s, %d times from %.3f to %.3f\n\n", model,
                static_cast<int>(series.times.size()), static_cast<double>(series.times.front()),
                static_cast<double>(series.times.back()));
    t += formatC("Limit: %13.3e\n\n", static_cast<double>(*display.limit));
    // The name column is as wide as the longest name and a blank.
    int nameWidth = 12;
    for (const WellSeries& well : series.wells) {
        // The extra one keeps a blank after the longest name: 11 characters still fit the width of
        // 12, while 15 widen the column to 16.
        nameWidth = std::max(nameWidth, static_cast<int>(well.well.name.size()) + 1);
    }
    const auto padded = [nameWidth](const std::string& name) {
        // The subtraction is unsigned and cannot wrap, because nameWidth exceeds the length of
        // every name passed in.
        return name + std::string(static_cast<std::size_t>(nameWidth) - name.size(), ' ');
    };
    t += padded("Well") + formatC("%13s%13s%13s%15s%14s%14s\n\n", "X", "Y", "Z", "First reached",
                                  "Peak", "Time of peak");
    const std::vector<WellExceedance> table = exceedanceTable(series, *display.limit);
    for (std::size_t k = 0; k < table.size(); ++k) {
        // Row k of the table is taken to belong to well k, so both must keep the same order.
        const ObservationWell& well = series.wells[k].well;
        t += padded(well.name) + formatC("%13.3f%13.3f%13.3f", static_cast<double>(well.x),
                                         static_cast<double>(well.y), static_cast<double>(well.z));
        // Both forms are 15 characters wide, which keeps the later columns aligned.
        t += table[k].firstTime ? formatC("%15.3f", static_cast<double>(*table[k].firstTime))
                                : formatC("%15s", "never");
        t += formatC("%14.3e%14.3f\n", static_cast<double>(table[k].peak),
                     static_cast<double>(table[k].peakTime));
    }
    return t + "\n\n";
}

} // namespace wysk
