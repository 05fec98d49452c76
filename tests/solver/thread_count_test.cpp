// The output bytes do not depend on the number of worker threads, nor on
// whether the fast path or the direct evaluation computes them; series
// warnings keep the order of the serial loop.
#include "solver_process.h"

#include <gtest/gtest.h>

#include <thread>

namespace velmor::testing {
namespace {

// A thermal run on a bounded width and depth with heat exchange, too few
// series terms (so that warnings are written) and intermittent output.
DataSetSpec boundedThermal() {
    DataSetSpec s;
    s.CASE = 1;
    s.NX = 13;
    s.NY = 5;
    s.NZ = 3;
    s.NMAX = 4;
    s.KBEGIN = 2;
    s.KEND = 9;
    s.KINT = 3;
    s.INTERMIT = 1;
    s.IWIDTH = 1;
    s.IDEPTH = 1;
    s.ILIST = 1;
    s.W = 40.0;
    s.H = 5.0;
    s.he = 0.01;
    s.x1 = 0.0;
    s.x2 = 5.0;
    s.y1 = 15.0;
    s.y2 = 25.0;
    s.z1 = s.z2 = 1.0;
    s.x.clear();
    for (int i = 0; i < 13; ++i) {
        s.x.push_back(4.0 * i);
    }
    s.y = {0.0, 10.0, 20.0, 30.0, 40.0};
    s.z = {0.0, 1.0, 4.5};
    return s;
}

void expectSameBytesForAnyThreadCount(const std::string& deck) {
    const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const SolverResult serial = runSolverOn(deck, {{"VELMORW_THREADS", "1"}});
    ASSERT_EQ(serial.status, 0) << serial.errors;
    EXPECT_NE(serial.listing.find("WARNING: SERIES"), std::string::npos);
    for (int threads : {2, 4, all}) {
        SCOPED_TRACE(threads);
        const SolverResult r = runSolverOn(deck, {{"VELMORW_THREADS", std::to_string(threads)}});
        EXPECT_EQ(r.listing, serial.listing);
        EXPECT_EQ(r.concentrations, serial.concentrations);
    }
    const SolverResult direct =
        runSolverOn(deck, {{"VELMORW_REFERENCE", "1"}, {"VELMORW_THREADS", "4"}});
    EXPECT_EQ(direct.listing, serial.listing);
    EXPECT_EQ(direct.concentrations, serial.concentrations);
}

TEST(ThreadCount, GridRunBytesAreTheSameForAnyThreadCount) {
    expectSameBytesForAnyThreadCount(deckText(0, {boundedThermal()}));
}

TEST(ThreadCount, ObservationRunBytesAreTheSameForAnyThreadCount) {
    DataSetSpec s = boundedThermal();
    s.NGL = 8;
    s.KBEGIN = 1;
    for (int p = 0; p < 9; ++p) {
        s.points.push_back({3.0 * p, 4.0 * p, 0.5 * p});
    }
    expectSameBytesForAnyThreadCount(deckText(1, {s}));
}

// Wells on common lines across the flow and at common depths share their
// series; each still lists its own warnings.
TEST(ThreadCount, ObservationRunWellsSharingCoordinates) {
    DataSetSpec s = boundedThermal();
    s.NGL = 8;
    s.KBEGIN = 1;
    for (int p = 0; p < 12; ++p) {
        s.points.push_back({3.0 * p, 10.0 * (p % 3), p % 4 == 0 ? 0.0 : 1.5 * (p % 2)});
    }
    expectSameBytesForAnyThreadCount(deckText(1, {s}));
}

} // namespace
} // namespace velmor::testing
