#include "frontend/model/domenico_robins.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "frontend/model/project_state.h"

namespace wysk {
namespace {

std::string fixed3(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

TEST(DrErfc, MatchesTheErrorFunctionWithinTheApproximationError) {
    const float arguments[] = {-2.5f, -1.0f, -0.3f, 0.0f, 0.1f, 0.5f, 1.0f, 2.0f, 2.99f};
    for (const float u : arguments) {
        EXPECT_NEAR(drErfc(u), std::erfc(static_cast<double>(u)), 3e-7) << u;
        EXPECT_DOUBLE_EQ(drErf(u), 1.0 - drErfc(u)) << u;
    }
    EXPECT_NEAR(drErfc(1.0f), 0.1572990, 5e-8);
    EXPECT_DOUBLE_EQ(drErfc(0.0f), 1.0);
}

TEST(DrErfc, ClampsAtThreeAndMapsNotANumberToTwo) {
    const struct {
        float u;
        double expected;
    } cases[] = {{-3.0f, 2.0}, {-40.0f, 2.0},    {3.0f, 0.0},    {1e30f, 0.0},
                 {NAN, 2.0},   {-INFINITY, 2.0}, {INFINITY, 0.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(drErfc(c.u), c.expected) << c.u;
    }
}

TEST(DrConcentration, ReproducesTheStartUpWells) {
    // The start-up measured concentrations are this plume sampled along the
    // centre line at x = 75 k and written down with three decimals.
    const char* expected[] = {"9987.064", "9737.164", "9203.199", "8565.839", "7933.059",
                              "7335.404", "5126.769", "357.584",  "0.347",    "0.000",
                              "0.000",    "0.000",    "0.000",    "0.000"};
    ProjectState s;
    for (int k = 1; k <= 14; ++k) {
        const float c = drConcentration(s, 75.0f * static_cast<float>(k), 0.0f, 0.0f);
        EXPECT_EQ(fixed3(c), expected[k - 1]) << "x = " << 75 * k;
        EXPECT_EQ(fixed3(c), fixed3(s.measuredC[static_cast<std::size_t>(k - 1)]))
            << "x = " << 75 * k;
    }
}

TEST(DrConcentration, PointValuesOfTheStartUpPlume) {
    const struct {
        float x, y, z;
        float expected;
        float tolerance;
    } cases[] = {
        {18.75f, 0.0f, 0.0f, 10000.0f, 0.0f}, // every factor clamps: C0 exactly
        {375.0f, 10.0f, 0.0f, 5675.60f, 0.005f}, {562.5f, 0.0f, 0.0f, 2139.04f, 0.005f},
        {750.0f, 0.0f, 0.0f, 0.0f, 0.0f},        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {-10.0f, 5.0f, 0.0f, 0.0f, 0.0f},        {1e-31f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        ProjectState s;
        EXPECT_NEAR(drConcentration(s, c.x, c.y, c.z), c.expected, c.tolerance)
            << c.x << ", " << c.y << ", " << c.z;
    }
}

TEST(DrConcentration, SourceHeightCountsOnBothSidesOfTheDepth) {
    // z = Z lies at the edge of a source reaching from -Z to Z around the
    // evaluation depth, so half the vertical factor is lost close to the
    // source; z = 0.2 Z stays well inside it.
    ProjectState s;
    const float centre = drConcentration(s, 18.75f, 0.0f, 0.0f);
    EXPECT_NEAR(drConcentration(s, 18.75f, 0.0f, 5.0f), centre / 2.0f, 1.0f);
    EXPECT_EQ(drConcentration(s, 18.75f, 0.0f, 1.0f), centre);
}

// The published Domenico solution in double precision with the library's
// error function: C0/8 exp(x/(2 ax) (1 - r)) erfc((x - v' t r)/(2 sqrt(ax v' t)))
// [erf((y + Y/2)/(2 sqrt(ay x))) - erf((y - Y/2)/(2 sqrt(ay x)))]
// [erf((z + Z)/(2 sqrt(az x))) - erf((z - Z)/(2 sqrt(az x)))],
// v' = v/Rf, r = sqrt(1 + 4 lambda ax/v').
double domenico(const ProjectState& s, double x, double y, double z) {
    const double ax = s.dispersivityX;
    const double ay = s.dispersivityY;
    const double az = s.dispersivityZ;
    const double t = s.simulationTime;
    const double v = static_cast<double>(s.drVelocity) / s.drRetardation;
    const double r = std::sqrt(1.0 + 4.0 * s.drDecay * ax / v);
    const double front = std::erfc((x - v * t * r) / (2.0 * std::sqrt(ax * v * t)));
    const double halfY = s.drSourceWidth / 2.0;
    const double across = std::erf((y + halfY) / (2.0 * std::sqrt(ay * x))) -
                          std::erf((y - halfY) / (2.0 * std::sqrt(ay * x)));
    const double height = s.drSourceHeight;
    const double depth = std::erf((z + height) / (2.0 * std::sqrt(az * x))) -
                         std::erf((z - height) / (2.0 * std::sqrt(az * x)));
    return s.drC0 / 8.0 * std::exp(x / (2.0 * ax) * (1.0 - r)) * front * across * depth;
}

TEST(DrConcentration, DecayAgreesWithThePublishedSolution) {
    // The approximate erfc and its clamp at 3 differ from the library's by
    // at most 2.3e-5 per factor, a few parts in 1e5 of C0 in the product.
    const struct {
        float decay, x, y;
    } cases[] = {
        {0.0f, 375.0f, 10.0f},   {1e-4f, 300.0f, 0.0f},   {1e-4f, 450.0f, -8.0f},
        {5e-4f, 100.0f, 0.0f},   {5e-4f, 200.0f, -12.5f}, {0.001f, 375.0f, 0.0f},
        {0.001f, 150.0f, 20.0f}, {0.002f, 50.0f, 5.0f},   {0.005f, 5.0f, 0.0f},
    };
    for (const auto& c : cases) {
        ProjectState s;
        s.drDecay = c.decay;
        EXPECT_NEAR(drConcentration(s, c.x, c.y, 0.0f), domenico(s, c.x, c.y, 0.0), 0.4)
            << "lambda " << c.decay << " at (" << c.x << ", " << c.y << ")";
    }
    ProjectState s;
    s.drDecay = 0.001f;
    // r = sqrt(1.04) = 1.0198 enters the exponent and the front only.
    EXPECT_NEAR(drConcentration(s, 375.0f, 0.0f, 0.0f), 197.389 / std::sqrt(1.04), 0.001);
}

TEST(DrConcentration, NeverExceedsTheSourceConcentration) {
    struct Aquifer {
        const char* what;
        float velocity, dispersivityX, decay, retardation;
    };
    const Aquifer aquifers[] = {
        {"start-up plume", 0.1f, 1.0f, 0.0f, 1.0f},
        {"TCE site with decay", 0.16f, 10.0f, 0.005f, 1.0f},
        {"slow decay", 0.16f, 10.0f, 5e-4f, 1.0f},
        {"sorbed and decaying", 0.16f, 10.0f, 0.005f, 1.435f},
        {"fast decay, short dispersivity", 0.5f, 0.5f, 0.05f, 1.0f},
    };
    for (const Aquifer& a : aquifers) {
        ProjectState s;
        s.drVelocity = a.velocity;
        s.dispersivityX = a.dispersivityX;
        s.drDecay = a.decay;
        s.drRetardation = a.retardation;
        drEvaluateGrid(s);
        const float highest = *std::max_element(s.gridC.begin() + 1, s.gridC.end());
        EXPECT_LE(highest, s.drC0) << a.what;
        EXPECT_GT(highest, 0.0f) << a.what;
    }
}

TEST(DrConcentration, RaisesRetardationBelowOne) {
    ProjectState s;
    s.drRetardation = 0.5f;
    const float raised = drConcentration(s, 300.0f, 0.0f, 0.0f);
    EXPECT_EQ(s.drRetardation, 1.0f);
    ProjectState plain;
    EXPECT_EQ(raised, drConcentration(plain, 300.0f, 0.0f, 0.0f));

    // Below x = 1e-30 nothing is evaluated, so nothing is raised either.
    ProjectState atSource;
    atSource.drRetardation = 0.5f;
    drConcentration(atSource, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(atSource.drRetardation, 0.5f);
}

TEST(DrConcentration, RetardationSlowsThePlume) {
    ProjectState s;
    s.drRetardation = 2.0f;
    // Half the velocity: the front sits near x = 273.75 instead of 547.5.
    EXPECT_LT(drConcentration(s, 450.0f, 0.0f, 0.0f), 100.0f);
    EXPECT_GT(drConcentration(s, 150.0f, 0.0f, 0.0f), 9000.0f);
}

TEST(DrConcentration, SymmetricAcrossThePlumeAxis) {
    ProjectState s;
    const float xs[] = {100.0f, 375.0f, 500.0f};
    const float ys[] = {2.5f, 10.0f, 30.0f};
    for (const float x : xs) {
        for (const float y : ys) {
            EXPECT_EQ(drConcentration(s, x, y, 0.0f), drConcentration(s, x, -y, 0.0f));
        }
    }
}

TEST(DrEvaluateGrid, FillsNodesInXMajorOrder) {
    // Three columns x = 0, 375, 750 and two rows y = -10, 10.
    ProjectState s;
    s.nx = 3;
    s.ny = 2;
    s.yMin = -10.0f;
    s.yMax = 10.0f;
    s.gridC.assign(2, -1.0f);
    drEvaluateGrid(s);
    ASSERT_EQ(s.gridC.size(), 7u);
    ProjectState reference;
    const float atMiddle = drConcentration(reference, 375.0f, 10.0f, 0.0f);
    EXPECT_NEAR(atMiddle, 5675.60f, 0.005f);
    const float expected[] = {0.0f, 0.0f, atMiddle, atMiddle, 0.0f, 0.0f};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(s.gridC[k + 1], expected[k]) << "entry " << k + 1;
    }
    EXPECT_EQ(s.gridX[2], 375.0f);
    EXPECT_EQ(s.gridY[2], 10.0f);
}

TEST(DrEvaluateGrid, StartUpGridMatchesPointEvaluation) {
    ProjectState s;
    drEvaluateGrid(s);
    ASSERT_EQ(s.gridDx, 18.75f);
    ASSERT_EQ(s.gridDy, 2.5f);
    ProjectState reference;
    for (int i = 1; i <= 41; ++i) {
        for (int j = 1; j <= 41; ++j) {
            const float x = static_cast<float>(i - 1) * 18.75f;
            const float y = -50.0f + static_cast<float>(j - 1) * 2.5f;
            ASSERT_EQ(s.gridC[nodeIndex(i, j, 41)], drConcentration(reference, x, y, 0.0f))
                << i << "," << j;
        }
    }
    // The first column lies at x = 0, the source plane.
    for (int j = 1; j <= 41; ++j) {
        EXPECT_EQ(s.gridC[nodeIndex(1, j, 41)], 0.0f) << j;
    }
    EXPECT_EQ(s.gridC[nodeIndex(2, 21, 41)], 10000.0f);
}

TEST(DrEvaluateGrid, EvaluatesOnThePlaneOfZValue) {
    ProjectState deep;
    deep.zValue = 8.0f;
    drEvaluateGrid(deep);
    ProjectState reference;
    EXPECT_EQ(deep.gridC[nodeIndex(5, 21, 41)], drConcentration(reference, 75.0f, 0.0f, 8.0f));
    EXPECT_LT(deep.gridC[nodeIndex(5, 21, 41)], 9987.0f);
}

TEST(DrEvaluatePoints, StartUpWellsAgreeToTheirThreeDecimals) {
    // The wells hold the model values rounded to three decimals, so the
    // statistics vanish to the precision the report prints.
    ProjectState s;
    drEvaluatePoints(s);
    for (std::size_t k = 0; k < 14; ++k) {
        EXPECT_EQ(fixed3(s.calculatedC[k]), fixed3(s.measuredC[k])) << k;
    }
    EXPECT_LT(std::fabs(s.meanError), 5e-4f);
    EXPECT_LT(s.meanAbsError, 5e-4f);
    EXPECT_LT(s.rmsError, 5e-4f);
    EXPECT_GE(s.meanAbsError, std::fabs(s.meanError));
}

TEST(DrEvaluatePoints, EachPointUsesItsOwnDepth) {
    ProjectState s;
    s.zValue = 100.0f; // must not matter for the wells
    s.measuredCount = 2;
    s.resizeMeasured();
    s.measuredX = {75.0f, 75.0f};
    s.measuredY = {0.0f, 0.0f};
    s.measuredZ = {0.0f, 8.0f};
    s.measuredC = {10000.0f, 0.0f};
    drEvaluatePoints(s);
    ProjectState reference;
    const float shallow = drConcentration(reference, 75.0f, 0.0f, 0.0f);
    const float deep = drConcentration(reference, 75.0f, 0.0f, 8.0f);
    EXPECT_EQ(s.calculatedC[0], shallow);
    EXPECT_EQ(s.calculatedC[1], deep);
    const float d0 = 10000.0f - shallow;
    const float d1 = 0.0f - deep;
    EXPECT_FLOAT_EQ(s.meanError, (d0 + d1) / 2.0f);
    EXPECT_FLOAT_EQ(s.meanAbsError, (std::fabs(d0) + std::fabs(d1)) / 2.0f);
    EXPECT_FLOAT_EQ(s.rmsError, std::sqrt((d0 * d0 + d1 * d1) / 2.0f));
}

TEST(DrEvaluatePoints, NoPointsGiveZeroStatistics) {
    for (const int count : {0, -3}) {
        ProjectState s;
        s.meanError = s.meanAbsError = s.rmsError = 7.0f;
        s.measuredCount = count;
        drEvaluatePoints(s);
        EXPECT_EQ(s.meanError, 0.0f) << count;
        EXPECT_EQ(s.meanAbsError, 0.0f) << count;
        EXPECT_EQ(s.rmsError, 0.0f) << count;
    }
}

} // namespace
} // namespace wysk
