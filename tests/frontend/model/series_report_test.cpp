/*
 * Checks how concentrations over time at the wells enter the printed report and when they are
 * dropped. The extra section needs both a series and a limit, and it is appended after the text
 * that a project without a series gives. A finished model run empties the series and the limit, so
 * curves of one model cannot be reported with the results of the next.
 */
#include <gtest/gtest.h>

#include "frontend/model/breakthrough.h"
#include "frontend/model/project_state.h"
#include "frontend/model/report.h"
#include "frontend/model/series_report.h"

namespace wysk {
namespace {

Breakthrough threeWells() {
    Breakthrough series;
    series.solutionKind = kVelmor;
    series.times = {0.0f, 2737.5f, 5475.0f};
    // Against a limit of 5 the first well rises from 4 to 6, so the crossing is interpolated
    // halfway: 2737.5 + 0.5 * 2737.5 = 4106.25. The second peaks at 2 and never gets there. The
    // third equals the limit from the start, which counts as reached at 0, and its equal values
    // put the peak at the first time.
    series.wells = {{{"MW-1", 75.0f, 0.0f, 0.0f, {}}, {0.0f, 4.0f, 6.0f}},
                    {{"MW-2", 150.0f, -2.5f, 1.0f, {}}, {0.0f, 1.0f, 2.0f}},
                    {{"Upgradient well", -20.0f, 0.0f, 0.0f, {}}, {5.0f, 5.0f, 5.0f}}};
    return series;
}

TEST(SeriesReport, WithoutALimitTheReportKeepsEveryByte) {
    ProjectState plain;
    ProjectState withSeries;
    withSeries.breakthrough.series = threeWells();
    withSeries.breakthrough.logAxis = true;
    EXPECT_EQ(formatReport(withSeries), formatReport(plain));
    EXPECT_EQ(formatExceedanceSection(withSeries.breakthrough), "");
}

TEST(SeriesReport, WithALimitTheWellsFollowTheFixedSections) {
    ProjectState plain;
    ProjectState s;
    s.breakthrough.series = threeWells();
    s.breakthrough.limit = 5.0f;
    const std::string section =
        "Concentration over time at the wells: VELMOR Solution, 3 times from 0.000 to 5475.000\n"
        "\n"
        "Limit:    5.000e+000\n"
        "\n"
        "Well                        X            Y            Z  First reached          Peak  "
        "Time of peak\n"
        "\n"
        "MW-1                   75.000        0.000        0.000       4106.250    6.000e+000      "
        "5475.000\n"
        "MW-2                  150.000       -2.500        1.000          never    2.000e+000      "
        "5475.000\n"
        "Upgradient well       -20.000        0.000        0.000          0.000    5.000e+000      "
        "   "
        "0.000\n"
        "\n\n";
    EXPECT_EQ(formatExceedanceSection(s.breakthrough), section);
    EXPECT_EQ(formatReport(s), formatReport(plain) + section);
    // A limit without a series adds nothing.
    plain.breakthrough.limit = 5.0f;
    EXPECT_EQ(formatExceedanceSection(plain.breakthrough), "");
}

TEST(SeriesReport, AModelRunClearsTheCurvesOfTheModelBefore) {
    ProjectState s;
    s.breakthrough.series = threeWells();
    s.breakthrough.limit = 1.0f;
    s.displayMode = kDisplaySeries;
    s.finishModelRun(kDomenicoRobins);
    // With the series gone, the display must also leave the curves mode.
    EXPECT_TRUE(s.breakthrough.series.empty());
    EXPECT_FALSE(s.breakthrough.limit.has_value());
    EXPECT_EQ(s.displayMode, kDisplayColorContour);
}

} // namespace
} // namespace wysk
