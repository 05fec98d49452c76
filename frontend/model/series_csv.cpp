/*
 * Turns a breakthrough series into CSV text, one well after another, and hands it to the atomic
 * writer. Name and position are formatted once per well and repeated on each of its rows, so a row
 * can be sorted or filtered alone.
 */
#include "frontend/model/series_csv.h"

#include <cstddef>

#include "frontend/model/atomic_file.h"
#include "frontend/model/number_text.h"

namespace wysk {

namespace {

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char ch : text) {
        // For example, the name a"b leaves here as "a""b".
        quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    }
    return quoted + "\"";
}

} // namespace

std::string formatSeriesCsv(const Breakthrough& series) {
    std::string text = "well,x,y,z,time,concentration\n";
    for (const WellSeries& well : series.wells) {
        const std::string place = csvField(well.well.name) + "," + shortestText(well.well.x) + "," +
                                  shortestText(well.well.y) + "," + shortestText(well.well.z) + ",";
        for (std::size_t k = 0; k < series.times.size(); ++k) {
            // The index k is shared: concentrations must hold a value for each entry of times.
            text += place + shortestText(series.times[k]) + "," +
                    shortestText(well.concentrations[k]) + "\n";
        }
    }
    return text;
}

Status writeSeriesCsv(const Breakthrough& series, const std::string& path) {
    return writeFileAtomically(path, formatSeriesCsv(series));
}

} // namespace wysk
