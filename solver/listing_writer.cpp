#include "solver/listing_writer.h"

#include "solver/fortran_write.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace velmor {

namespace {

constexpr int valuesPerListLine = 10;
constexpr int columnsPerBlock = 10;
const std::string indent5(5, ' ');
const std::string indent4(4, ' ');

} // namespace

void ListingWriter::line(std::string_view text) {
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    out_.put('\n');
}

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

void ListingWriter::levelBlock(double z, std::span<const double> x, std::span<const double> y,
                               std::span<const double> values) {
    const int NX = static_cast<int>(x.size());
    line("");
    line(std::string(20, ' ') + "Z = " + formatF(z, 10, 2));
    const int blocks = (NX - 1) / columnsPerBlock + 1;
    for (int b = 1; b <= blocks; ++b) {
        const int first = columnsPerBlock * (b - 1) + 1;
        const int last = std::min(columnsPerBlock * b, NX);
        if (b >= 2) {
            line(std::string(50, ' ') + "CONTINUE");
        }
        line(std::string(60, ' ') + "X");
        // One blank, then the row-label column's "  Y ".
        std::string header = "   Y ";
        for (int i = first; i <= last; ++i) {
            header += formatF(x[static_cast<std::size_t>(i - 1)], 12, 0);
        }
        line(header);
        line(std::string(124, ' '));
        for (std::size_t j = 0; j < y.size(); ++j) {
            std::string row = formatF(y[j], 5, 0);
            for (int i = first; i <= last; ++i) {
                row += formatE(values[j * x.size() + static_cast<std::size_t>(i - 1)], 12, 3);
            }
            line(row);
        }
    }
}

void ListingWriter::pointLine(double t, const ObservationPoint& pt, double c) {
    line(formatScaledE(t, 12, 3) + formatScaledE(pt.x, 12, 3) + formatScaledE(pt.y, 12, 3) +
         formatScaledE(pt.z, 12, 3) + formatScaledE(c, 12, 3));
}

} // namespace velmor
