#include <gtest/gtest.h>

#include <cmath>

#include "frontend/model/breakthrough.h"
#include "frontend/model/domenico_robins.h"
#include "frontend/model/observation_wells.h"
#include "frontend/model/project_state.h"
#include "frontend/model/series_times.h"

namespace wysk {
namespace {

TEST(DomenicoRobinsSeries, EqualsTheClosedFormAtEveryTime) {
    ProjectState state;
    const std::vector<ObservationWell> wells = wellsFromProject(state);
    const std::vector<float> times = seriesTimeValues({0.0f, 8000.0f, 33});
    const Breakthrough series = drBreakthrough(state, wells, times);
    ASSERT_EQ(series.wells.size(), 14u);
    EXPECT_EQ(series.solutionKind, kDomenicoRobins);
    for (std::size_t t = 1; t < times.size(); ++t) {
        // The map's evaluation with the simulation time set to the series time.
        ProjectState atTime;
        atTime.simulationTime = times[t];
        for (std::size_t w = 0; w < wells.size(); ++w) {
            EXPECT_EQ(series.wells[w].concentrations[t],
                      drConcentration(atTime, wells[w].x, wells[w].y, wells[w].z))
                << "well " << w << ", time " << times[t];
        }
    }
    // The start-up wells were measured at the simulation time, 5475.
    const Breakthrough atSimulation = drBreakthrough(state, wells, {5475.0f});
    for (std::size_t w = 0; w < wells.size(); ++w) {
        EXPECT_NEAR(atSimulation.wells[w].concentrations[0], state.measuredC[w],
                    1e-3f * (1.0f + state.measuredC[w]))
            << "well " << w;
    }
}

// The Domenico-Robins solution in double precision with the library's error
// function, for a continuous source of width Y and height Z.
double closedForm(const ProjectState& s, double x, double y, double z, double t) {
    const double v = s.drVelocity / s.drRetardation;
    const double ax = s.dispersivityX;
    const double r = std::sqrt(1.0 + 4.0 * s.drDecay * ax / v);
    const double front = std::exp(x / (2.0 * ax) * (1.0 - r)) *
                         std::erfc((x - v * t * r) / (2.0 * std::sqrt(ax * v * t)));
    const double ry = 2.0 * std::sqrt(s.dispersivityY * x);
    const double rz = 2.0 * std::sqrt(s.dispersivityZ * x);
    const double across =
        std::erf((y + s.drSourceWidth / 2.0) / ry) - std::erf((y - s.drSourceWidth / 2.0) / ry);
    const double depth =
        std::erf((z + s.drSourceHeight) / rz) - std::erf((z - s.drSourceHeight) / rz);
    return s.drC0 / 8.0 * front * across * depth;
}

// The series against the formula: the error-function approximation (3e-7)
// and its clamp at 3 (erfc(3) = 2.2e-5) keep the values within 1e-4 of C0.
TEST(DomenicoRobinsSeries, AgreesWithTheClosedFormInDoublePrecision) {
    ProjectState state;
    state.drDecay = 2e-4f;
    state.drRetardation = 1.5f;
    const std::vector<ObservationWell> wells = {
        {"A", 75, 0, 0, {}}, {"B", 300, 6, 1, {}}, {"C", 450, -9, 0, {}}, {"D", 600, 0, 2, {}}};
    const std::vector<float> times = seriesTimeValues({0.0f, 20000.0f, 41});
    const Breakthrough series = drBreakthrough(state, wells, times);
    for (std::size_t t = 1; t < times.size(); ++t) {
        for (std::size_t w = 0; w < wells.size(); ++w) {
            EXPECT_NEAR(series.wells[w].concentrations[t],
                        closedForm(state, wells[w].x, wells[w].y, wells[w].z, times[t]),
                        1e-4 * state.drC0)
                << "well " << wells[w].name << ", time " << times[t];
        }
    }
}

TEST(DomenicoRobinsSeries, NothingHasArrivedAtTimeZero) {
    ProjectState state;
    // A well inside the source, where the closed form is C0 at any time.
    const std::vector<ObservationWell> wells = {{"source", 0.5f, 0.0f, 0.0f, {}}};
    const Breakthrough series = drBreakthrough(state, wells, {0.0f, 1.0f});
    EXPECT_EQ(series.wells[0].concentrations[0], 0.0f);
    EXPECT_GT(series.wells[0].concentrations[1], 0.0f);
}

// On the centreline of a continuous source the concentration never falls
// and levels off at the steady plume's value.
TEST(DomenicoRobinsSeries, CentrelineBreakthroughRisesToItsSteadyValue) {
    const struct {
        float velocity, dispersivityX, decay, retardation, distance;
    } aquifers[] = {
        {0.1f, 1.0f, 0.0f, 1.0f, 150.0f},   {0.1f, 10.0f, 0.0f, 1.0f, 300.0f},
        {1.0f, 5.0f, 0.0f, 3.0f, 500.0f},   {0.05f, 2.0f, 1e-4f, 1.0f, 100.0f},
        {0.5f, 20.0f, 1e-3f, 2.0f, 400.0f}, {0.3f, 0.5f, 0.0f, 1.0f, 50.0f},
    };
    for (const auto& a : aquifers) {
        ProjectState state;
        state.drVelocity = a.velocity;
        state.dispersivityX = a.dispersivityX;
        state.drDecay = a.decay;
        state.drRetardation = a.retardation;
        const float arrival = a.distance * a.retardation / a.velocity;
        const std::vector<float> times = seriesTimeValues({0.0f, 20.0f * arrival, 200});
        const std::vector<ObservationWell> wells = {{"centre", a.distance, 0.0f, 0.0f, {}}};
        const std::vector<float> c = drBreakthrough(state, wells, times).wells[0].concentrations;
        for (std::size_t k = 1; k < c.size(); ++k) {
            ASSERT_GE(c[k], c[k - 1]) << "velocity " << a.velocity << ", time " << times[k];
        }
        const float steady = drConcentrationAt(state, a.distance, 0.0f, 0.0f, 1e3f * arrival);
        EXPECT_GT(c.back(), 0.0f);
        EXPECT_NEAR(c.back(), steady, 1e-4f * steady) << "velocity " << a.velocity;
    }
}

} // namespace
} // namespace wysk
