#pragma once
// The rules of the measured-data table that need no widget: how the points
// are shown as text, how a cell's text is read back, which cells the user
// may edit, what a typed key does to the current cell, and the column
// widths. The table widget and its dialog only apply them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace wysk {

struct ProjectState;

// The cells of one point, in column order after the point number: x, y, z,
// the measured and the calculated concentration.
inline constexpr int kMeasuredCells = 5;
inline constexpr int kCalculatedCell = 4;
using MeasuredRowText = std::array<std::string, kMeasuredCells>;

// A value as the table shows it: "%10.5f" (75 is "  75.00000").
std::string measuredCellText(float value);

// A cell's text as a value: the standard text-to-double conversion in the C
// locale, as far as the text forms a number ("12abc" is 12, "abc" and an
// empty cell are 0), narrowed to the project's 32-bit float.
float measuredCellValue(std::string_view text);

// Whether the user may edit a cell. The calculated concentration belongs to
// the model: it is shown but never read back.
bool measuredCellEditable(int cell);

// The table of the project's measuredCount points (none when the count is
// 0 or below), each cell printed with measuredCellText.
std::vector<MeasuredRowText> measuredTable(const ProjectState& state);

// OK of the table: every point's x, y, z and measured concentration read
// from its cells with measuredCellValue. The calculated column is not read.
// Rows beyond the project's points are ignored.
void storeMeasuredTable(const std::vector<MeasuredRowText>& table, ProjectState& state);

// What a key typed on the table does to the current cell.
enum class CellEditStart {
    None,      // the key does not start editing (navigation, control keys)
    SelectAll, // Enter: the editor opens on the cell's text, all of it selected
    Replace,   // a character: the editor opens holding that character alone
};

// typed is the key's character (U'\r' for Enter, 0 for a key that types
// nothing).
CellEditStart cellEditStart(char32_t typed);

// Column widths are stated in twips, 1440 to the inch: the point-number
// column 1000, the value columns 1200.
int columnWidthTwips(int column);
int twipsToPixels(int twips, int pixelsPerInch);

} // namespace wysk
