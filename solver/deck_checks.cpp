/*
 * Refuses a data set whose values cannot be computed with, by throwing a DeckError at the first
 * problem found. The checks run in stages as values become known: the counts right after the
 * integer record, the point count before its points are stored, and the divisors once the derived
 * quantities exist. The small refuse helpers turn a record line and a 1-based field number into
 * the columns reported, so a field number here must match the field's place in its record.
 */
#include "solver/deck_checks.h"

#include "solver/deck_error.h"
#include "solver/deck_limits.h"
#include "solver/fortran_write.h"

#include <cstdint>
#include <string>

namespace velmor {

namespace {

// Columns of integer field k (1-based) and of real field k.
int integerFirst(int k) {
    // Field 7 gives 5*7 - 4 = 31, so with the 4 added by refuseInteger the message names columns
    // 31-35.
    return 5 * k - 4;
}
int realFirst(int k) {
    return 10 * k - 9;
}

[[noreturn]] void refuseInteger(int line, int field, const std::string& problem) {
    throw DeckError(line, integerFirst(field), integerFirst(field) + 4, problem);
}

[[noreturn]] void refuseReal(int line, int field, const std::string& problem) {
    throw DeckError(line, realFirst(field), realFirst(field) + 9, problem);
}

std::string readAs(double v) {
    return " (read " + formatShortest(v) + ")";
}

// A negative dispersivity or diffusion makes a dispersion coefficient, and
// with it a square root of the factors, negative (or cancels another term).
void refuseNegativeReal(int line, int field, const char* name, double value) {
    if (value < 0.0) {
        refuseReal(line, field, std::string(name) + " must not be negative" + readAs(value));
    }
}

void refuseNegative(int line, int field, const char* name, int value) {
    if (value < 0) {
        refuseInteger(line, field,
                      std::string(name) + " must not be negative (read " + std::to_string(value) +
                          ")");
    }
}

std::int64_t product(std::int64_t a, std::int64_t b) {
    // Saturates: every factor is at most 2^31, so two never overflow, and the
    // limit check only needs to know that the product is large.
    const std::int64_t p = a * b;
    // Returning just one above the limit keeps a chained product within 64 bits. NX = NY = 100000
    // gives 10^10, which becomes 2^28 + 1, and that times any int NZ still fits. A later factor of
    // 0 brings the result back to 0.
    return p > maxStoredValues ? maxStoredValues + 1 : p;
}

void refuseStorage(int line, std::int64_t values) {
    if (values > maxStoredValues) {
        // Columns 1-70 span all 14 integer fields, because the total comes from several counts and
        // no single field is at fault. A total equal to the limit is accepted.
        throw DeckError(line, 1, 70,
                        "the counts of this data set need more than " +
                            std::to_string(maxStoredValues) +
                            " stored values (2 GiB); reduce NX, NY, NZ, NMAX or KEND");
    }
}

} // namespace

void checkCounts(const DataSet& ds, RunKind kind) {
    const int line = ds.integerLine;
    // The grid sizes are checked for a grid run alone, as readDataSet sizes no list by them in an
    // observation-point run.
    if (kind == RunKind::grid) {
        refuseNegative(line, 1, "NX", ds.NX);
        refuseNegative(line, 2, "NY", ds.NY);
        refuseNegative(line, 3, "NZ", ds.NZ);
    }
    refuseNegative(line, 4, "NMAX", ds.NMAX);
    refuseNegative(line, 6, "KEND", ds.KEND);
    if (ds.KINT < 1) {
        refuseInteger(line, 7, "KINT must be at least 1 (read " + std::to_string(ds.KINT) + ")");
    }
    refuseNegative(line, 9, "NRATE", ds.NRATE);
    if (kind == RunKind::grid && ds.KBEGIN < 1 && ds.KBEGIN <= ds.KEND) {
        refuseInteger(line, 5,
                      "KBEGIN must be at least 1 (read " + std::to_string(ds.KBEGIN) + ")");
    }
    // The sum is formed in 64 bits so that large counts cannot wrap before the limit is tested.
    // For NMAX = 100, KEND = 10, NRATE = 0 and a 20 x 10 x 5 grid it is 610, plus 35 coordinates,
    // 1000 nodes and 15*10 = 150 table values, 1795 in all.
    std::int64_t values = 6 * std::int64_t{ds.NMAX} + ds.KEND + ds.NRATE;
    if (kind == RunKind::grid) {
        const std::int64_t nodes = product(product(ds.NX, ds.NY), ds.NZ);
        values += std::int64_t{ds.NX} + ds.NY + ds.NZ + nodes +
                  product(std::int64_t{ds.NY} + ds.NZ, ds.KEND);
    }
    refuseStorage(line, values);
}

// Must run before the points are reserved, as the count sizes that storage. The storage limit is
// tested again here because checkCounts ran before the point count was known; each point adds five
// values to the total.
void checkPointCount(const DataSet& ds, int count, int line) {
    if (count < 0) {
        throw DeckError(line, 1, 80,
                        "the point count NP must not be negative (read " + std::to_string(count) +
                            ")");
    }
    if (count > maxObservationPoints) {
        throw DeckError(line, 1, 80,
                        "the point count NP must be at most " +
                            std::to_string(maxObservationPoints) + " (read " +
                            std::to_string(count) + ")");
    }
    refuseStorage(line, 6 * std::int64_t{ds.NMAX} + ds.KEND + ds.NRATE + 5 * std::int64_t{count});
}

// The order matters: deriveQuantities has already divided by n, so a bad n is reported as itself
// before R and u, which would only show its consequences.
void checkDivisors(const DataSet& ds, const DerivedQuantities& d) {
    const int geometry = ds.geometryLine;
    const int aquifer = ds.aquiferLine;
    const int transport = ds.transportLine;
    if (ds.n == 0.0) {
        refuseReal(aquifer, 1, "the porosity n must not be zero");
    }
    if (ds.n < 0.0) {
        refuseReal(aquifer, 1, "the porosity n must be positive" + readAs(ds.n));
    }
    if (d.R == 0.0) {
        refuseReal(aquifer, 7, "the retardation factor R = 1 + rhob*Kd/n is zero");
    }
    // A negative R or n turns the retarded time and the result's scale
    // around: the solution then describes no aquifer.
    if (d.R < 0.0) {
        refuseReal(aquifer, 7,
                   "the retardation factor R = 1 + rhob*Kd/n must be positive" + readAs(d.R));
    }
    // The solution carries the plume along +x and forms the dispersion from
    // aL*u: a flow against x would shrink the dispersion instead. A velocity
    // of zero is pure diffusion and stays, provided Dmn makes up the
    // dispersion coefficients.
    if (d.u < 0.0) {
        // Two fields are named together, K and J in columns 11-30, since the sign of u comes from
        // their product once n and R are known to be positive.
        throw DeckError(aquifer, realFirst(2), realFirst(3) + 9,
                        "the velocity u = K*J/(n*R) must not be negative" + readAs(d.u) +
                            "; the flow runs along +x");
    }
    refuseNegativeReal(aquifer, 4, "the longitudinal dispersivity aL", ds.aL);
    refuseNegativeReal(aquifer, 5, "the lateral dispersivity aT", ds.aT);
    refuseNegativeReal(aquifer, 6, "the vertical dispersivity aV", ds.aV);
    refuseNegativeReal(transport, 1, "the molecular diffusion Dmn", ds.Dmn);
    // Written as a negation so that a NaN is refused too; dt <= 0.0 would let it through.
    if (!(ds.dt > 0.0)) {
        refuseReal(transport, 6, "the time step dt must be positive" + readAs(ds.dt));
    }
    if (ds.INSTANT != 0 && ds.td < 0.0) {
        refuseReal(transport, 7, "the discharge time td must not be negative" + readAs(ds.td));
    }
    if (ds.IWIDTH != 0 && ds.W == 0.0) {
        refuseReal(geometry, 2, "the aquifer width W must not be zero when the width is bounded");
    }
    if (ds.IDEPTH != 0 && ds.H == 0.0) {
        refuseReal(geometry, 1, "the aquifer depth H must not be zero when the depth is bounded");
    }
    // The dispersivities, u and Dmn have passed their sign checks by now, so the two terms cannot
    // cancel: a zero here means that both vanish, as with aL = 0 and Dmn = 0. The same holds for
    // Dy and Dz.
    if (d.Dx == 0.0) {
        refuseReal(aquifer, 4,
                   "the longitudinal dispersion coefficient Dx = aL*u + Dmn/(n*R) is zero");
    }
    if (d.Dy == 0.0) {
        refuseReal(aquifer, 5, "the lateral dispersion coefficient Dy = aT*u + Dmn/(n*R) is zero");
    }
    if (d.Dz == 0.0) {
        refuseReal(aquifer, 6, "the vertical dispersion coefficient Dz = aV*u + Dmn/(n*R) is zero");
    }
    // For CASE 2 and 3 the unit factor is a fixed 1000 or 1.0e6, so a zero rhow does no harm
    // there.
    if (ds.CASE != 2 && ds.CASE != 3 && ds.rhow == 0.0) {
        refuseReal(transport, 4,
                   "the density of water rhow must not be zero (the result is divided by it)");
    }
}

void checkGaussLegendrePoints(int NGL, int line) {
    if (NGL < 1 || NGL > maxGaussLegendrePoints) {
        refuseInteger(line, 15,
                      "NGL must be between 1 and " + std::to_string(maxGaussLegendrePoints) +
                          " (read " + std::to_string(NGL) + ")");
    }
}

} // namespace velmor
