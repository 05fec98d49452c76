#include "solver/observation_run.h"

#include "solver/concentration_file.h"
#include "solver/finite_result.h"
#include "solver/fortran_write.h"
#include "solver/heap_room.h"
#include "solver/numerics/point_quadrature.h"
#include "solver/numerics/time_integration.h"
#include "solver/run_work.h"
#include "solver/worker_pool.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace velmor {

namespace {

// The concentration from the point's time integral I.
double concentrationOf(double I, const DataSet& ds, const DataSetSetup& setup) {
    const DerivedQuantities& d = setup.derived;
    if (ds.INSTANT == 0) {
        I = 2.0 * I / ds.dt;
    }
    return d.Q * I * d.SRCDEN * d.UNITF / (d.R * ds.n);
}

// "3 (x, y, z)": the point's number in the deck and its coordinates.
std::string pointPlace(std::size_t k, const ObservationPoint& pt) {
    return std::to_string(k + 1) + " (" + formatShortest(pt.x) + ", " + formatShortest(pt.y) +
           ", " + formatShortest(pt.z) + ")";
}

// The distinct values of one coordinate of the wells, ascending (told apart
// by their bits, as the factors tell them apart: -0 and +0 are two), into
// `distinct`, and for every well the index of its value there. Neighbouring
// depths or offsets, whose series take about as many terms, are then summed
// side by side.
template <class List>
std::vector<std::size_t> distinctCoordinates(std::span<const ObservationPoint> points,
                                             double ObservationPoint::*coordinate, List& distinct) {
    // The bits in an order that sorts doubles by value, -0 before +0.
    auto key = [&](std::size_t k) {
        const auto bits = std::bit_cast<std::uint64_t>(points[k].*coordinate);
        return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
    };
    std::vector<std::size_t> order(points.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    std::vector<std::size_t> indexOf(points.size());
    for (std::size_t at = 0; at < order.size(); ++at) {
        if (at == 0 || key(order[at]) != key(order[at - 1])) {
            distinct.emplace_back(points[order[at]].*coordinate);
        }
        indexOf[order[at]] = distinct.size() - 1;
    }
    return indexOf;
}

// The factors at the wells' distinct x, y and z coordinates (wells at one
// depth, on one line across the flow or along it share theirs), with for
// every well the index of its x, its y and its z, and for every y and z the
// quadrature times at which some well there has an x factor other than 0.
struct WellFactors {
    std::vector<double> xs;
    std::vector<std::vector<double>> x;
    std::vector<CoordinateFactors> y;
    std::vector<CoordinateFactors> z;
    std::vector<std::size_t> xOf;
    std::vector<std::size_t> yOf;
    std::vector<std::size_t> zOf;
    std::vector<std::vector<char>> xUsed;
    std::vector<std::vector<char>> yUsed;
    std::vector<std::vector<char>> zUsed;

    // Storage for `times` quadrature times is taken here, on the calling
    // thread, from the heap room its worker faults in where it has one
    // (heap_room.h).
    WellFactors(std::span<const ObservationPoint> points, std::size_t times) {
        xOf = distinctCoordinates(points, &ObservationPoint::x, xs);
        yOf = distinctCoordinates(points, &ObservationPoint::y, y);
        zOf = distinctCoordinates(points, &ObservationPoint::z, z);
        x.assign(xs.size(), std::vector<double>(times));
        for (auto* factors : {&y, &z}) {
            for (CoordinateFactors& f : *factors) {
                f.factor.resize(times);
                f.warned.resize(times);
            }
        }
        xUsed.resize(xs.size());
        yUsed.resize(y.size());
        zUsed.resize(z.size());
    }

    // The used times of every y and z from the x factors of the latest
    // output time: those of each distinct x, then every well's x times
    // taken into its y's and its z's.
    void markUsedTimes() {
        for (auto* lists : {&xUsed, &yUsed, &zUsed}) {
            for (std::vector<char>& used : *lists) {
                used.clear();
            }
        }
        for (std::size_t c = 0; c < xs.size(); ++c) {
            velmor::markUsedTimes(x[c], xUsed[c]);
        }
        for (std::size_t k = 0; k < xOf.size(); ++k) {
            const std::vector<char>& times = xUsed[xOf[k]];
            for (std::vector<char>* used : {&yUsed[yOf[k]], &zUsed[zOf[k]]}) {
                if (used->empty()) {
                    *used = times;
                } else {
                    for (std::size_t i = 0; i < times.size(); ++i) {
                        (*used)[i] = static_cast<char>((*used)[i] | times[i]);
                    }
                }
            }
        }
    }
};

// The heap the calling thread takes from setting the run up to the end of
// its share of the first output time, roughly: the eigen data, the factors
// at the wells' coordinates (at most one coordinate of each direction a
// well), its half of the series shapes and the series' time parts.
std::size_t setUpHeapBytes(const DataSet& ds, std::size_t ngl) {
    constexpr std::size_t shapeTerms = 256;
    constexpr std::size_t timePartTerms = 64;
    const std::size_t nmax = static_cast<std::size_t>(std::max(ds.NMAX, 0));
    const std::size_t bounded = (ds.IWIDTH != 0 ? 1 : 0) + (ds.IDEPTH != 0 ? 1 : 0);
    const std::size_t wells = ds.points.size();
    const std::size_t eigen = bounded * 3 * nmax * sizeof(double);
    const std::size_t factors = wells * ngl * (3 * sizeof(double) + 2);
    const std::size_t shapes = bounded * wells * std::min(nmax, shapeTerms) * sizeof(double) / 2;
    const std::size_t timeParts = bounded * ngl * std::min(nmax, timePartTerms) * sizeof(double);
    return eigen + factors + shapes + timeParts;
}

// The time integrals of all points at output time t of step j into I, each
// point's warnings into its own list. The direct evaluation takes every
// point and quadrature time in turn on the calling thread. The fast path
// forms a continuous release's quadrature times and the series' time parts
// once for all points, each direction's factor once per distinct coordinate
// at every quadrature time (the shapes of the series kept in `factors` from
// one output time to the next), and shares the coordinates, then the points,
// out over the pool.
void pointIntegrals(const DataSet& ds, const DataSetSetup& setup, double t, int j,
                    std::span<const double> xi, std::span<const double> omega,
                    const RunOptions& options, WorkerPool& pool, WellFactors& factors,
                    std::vector<double>& I, std::vector<SeriesWarnings>& warnings) {
    const TransportParams& p = setup.params;
    const EigenData& e = setup.eigen;
    const int count = static_cast<int>(ds.points.size());
    auto each = [&](auto integral) {
        pool.run(count, [&](int index) {
            const std::size_t k = static_cast<std::size_t>(index);
            warnings[k].clear();
            I[k] = integral(k, warnings[k]);
        });
    };
    const double T = t < p.td ? t : p.td;
    if (options.reference) {
        each([&](std::size_t k, SeriesWarnings& w) {
            return pointIntegralDirect(ds.points[k], t, j, p, e, xi, omega, setup.rates, w);
        });
    } else if (p.INSTANT == 0 || T == 0.0) {
        // One evaluation per point, or none: nothing to share.
        each([&](std::size_t k, SeriesWarnings& w) {
            return POINTINT(ds.points[k], t, j, p, e, xi, omega, setup.rates, w);
        });
    } else {
        const PointQuadrature quadrature = pointQuadrature(t, p, e, xi, omega);
        pool.run(static_cast<int>(factors.xs.size()), [&](int index) {
            const std::size_t c = static_cast<std::size_t>(index);
            xFactorsAt(quadrature, factors.xs[c], p, factors.x[c]);
        });
        factors.markUsedTimes();
        // A block of coordinates to an index.
        const std::size_t yBlocks =
            (factors.y.size() + coordinatesPerBlock - 1) / coordinatesPerBlock;
        const std::size_t zBlocks =
            (factors.z.size() + coordinatesPerBlock - 1) / coordinatesPerBlock;
        pool.run(static_cast<int>(yBlocks + zBlocks), [&](int index) {
            const std::size_t c = static_cast<std::size_t>(index);
            const bool isY = c < yBlocks;
            const std::size_t first = (isY ? c : c - yBlocks) * coordinatesPerBlock;
            auto& list = isY ? factors.y : factors.z;
            const std::size_t size = std::min(coordinatesPerBlock, list.size() - first);
            const std::span block = std::span(list).subspan(first, size);
            const std::span used =
                std::span(isY ? factors.yUsed : factors.zUsed).subspan(first, size);
            if (isY) {
                yFactorsAt(quadrature, p, e, used, block);
            } else {
                zFactorsAt(quadrature, p, e, used, block);
            }
        });
        const double q0 = setup.rates.front();
        each([&](std::size_t k, SeriesWarnings& w) {
            return pointIntegralAt(quadrature, factors.x[factors.xOf[k]], factors.y[factors.yOf[k]],
                                   factors.z[factors.zOf[k]], q0, w);
        });
    }
}

} // namespace

double pointConcentration(const ObservationPoint& pt, double t, int j, const DataSet& ds,
                          const DataSetSetup& setup, std::span<const double> xi,
                          std::span<const double> omega, SeriesWarnings& warnings) {
    return concentrationOf(
        POINTINT(pt, t, j, setup.params, setup.eigen, xi, omega, setup.rates, warnings), ds, setup);
}

void MODE1RUN(DeckReader& deck, ListingWriter& listing, int NGL,
              const std::filesystem::path& concentrationPath, const RunOptions& options,
              WorkerPool& pool) {
    const std::optional<DataSet> read = readDataSet(deck, RunKind::observation);
    if (!read) {
        return;
    }
    const DataSet& ds = *read;
    // The workers come up while the quadrature rule and the data set are set up.
    useThreadsForWork(pool, options, observationRunWork(ds, NGL));
    pool.startWorkers(pool.threads() > pool.started()
                          ? makeHeapRoom(setUpHeapBytes(ds, static_cast<std::size_t>(NGL)))
                          : HeapRoom{});
    std::vector<double> xi;
    std::vector<double> omega;
    GLNODES(-1.0, 1.0, NGL, xi, omega);
    listing.banner();
    const DataSetSetup setup = setUpDataSet(ds, listing);

    const std::size_t count = ds.points.size();
    std::vector<double> C(count, 0.0);
    std::vector<SeriesWarnings> warnings(count);
    WellFactors factors(ds.points, xi.size());
    // vm1.con is opened once the first output time has proved finite, so
    // that a run stopped there leaves no file behind.
    std::optional<PointConcentrationFile> file;
    const int NOUT = (ds.KEND - ds.KBEGIN + ds.KINT) / ds.KINT;
    int j = ds.KBEGIN;
    double t = 0.0;
    for (int out = 1; out <= NOUT; ++out, j += ds.KINT) {
        t = static_cast<double>(j - 1) * ds.dt;
        // Lines and warnings follow in the order of the points.
        pointIntegrals(ds, setup, t, j, xi, omega, options, pool, factors, C, warnings);
        for (double& c : C) {
            c = concentrationOf(c, ds, setup);
        }
        if (const std::size_t k = firstNonFinite(C); k < count) {
            refuseNonFinite(ds, "point " + pointPlace(k, ds.points[k]), j, C[k]);
        }
        if (!file) {
            file.emplace(concentrationPath);
        }
        for (std::size_t k = 0; k < count; ++k) {
            listing.warnings(warnings[k]);
            listing.pointLine(t, ds.points[k], C[k]);
        }
        if (j != ds.KBEGIN && ds.NRATE == 0) {
            file->writeBlock(t, ds.points, C);
        }
    }
    if (!file) {
        file.emplace(concentrationPath);
    }
    file->close();
    // The steady-state tolerance is only echoed: every run says it ran to
    // its last output time.
    listing.notice();
    listing.distributionHeading(ds.CASE, t);
}

} // namespace velmor
