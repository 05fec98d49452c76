#pragma once
// Runs the real velmorw program on a deck in a scratch directory and
// collects what it left there: exit status, standard error, vm1.out and
// vm1.con. Also writes decks from a table of deck values.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::testing {

struct DataSetSpec {
    std::string title = "TEST DATA SET";
    // Integer record.
    int NX = 3, NY = 3, NZ = 1, NMAX = 50, KBEGIN = 3, KEND = 5, KINT = 1, INSTANT = 1;
    int NRATE = 0, INTERMIT = 0, CASE = 2, IWIDTH = 0, IDEPTH = 0, ILIST = 0, NGL = 0;
    // Geometry, aquifer, transport and source records.
    double H = 0.0, W = 0.0, x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0, z1 = 0.0, z2 = 0.0;
    double n = 0.3, K = 10.0, J = 0.01, aL = 10.0, aT = 1.0, aV = 0.1, Kd = 0.0, he = 0.0;
    double Dmn = 0.0, lambda = 0.0, rhob = 1600.0, rhow = 1000.0, tol = 1.0e-4, dt = 10.0;
    double td = 1000.0, Q = 1.0;
    std::vector<double> x{10.0, 20.0, 30.0}, y{-5.0, 0.0, 5.0}, z{0.0};
    std::vector<std::array<double, 3>> points; // observation-point run
    std::vector<double> rates;
};

// A real value in a 10-column field, always with a decimal point (so that no
// implied decimals apply).
std::string realField(double v);

// The records of one data set; `mode` selects coordinate lists (0) or points.
std::string dataSetText(const DataSetSpec& s, int mode);
// A whole deck: the mode record and the data sets.
std::string deckText(int mode, const std::vector<DataSetSpec>& sets);

struct SolverResult {
    int status = -1;
    std::string errors;
    std::string listing;
    std::optional<std::string> concentrations; // absent when vm1.con was not written
};

// Runs velmorw on `deck` (nullopt: no vm1.dat at all) with the given
// environment variables set, in a directory that holds the files of
// `filesBefore` (name, contents) when the program starts.
SolverResult runSolverOn(const std::optional<std::string>& deck,
                         const std::map<std::string, std::string>& environment = {},
                         const std::map<std::string, std::string>& filesBefore = {});

std::vector<std::string> splitLines(std::string_view text);
// Number of lines that start with `prefix`.
int countLinesStarting(const std::vector<std::string>& lines, std::string_view prefix);
// A number field as the listing or vm1.con writes it, including the form
// with a three-digit exponent and no letter E ("1.234-120").
double fieldValue(std::string_view field);

} // namespace velmor::testing
