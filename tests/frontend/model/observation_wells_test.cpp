/*
 * Checks how measured points become observation wells, each with a place and samples in time
 * order. Most tests pass CSV text through parsePointsCsv and hand the points to wellsFromPoints;
 * the last one takes the wells straight from a ProjectState. Faults within one row are refused
 * while parsing, contradictions between rows while grouping.
 */
#include <gtest/gtest.h>

#include "frontend/model/observation_wells.h"
#include "frontend/model/points_csv.h"
#include "frontend/model/project_state.h"
#include "tests/frontend/model/status_assertions.h"

namespace wysk {
namespace {

TEST(ObservationWells, RowsOfOneWellAreGroupedWithTheirSamplesInTimeOrder) {
    // MW-1 has its rows at 3650, 1825 and 5475, split by a row of MW-2, so both grouping and
    // sorting are needed. The file gives concentration before time, a WellSample holds the time
    // first.
    const std::string csv = "well,x,y,z,c,t\n"
                            "MW-1,75,0,0,12.5,3650\n"
                            "MW-2,150,5,0,3,3650\n"
                            "MW-1,75,0,0,2.5,1825\n"
                            "MW-1,75,0,0,30,5475\n";
    const Result<std::vector<MeasuredPoint>> points = parsePointsCsv(csv, "wells.csv");
    ASSERT_TRUE(succeeded(points));
    const Result<std::vector<ObservationWell>> wells = wellsFromPoints(*points);
    ASSERT_TRUE(succeeded(wells));
    ASSERT_EQ(wells->size(), 2u);
    EXPECT_EQ((*wells)[0].name, "MW-1");
    EXPECT_EQ((*wells)[0].samples,
              (std::vector<WellSample>{{1825.0f, 2.5f}, {3650.0f, 12.5f}, {5475.0f, 30.0f}}));
    EXPECT_EQ((*wells)[1].name, "MW-2");
    EXPECT_EQ((*wells)[1].y, 5.0f);
    EXPECT_EQ((*wells)[1].samples.size(), 1u);
}

TEST(ObservationWells, UnnamedRowsAreGroupedByPlaceAndNumbered) {
    // Without a header the fifth column is the sampling time.
    const Result<std::vector<MeasuredPoint>> points =
        parsePointsCsv("75,0,0,1,100\n150,0,0,2,100\n75,0,0,3,200\n", "wells.csv");
    ASSERT_TRUE(succeeded(points));
    const Result<std::vector<ObservationWell>> wells = wellsFromPoints(*points);
    ASSERT_TRUE(succeeded(wells));
    // Rows 1 and 3 share the place (75, 0, 0) and form one well with two samples; numbers follow
    // first appearance.
    ASSERT_EQ(wells->size(), 2u);
    EXPECT_EQ((*wells)[0].name, "Well 1");
    EXPECT_EQ((*wells)[0].samples.size(), 2u);
    EXPECT_EQ((*wells)[1].name, "Well 2");
}

TEST(ObservationWells, WithoutTimesEveryPlaceIsAWellWithoutSamples) {
    const Result<std::vector<MeasuredPoint>> points =
        parsePointsCsv("x,y,z,c\n75,0,0,1\n150,0,0,2\n", "wells.csv");
    ASSERT_TRUE(succeeded(points));
    const Result<std::vector<ObservationWell>> wells = wellsFromPoints(*points);
    ASSERT_TRUE(succeeded(wells));
    ASSERT_EQ(wells->size(), 2u);
    // A sample needs a time, so the concentration alone adds none.
    EXPECT_TRUE((*wells)[0].samples.empty());
}

TEST(ObservationWells, ANamedWellAtTwoPlacesIsRefused) {
    const Result<std::vector<MeasuredPoint>> points =
        parsePointsCsv("well,x,y,z,c,t\nMW-1,75,0,0,1,10\nMW-1,80,0,0,2,20\n", "wells.csv");
    // Each row is valid by itself, so parsing succeeds and only the grouping can see the conflict.
    ASSERT_TRUE(succeeded(points));
    const Result<std::vector<ObservationWell>> wells = wellsFromPoints(*points);
    ASSERT_FALSE(wells.ok());
    EXPECT_EQ(wells.message(), "well \"MW-1\" stands at two places: (75, 0, 0) and (80, 0, 0)");
}

TEST(ObservationWells, ANegativeSamplingTimeIsRefused) {
    const Result<std::vector<MeasuredPoint>> points =
        parsePointsCsv("x,y,z,c,time\n75,0,0,1,-5\n", "wells.csv");
    ASSERT_FALSE(points.ok());
    EXPECT_EQ(points.message(),
              "wells.csv line 2, column 5: time \"-5\" is before the release began (below 0)");
}

TEST(ObservationWells, ProjectPointsAreNumberedWells) {
    const ProjectState state;
    const std::vector<ObservationWell> wells = wellsFromProject(state);
    ASSERT_EQ(wells.size(), 14u);
    // Names count from 1 while the columns count from 0, so index 2 is Well 3.
    EXPECT_EQ(wells[2].name, "Well 3");
    EXPECT_EQ(wells[2].x, state.measuredX[2]);
}

} // namespace
} // namespace wysk
