/*
 * Turns a data set, its derived quantities and its results into listing text, sent to the TextSink
 * in call order. The echoes, lists and headings build each line as a string and pass it through
 * line, which adds the newline; levelBlock and pointLine hand over text that already holds its
 * newlines. LevelLayout prepares the openings and row labels that LevelText copies into a level's
 * block before levelBlock writes it. Nothing records what was written before, so the caller sets
 * the order of the blocks.
 */
#include "solver/listing_writer.h"

#include "solver/fortran_write.h"
#include "solver/level_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace velmor {

namespace {

constexpr int valuesPerListLine = 10;
constexpr std::size_t columnsPerBlock = 10;
const std::string indent5(5, ' ');
const std::string indent4(4, ' ');

} // namespace

void ListingWriter::line(std::string_view text) {
    out_.write(text);
    out_.write("\n");
}

// No padding is added here: the labels bring their own 51 characters, some ending in blanks, so
// that the values start in column 57.
void ListingWriter::labelled(std::string_view label, const std::string& value) {
    line(indent5 + std::string(label) + value);
}

void ListingWriter::banner() {
    line("");
    line(indent4 + "SIMULATION WITH VELMOR       VERSION 1.21.");
    line(indent4 + "INPUT INFORMATION");
    line(indent4 + "-----------------");
    line("");
}

void ListingWriter::inputEcho(const DataSet& ds) {
    line("");
    line(indent5 + ds.title);
    line("");

    // The stated size must match the entries: too many do not compile, and too few leave pairs
    // with a null label, from which labelled's string_view cannot be made.
    const std::array<std::pair<const char*, int>, 11> integers{{
        {"NO. OF POINTS IN X-DIRECTION ......................", ds.NX},
        {"NO. OF POINTS IN Y-DIRECTION ......................", ds.NY},
        {"NO. OF POINTS IN Z-DIRECTION ......................", ds.NZ},
        {"NO. OF ROOTS: NO. OF SERIES TERMS .................", ds.NMAX},
        {"NO. OF BEGINNING TIME STEPS .......................", ds.KBEGIN},
        {"NO. OF ENDING TIME STEP ...........................", ds.KEND},
        {"NO. OF TIME INTERVALS FOR PRINTED OUT SOLUTION ....", ds.KINT},
        {"INSTANTANEOUS SOURCE CONTROL = 0 FOR INSTANT SOURCE", ds.INSTANT},
        {"SOURCE CONDITION CONTROL = 0 FOR STEADY SOURCE ....", ds.NRATE},
        {"INTERMITTENT OUTPUT CONTROL = 0 NO SUCH OUTPUT ....", ds.INTERMIT},
        {"CASE CONTROL =1 THERMAL, = 2 FOR CHEMICAL, = 3 RAD ", ds.CASE},
    }};
    // The title block has just ended with a blank line, so two stand here; neighbouring echo
    // blocks below do the same.
    line("");
    for (const auto& [label, value] : integers) {
        labelled(label, formatI(value, 5));
    }
    line("");

    using Echo = std::array<std::pair<const char*, double>, 8>;
    const std::array<Echo, 3> reals{{
        {{{"AQUIFER DEPTH, = 0.0 FOR INFINITE DEEP [M] ........", ds.H},
          {"AQUIFER WIDTH, = 0.0 FOR INFINITE WIDE [M] ........", ds.W},
          {"BEGIN POINT OF X-SOURCE LOCATION [M] ..............", ds.x1},
          {"END POINT OF X-SOURCE LOCATION [M] ................", ds.x2},
          {"BEGIN POINT OF Y-SOURCE LOCATION [M] ..............", ds.y1},
          {"END POINT OF Y-SOURCE LOCATION [M] ................", ds.y2},
          {"BEGIN POINT OF Z-SOURCE LOCATION [M] ..............", ds.z1},
          {"END POINT OF Z-SOURCE LOCATION [M] ................", ds.z2}}},
        {{{"POROSITY [DIMENSIONLESS] ..........................", ds.n},
          {"HYDRAULIC CONDUCTIVITY [M/D] ......................", ds.K},
          {"HYDRAULIC GRADIENT [DIMENSIONLESS] ................", ds.J},
          {"LONGITUDINAL DISPERSIVITY [M] .....................", ds.aL},
          {"LATERAL DISPERSIVITY [M] ..........................", ds.aT},
          {"VERTICAL DISPERSIVITY [M] .........................", ds.aV},
          {"DISTRIBUTION COEFFICIENT, KD [M**3/KG].............", ds.Kd},
          {"HEAT EXCHANGE COEFFICIENT [KCAL/D-M**2-DEGREE C] ..", ds.he}}},
        // The listing prints tol before rhow, the reverse of the deck.
        {{{"MOLECULAR DIFFUSION MULTIPLY BY POROSITY [M**2/D]  ", ds.Dmn},
          {"DECAY CONSTANT [1/DAY].............................", ds.lambda},
          {"BULK DENSITY OF THE SOIL [KG/M**3] ................", ds.rhob},
          {"ACCURACY TOLERANCE FOR REACHING STEADY STATE ......", ds.tol},
          {"DENSITY OF WATER [KG/M**3] ........................", ds.rhow},
          {"TIME INTERVAL SIZE FOR THE DESIRED SOLUTION [DAY]  ", ds.dt},
          {"DISCHARGE TIME [DAY] ..............................", ds.td},
          {"WASTE RELEASE RATE [KCAL/D], [KG/D], OR [CI/D] ....", ds.Q}}},
    }};
    for (const Echo& block : reals) {
        line("");
        for (const auto& [label, value] : block) {
            labelled(label, formatE(value, 12, 4));
        }
        line("");
    }

    if (ds.NRATE != 0) {
        line("");
        line(indent4 + "LIST OF TRANSIENT SOURCE RELEASE RATE");
        std::string text;
        for (std::size_t k = 0; k < ds.rates.size(); ++k) {
            text += formatE(ds.rates[k], 12, 3);
            // A line goes out after ten values or after the last: 23 rates give lines of 10, 10
            // and 3, and 20 give two, with no empty third.
            if ((k + 1) % valuesPerListLine == 0 || k + 1 == ds.rates.size()) {
                line(indent5 + text);
                text.clear();
            }
        }
    }
}

void ListingWriter::derivedEcho(const DerivedQuantities& d) {
    line("");
    labelled("RETARDATION FACTOR ................................", formatE(d.R, 12, 4));
    labelled("RETARDED DARCY VELOCITY [M/D] .....................", formatE(d.u, 12, 4));
    labelled("RETARDED LONGITUDINAL DISPERSION COEF. [M**2/D] ...", formatE(d.Dx, 12, 4));
    labelled("RETARDED LATERAL DISPERSION COEFFICIENT [M**2/D] ..", formatE(d.Dy, 12, 4));
    labelled("RETARDED VERTICAL DISPERSION COEFFICIENT [M**2/D]  ", formatE(d.Dz, 12, 4));
    line("");
}

void ListingWriter::resultsHeading() {
    line("");
    line(indent4 + "COMPUTATIONAL RESULTS");
    line(indent4 + "---------------------");
    line("");
}

void ListingWriter::valueList(std::string_view heading, std::span<const double> values) {
    line("");
    line(indent4 + std::string(heading));
    std::string text;
    for (std::size_t k = 0; k < values.size(); ++k) {
        text += formatE(values[k], 12, 4);
        if ((k + 1) % valuesPerListLine == 0 || k + 1 == values.size()) {
            line(indent5 + text);
            text.clear();
        }
    }
}

void ListingWriter::warnings(std::span<const SeriesWarning> events) {
    for (const SeriesWarning& w : events) {
        line(std::string(10, ' ') + "WARNING: SERIES" + w.axis + " AT " + w.axis + " =" +
             formatF(w.coordinate, 8, 2) + "  TIMED=" + formatF(w.time, 8, 2) +
             "       NEEDS MORE TERMS");
    }
}

void ListingWriter::distributionHeading(int CASE, double T) {
    const std::string time = formatE(T, 12, 4);
    switch (CASE) {
    case 1:
        line("");
        // This heading has its own blank after AT and five before DAY. The other two rely on the
        // leading blanks of the 12-wide time field: 0.5475E+04 takes ten characters and so brings
        // two.
        line(indent4 + "TEMPERATURE DISTRIBUTION IN DEGREE C AT " + time + "     DAY");
        break;
    case 2:
        line("");
        line(indent4 + "DISTRIBUTION OF CHEMICAL IN PPM AT" + time + " DAY");
        break;
    case 3:
        line("");
        line(indent4 + "DISTRIBUTION OF RADIOACTIVE WASTE IN PCI/ML AT" + time + " DAY");
        break;
    default:
        break;
    }
}

void ListingWriter::notice() {
    line("");
    line("STEADY STATE SOLUTION HAS NOT BEEN REACHED BEFORE FI    NAL SIMULATING TIME");
    line("");
}

LevelLayout::LevelLayout(std::span<const double> x, std::span<const double> y)
    : columns_(x.size()) {
    const std::size_t NX = x.size();
    // Rounds up without an extra block at a multiple of ten: 10 columns give 9 / 10 + 1 = 1 block,
    // 11 give 2. Zero is handled apart because NX - 1 would wrap round in the unsigned type; it
    // still gets one block, without columns.
    const std::size_t blocks = NX == 0 ? 1 : (NX - 1) / columnsPerBlock + 1;
    for (std::size_t b = 0; b < blocks; ++b) {
        ColumnBlock block;
        block.first = columnsPerBlock * b;
        // The last block takes what is left: with NX = 23 the third has min(30, 23) - min(20, 23)
        // = 3 columns.
        block.count = std::min(columnsPerBlock * (b + 1), NX) - std::min(block.first, NX);
        if (b >= 1) {
            block.opening += std::string(50, ' ') + "CONTINUE\n";
        }
        block.opening += std::string(60, ' ') + "X\n";
        // One blank, then the row-label column's "  Y ".
        block.opening += "   Y ";
        // The five characters just added match rowLabelWidth, so each 12-wide x label ends in the
        // same column as the values below it.
        for (std::size_t i = block.first; i < block.first + block.count; ++i) {
            block.opening += formatF(x[i], static_cast<int>(valueWidth), 0);
        }
        block.opening += '\n';
        block.opening += std::string(124, ' ') + "\n";
        blocks_.push_back(std::move(block));
    }
    // The labels run together without separators: row j starts at 5 * j, and rows() is the length
    // divided by five. A label of another width would shift the rows after it and could falsify
    // that count.
    for (double yj : y) {
        rowLabels_ += formatF(yj, static_cast<int>(rowLabelWidth), 0);
    }
}

// All column blocks must be composed by now: a block not yet filled still holds the NUL characters
// left by resizing the text, and they would be written as they are.
void ListingWriter::levelBlock(const LevelText& block) {
    out_.write(block.text());
}

void ListingWriter::pointLine(double t, const ObservationPoint& pt, double c) {
    // Five 1P E12.3 fields composed in one buffer: a run writes one such line
    // per point and output time.
    std::array<char, 5 * 12 + 1> text{};
    char* at = text.data();
    for (const double v : {t, pt.x, pt.y, pt.z, c}) {
        // Each field must take exactly twelve characters, so that after five of them the position
        // is offset 60, the last of the 61, where the newline goes. The whole array is written, so
        // a shorter field would leave NULs in the output.
        at = putScaledE(at, v, 12, 3);
    }
    *at = '\n';
    out_.write(std::string_view(text.data(), text.size()));
}

} // namespace velmor
