#pragma once
// The listing vm1.out, line by line. One line of each block, with its
// columns (| marks column 1; "b" counts blanks):
//
// Title block (blank line before and after):
//   |     TCE Contamination at X Site ...               5b, title in cols 6-85
// Integer echo (blank line before and after), eleven lines:
//   |     NO. OF POINTS IN X-DIRECTION ......................   41
//    5b, label cols 6-56, I5 cols 57-61
// Real echoes, three blocks of eight lines (blank line before and after each):
//   |     POROSITY [DIMENSIONLESS] ..........................  0.1000E+00
//    5b, label cols 6-56, E12.4 cols 57-68
// Rate list (blank line before, none after):
//   |    LIST OF TRANSIENT SOURCE RELEASE RATE
//   |        0.100E+01   0.200E+01 ...                 5b, up to ten E12.3
// Derived parameters: five lines laid out as the real echoes.
// Results heading (blank line before and after):
//   |    COMPUTATIONAL RESULTS
//   |    ---------------------
// Eigenvalue and series lists (blank line before, none after):
//   |    LIST OF Y-EIGENVALUES
//   |      0.3142E-01  0.6283E-01 ...                  5b, up to ten E12.4
// Series warning:
//   |          WARNING: SERIESY AT Y =   12.50  TIMED=  109.50       NEEDS MORE TERMS
//    10b, text, F8.2, "  TIMED=", F8.2, 7b and "NEEDS MORE TERMS"
// Distribution heading (blank line before; nothing at all for CASE 4 and up):
//   |    DISTRIBUTION OF CHEMICAL IN PPM AT  0.5475E+04 DAY
// Notice (blank line before and after), from column 1:
//   |STEADY STATE SOLUTION HAS NOT BEEN REACHED BEFORE FI    NAL SIMULATING TIME
// Level block (blank line before the "Z =" line):
//   |                    Z =       0.00                 20b, "Z = ", F10.2
//   |                                                  CONTINUE   (50b; from block 2 on)
//   |                                                            X   (60b)
//   |   Y           0.         19.         38. ...      1b, "  Y ", F12.0 cols 6-17, 18-29, ...
//   |(124 blanks)
//   |  -50.   0.000E+00   0.123E-02 ...                F5.0, E12.3 cols 6-17, 18-29, ...
// Observation-point banner (blank line before and after):
//   |    SIMULATION WITH VELMOR       VERSION 1.21.
//   |    INPUT INFORMATION
//   |    -----------------
// Observation-point line: five 1P E12.3 fields (t, x, y, z, C):
//   |   3.650E+02   1.000E+01   0.000E+00   0.000E+00   1.234E-03
//
// Every line ends in LF; blanks inside and at the end of a line are kept.

#include "solver/data_set.h"
#include "solver/derived_quantities.h"
#include "solver/level_values.h"
#include "solver/numerics/series_warning.h"
#include "solver/numerics/time_integration.h"
#include "solver/text_sink.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmor {

class LevelText;

// The parts of a data set's level blocks that are the same at every level and
// output time: the lines that open each block of up to ten x columns
// ("CONTINUE" from the second block on, "X", the x labels, the blank line)
// and the y label of every row.
class LevelLayout {
public:
    LevelLayout(std::span<const double> x, std::span<const double> y);

    std::size_t columns() const { return columns_; }
    std::size_t rows() const { return rowLabels_.size() / rowLabelWidth; }

    static constexpr std::size_t rowLabelWidth = 5; // F5.0
    static constexpr std::size_t valueWidth = 12;   // E12.3

private:
    friend class LevelText;
    struct ColumnBlock {
        std::size_t first = 0; // 0-based x index of the block's first column
        std::size_t count = 0;
        std::string opening; // the block's lines above its rows
    };
    std::size_t columns_ = 0;
    std::vector<ColumnBlock> blocks_;
    std::string rowLabels_; // rowLabelWidth characters per row
};

class ListingWriter {
public:
    explicit ListingWriter(TextSink& out) : out_(out) {}

    // Opening lines of an observation-point run.
    void banner();
    // Title block, integer echo, the three real echoes and, when the data set
    // has one, the rate list.
    void inputEcho(const DataSet& ds);
    void derivedEcho(const DerivedQuantities& d);
    void resultsHeading();
    // An eigenvalue, coefficient or source-series list under its heading.
    void valueList(std::string_view heading, std::span<const double> values);
    void warnings(std::span<const SeriesWarning> events);
    // The case's distribution heading at time T (nothing for other cases).
    void distributionHeading(int CASE, double T);
    void notice();
    // One z level of the grid, its block composed (level_text.h).
    void levelBlock(const LevelText& block);
    void pointLine(double t, const ObservationPoint& pt, double c);

private:
    void line(std::string_view text);
    void labelled(std::string_view label, const std::string& value);

    TextSink& out_;
};

} // namespace velmor
