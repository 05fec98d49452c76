// Values that leave the solution without meaning are refused with their
// place in the deck; a result that still leaves the range of 8-byte reals
// stops the run at the node or point where it appears. Either way the exit
// status is 1 and no concentrations are written.
#include "solver_process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace velmor::testing {
namespace {

struct Case {
    const char* name;
    int mode;
    std::function<void(DataSetSpec&)> change;
    const char* message;
};

TEST(MeaninglessValues, AreRefusedOrStopTheRunWithTheirPlace) {
    // Deck lines: 1 mode, 2 title, 3 integers, 4 geometry, 5 aquifer,
    // 6 transport, then the lists or the points.
    const Case cases[] = {
        {"negative longitudinal dispersivity", 0, [](DataSetSpec& s) { s.aL = -10.0; },
         "vm1.dat line 5, columns 31-40: the longitudinal dispersivity aL must not be negative "
         "(read -10)"},
        {"negative vertical dispersivity in a point run", 1, [](DataSetSpec& s) { s.aV = -0.1; },
         "vm1.dat line 5, columns 51-60: the vertical dispersivity aV must not be negative (read "
         "-0.1)"},
        {"negative molecular diffusion", 0, [](DataSetSpec& s) { s.Dmn = -1.0; },
         "vm1.dat line 6, columns 1-10: the molecular diffusion Dmn must not be negative (read "
         "-1)"},
        {"negative conductivity", 0, [](DataSetSpec& s) { s.K = -10.0; },
         "vm1.dat line 5, columns 11-30: the velocity u = K*J/(n*R) must not be negative (read "
         "-0.33333333333333337); the flow runs along +x"},
        {"zero velocity without diffusion", 0, [](DataSetSpec& s) { s.J = 0.0; },
         "vm1.dat line 5, columns 31-40: the longitudinal dispersion coefficient Dx = aL*u + "
         "Dmn/(n*R) is zero"},
        {"negative porosity", 0, [](DataSetSpec& s) { s.n = -0.3; },
         "vm1.dat line 5, columns 1-10: the porosity n must be positive (read -0.3)"},
        {"negative retardation factor", 1,
         [](DataSetSpec& s) {
             s.n = 0.5;
             s.rhob = 1.0;
             s.Kd = -1.0;
         },
         "vm1.dat line 5, columns 61-70: the retardation factor R = 1 + rhob*Kd/n must be "
         "positive (read -1)"},
        {"release rate beyond the range of the results", 0, [](DataSetSpec& s) { s.Q = 1.0e308; },
         "data set at vm1.dat line 2, node (1, 1, 1) at time step 3: the concentration is not a "
         "finite number (inf)"},
        {"release rate beyond the range at a point", 1,
         [](DataSetSpec& s) {
             s.CASE = 3;
             s.Q = -1.0e308;
         },
         "data set at vm1.dat line 2, point 2 (20, -1.5, 0) at time step 3: the concentration "
         "is not a finite number (-inf)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataSetSpec s;
        // The first point lies where the plume has not yet arrived (its
        // value underflows to zero), the second inside it.
        s.points = {{5000.0, 0.0, 0.0}, {20.0, -1.5, 0.0}};
        c.change(s);
        for (const char* reference : {"0", "1"}) {
            const SolverResult r =
                runSolverOn(deckText(c.mode, {s}), {{"VELMORW_REFERENCE", reference}});
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.errors, std::string("velmorw: ") + c.message + "\n");
            EXPECT_FALSE(r.concentrations);
        }
    }
}

// With no flow the solution is pure diffusion: Dmn alone forms the
// dispersion coefficients, and the plume spreads alike up and down x.
TEST(MeaninglessValues, ZeroVelocityWithDiffusionIsComputed) {
    DataSetSpec s;
    s.K = 0.0;
    s.Dmn = 0.3;
    s.x = {-10.0, 0.0, 10.0};
    const SolverResult r = runSolverOn(deckText(0, {s}));
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_TRUE(r.concentrations);
    const std::vector<std::string> lines = splitLines(*r.concentrations);
    ASSERT_EQ(lines.size(), 9U);
    // Records (i - 1)*NY + j: x = -10 and x = 10 mirror each other about the
    // source at x = 0, and the source column holds the most.
    for (std::size_t j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        const double upstream = fieldValue(lines[j]);
        const double source = fieldValue(lines[3 + j]);
        const double downstream = fieldValue(lines[6 + j]);
        EXPECT_TRUE(std::isfinite(source));
        EXPECT_GT(upstream, 0.0);
        EXPECT_EQ(upstream, downstream);
        EXPECT_GT(source, downstream);
    }
}

} // namespace
} // namespace velmor::testing
