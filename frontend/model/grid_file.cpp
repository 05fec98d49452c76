/*
 * Formats the grid as text in memory and then writes it in one call. The header lines and the node
 * rows are built separately, so the rows can also be appended to other text.
 */
#include "frontend/model/grid_file.h"

#include <cassert>

#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"
#include "frontend/model/text_file.h"

namespace wysk {

namespace {

constexpr int kValuesPerLine = 6;

} // namespace

void appendConcentrationRows(std::string& text, const ProjectState& s) {
    // The loops index gridC unchecked, so the node (nx, ny) must already lie inside it. With nx or
    // ny at zero or below nothing is read or written.
    assert(s.nx <= 0 || s.ny <= 0 || s.gridC.size() > nodeIndex(s.nx, s.ny, s.ny));
    for (int j = 1; j <= s.ny; ++j) {
        for (int i = 1; i <= s.nx; ++i) {
            text += formatC("%12.3e", static_cast<double>(s.gridC[nodeIndex(i, j, s.ny)]));
            // With nx = 41 a row takes seven lines, the last holding five values; with nx = 12 the
            // twelfth value meets both conditions but still gets one break.
            if (i % kValuesPerLine == 0 || i == s.nx) {
                text += '\n';
            }
        }
    }
}

std::string formatSurferGrid(const ProjectState& s) {
    std::string text = "DSAA\n";
    text += formatC("%12d%12d\n", s.nx, s.ny);
    text += formatC("%12.3f%12.3f\n", static_cast<double>(s.xMin), static_cast<double>(s.xMax));
    text += formatC("%12.3f%12.3f\n", static_cast<double>(s.yMin), static_cast<double>(s.yMax));
    text += formatC("%12.3f%12.3f\n", static_cast<double>(s.cMin), static_cast<double>(s.cMax));
    appendConcentrationRows(text, s);
    return text;
}

Status writeSurferGrid(const ProjectState& s, const std::string& path) {
    return writeTextFile(path, formatSurferGrid(s));
}

} // namespace wysk
