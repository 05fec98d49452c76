#pragma once
// vm1.con, the results read back by the front end: numbers only, one record
// per line, every number in a 12-character field.
//
// Grid run: NX*NY records, C(x_i, y_j, z_1) with i outer and j inner (record
// (i - 1)*NY + j), each in 1P E12.3 ("   1.234E-03").
// Observation-point run: one block per output time that writes one: the time
// in E12.3 ("   0.365E+03"), then per point x, y, z and C in four E12.3 fields.
// Exponents of three digits drop the letter E ("   1.000-120").

#include "solver/level_values.h"
#include "solver/numerics/time_integration.h"
#include "solver/overwritten_file.h"

#include <filesystem>
#include <span>
#include <string>

namespace velmor {

// The grid-run records of one z level of C (NX columns, NY rows), x outer
// and y inner: `text` is sized for all NX*NY records, then the records of
// every column are formed into their place, a few columns at a time by any
// thread (no two calls with overlapping columns at once).
void sizeGridConcentrationText(int NX, int NY, std::string& text);
// The records of columns first..first + count - 1 (0-based) of `level`.
void gridConcentrationColumns(LevelValues level, int first, int count, int NY, std::string& text);

// Rewrites the file with `text` from its first byte, creating it when
// missing. Throws std::runtime_error on failure.
void rewriteConcentrationFile(const std::filesystem::path& path, const std::string& text);

class PointConcentrationFile {
public:
    // Opens the file to be written over from its first byte (created when
    // missing, cut to what was written when closed). Throws
    // std::runtime_error on failure.
    explicit PointConcentrationFile(const std::filesystem::path& path);

    void writeBlock(double t, std::span<const ObservationPoint> points, std::span<const double> C);
    // Closes the file; throws std::runtime_error when a write failed.
    void close();

private:
    std::filesystem::path path_;
    OverwrittenFile file_;
};

} // namespace velmor
