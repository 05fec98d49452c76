/*
 * Converts the measured points between the project's floats and the text cells of a table, and
 * answers small questions about keys, cells and widths. measuredTable prints the points and
 * storeMeasuredTable reads them back; both take the number of points from pointsOf.
 */
#include "frontend/app/dialogs/measured_table_rules.h"

#include <algorithm>
#include <cstddef>

#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"

namespace wysk {

namespace {

// The twips of one inch, the unit the column widths are stated in.
constexpr int kTwipsPerInch = 1440;

// A negative count is raised to 0 before the cast, which would otherwise turn -1 into a huge
// unsigned number.
std::size_t pointsOf(const ProjectState& state) {
    return static_cast<std::size_t>(std::max(state.measuredCount, 0));
}

} // namespace

std::string measuredCellText(float value) {
    // Five decimals are all that survive a trip through the table: 0.123456 is shown as 0.12346
    // and read back as that.
    return formatC("%10.5f", static_cast<double>(value));
}

float measuredCellValue(std::string_view text) {
    return static_cast<float>(parseDouble(text));
}

bool measuredCellEditable(int cell) {
    return cell >= 0 && cell < kCalculatedCell;
}

std::vector<MeasuredRowText> measuredTable(const ProjectState& state) {
    std::vector<MeasuredRowText> table(pointsOf(state));
    for (std::size_t k = 0; k < table.size(); ++k) {
        table[k] = {measuredCellText(state.measuredX[k]), measuredCellText(state.measuredY[k]),
                    measuredCellText(state.measuredZ[k]), measuredCellText(state.measuredC[k]),
                    measuredCellText(state.calculatedC[k])};
    }
    return table;
}

void storeMeasuredTable(const std::vector<MeasuredRowText>& table, ProjectState& state) {
    // The smaller of the two counts bounds the loop, so a table with too few rows leaves the
    // remaining points as they were.
    const std::size_t points = std::min(table.size(), pointsOf(state));
    for (std::size_t k = 0; k < points; ++k) {
        state.measuredX[k] = measuredCellValue(table[k][0]);
        state.measuredY[k] = measuredCellValue(table[k][1]);
        state.measuredZ[k] = measuredCellValue(table[k][2]);
        state.measuredC[k] = measuredCellValue(table[k][3]);
    }
}

CellEditStart cellEditStart(char32_t typed) {
    if (typed == U'\r') {
        return CellEditStart::SelectAll;
    }
    // Control characters (C0, DEL and C1) type nothing into a cell.
    const bool control = typed < 0x20 || (typed >= 0x7f && typed < 0xa0);
    return control ? CellEditStart::None : CellEditStart::Replace;
}

int columnWidthTwips(int column) {
    return column == 0 ? 1000 : 1200;
}

int twipsToPixels(int twips, int pixelsPerInch) {
    // Multiplies before dividing, as the integer division drops the fraction: at 96 pixels per
    // inch 1200 twips give 80 pixels and 1000 give 66.
    return twips * pixelsPerInch / kTwipsPerInch;
}

} // namespace wysk
