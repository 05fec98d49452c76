#include "frontend/app/zoom_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace wysk {
namespace {

// The 850 x 1100 page in an 800 x 600 client area with 16-pixel scroll bars:
// at factor 1 the page needs both bars, which leave 784 x 584.
ZoomState pageInWindow() {
    ZoomState zoom;
    zoom.setZoomExtent({850, 1100});
    zoom.setClientArea({800, 600}, {16, 16});
    return zoom;
}

struct ZoomCase {
    const char* name;
    std::function<bool(ZoomState&)> operation;
    float factor;
    Size deviceSize;
    Point scroll;
};

class ZoomOperation : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomOperation, SetsFactorPageAndScrollPosition) {
    const ZoomCase& c = GetParam();
    ZoomState zoom = pageInWindow();
    ASSERT_TRUE(c.operation(zoom));
    EXPECT_FLOAT_EQ(zoom.zoomFactor(), c.factor);
    EXPECT_EQ(zoom.totalDeviceSize(), c.deviceSize);
    EXPECT_EQ(zoom.scrollPosition(), c.scroll);
    EXPECT_EQ(zoom.totalSize(), (Size{850, 1100})) << "the logical page never changes";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomOperation,
    ::testing::Values(
        // 1062 x 1375 pixels; the point (531, 688 on the page) is scrolled
        // to the middle of the 784 x 584 client area.
        ZoomCase{"ClickZoomsInAboutThePoint",
                 [](ZoomState& z) {
                     return z.zoomAtPoint(Point{425, 550}, 1.25f);
                 },
                 1.25f,
                 {1062, 1375},
                 {139, 396}},
        // Without a point the logical point at the client centre (392, 292)
        // stays there.
        ZoomCase{"ZoomWithoutPointKeepsTheClientCentre",
                 [](ZoomState& z) { return z.zoomAtPoint(std::nullopt, 1.25f); },
                 1.25f,
                 {1062, 1375},
                 {98, 73}},
        // 680 x 880 needs only the vertical bar (client 784 x 600); y is
        // scrolled to centre 440, x is centred and does not scroll.
        ZoomCase{"ZoomOutClickDividesAndCentres",
                 [](ZoomState& z) {
                     return z.unzoomAtPoint(Point{425, 550}, 1.25f);
                 },
                 0.8f,
                 {680, 880},
                 {0, 140}},
        // 5 x 8 device pixels, corners given in reverse: a click on (402, 504).
        ZoomCase{"BoxUnderTenPixelsIsAClickOnItsCentre",
                 [](ZoomState& z) {
                     return z.zoomToBox({405, 508, 400, 500});
                 },
                 1.25f,
                 {1062, 1375},
                 {110, 338}},
        // 200 x 200 units: factor min(785, 585) / 200, centred on (200, 300).
        ZoomCase{"BoxFillsTheClientArea",
                 [](ZoomState& z) {
                     return z.zoomToBox({100, 200, 300, 400});
                 },
                 585.0f / 200.0f,
                 {2486, 3217},
                 {193, 585}},
        // A box flat in y is fitted by its width alone: 785 / 40.
        ZoomCase{"FlatBoxIsFittedByItsWidth",
                 [](ZoomState& z) {
                     return z.zoomToBox({0, 0, 40, 0});
                 },
                 785.0f / 40.0f,
                 {16681, 21587},
                 {0, 0}},
        // The whole 800 x 600 area, page proportions kept: 463 x 600.
        ZoomCase{"FitToWindowUsesTheAreaWithoutBars",
                 [](ZoomState& z) {
                     z.zoomAtPoint(Point{425, 550}, 4.0f);
                     return z.fitToWindow();
                 },
                 463.0f / 850.0f,
                 {463, 600},
                 {0, 0}}),
    [](const ::testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.name); });

TEST(ZoomState, ZoomedPointSitsAtTheClientCentre) {
    for (const float factor : {1.25f, 2.0f, 7.5f}) {
        ZoomState zoom = pageInWindow();
        ASSERT_TRUE(zoom.zoomAtPoint(Point{500, 700}, factor));
        EXPECT_EQ(zoom.logicalToDevice({500, 700}), (Point{392, 292})) << factor;
        EXPECT_EQ(zoom.deviceToLogical({392, 292}), (Point{500, 700})) << factor;
    }
}

TEST(ZoomState, PageSmallerThanTheWindowIsCentredUnlessTheFlagIsOff) {
    ZoomState zoom = pageInWindow();
    ASSERT_TRUE(zoom.fitToWindow()); // 463 x 600 in 800 x 600, no bars
    EXPECT_FALSE(zoom.horizontalBarShown());
    EXPECT_FALSE(zoom.verticalBarShown());
    EXPECT_EQ(zoom.viewportOrigin(), (Point{168, 0}));
    EXPECT_EQ(zoom.logicalToDevice({850, 1100}), (Point{631, 600}));
    EXPECT_EQ(zoom.deviceToLogical({168, 0}), (Point{0, 0}));
    zoom.setCentered(false);
    EXPECT_EQ(zoom.viewportOrigin(), (Point{0, 0}));
}

TEST(ZoomState, ScrollBarsAndStepsFollowThePage) {
    ZoomState zoom = pageInWindow();
    EXPECT_EQ(zoom.clientSize(), (Size{784, 584}));
    EXPECT_EQ(zoom.scrollRange(), (Size{66, 516}));
    zoom.setScrollPosition({500, -3});
    EXPECT_EQ(zoom.scrollPosition(), (Point{66, 0})) << "clamped to the range";
    EXPECT_EQ(zoom.viewportOrigin(), (Point{-66, 0}));
    ASSERT_TRUE(zoom.zoomAtPoint(Point{425, 550}, 1.25f));
    EXPECT_EQ(zoom.pageStep(), (Size{106, 137}));
    EXPECT_EQ(zoom.lineStep(), (Size{10, 13}));
    // A page as wide as the area fits until the vertical bar narrows it.
    ZoomState narrow;
    narrow.setZoomExtent({790, 2000});
    narrow.setClientArea({800, 600}, {16, 16});
    EXPECT_TRUE(narrow.verticalBarShown());
    EXPECT_TRUE(narrow.horizontalBarShown());
    EXPECT_EQ(narrow.clientSize(), (Size{784, 584}));
}

TEST(ZoomState, NewExtentReturnsToFactorOne) {
    ZoomState zoom = pageInWindow();
    ASSERT_TRUE(zoom.zoomToBox({100, 200, 300, 400}));
    zoom.setZoomExtent({850, 1100});
    EXPECT_FLOAT_EQ(zoom.zoomFactor(), 1.0f);
    EXPECT_EQ(zoom.totalDeviceSize(), (Size{850, 1100}));
    EXPECT_EQ(zoom.baseDeviceSize(), (Size{850, 1100}));
    EXPECT_EQ(zoom.scrollPosition(), (Point{66, 516})) << "kept as far as the page allows";
}

struct BoundCase {
    const char* name;
    bool zoomIn;
    int acceptedSteps; // steps of 1.25 from factor 1 before the bound
};

class ZoomBound : public ::testing::TestWithParam<BoundCase> {};

// Zooming in stops before a side exceeds 2^24 pixels (1100 * 1.25^43 is
// 16.1 million, one more step 20.2 million); zooming out before a side falls
// under 10 pixels (850 * 0.8^19 is 12.2, one more step 9.8).
TEST_P(ZoomBound, StepsStopAtTheBoundAndKeepTheFactor) {
    const BoundCase& c = GetParam();
    ZoomState zoom = pageInWindow();
    const auto step = [&] {
        return c.zoomIn ? zoom.zoomAtPoint(std::nullopt, ZoomState::kClickFactor)
                        : zoom.unzoomAtPoint(std::nullopt, ZoomState::kClickFactor);
    };
    for (int i = 0; i < c.acceptedSteps; ++i) {
        ASSERT_TRUE(step()) << "step " << i + 1;
    }
    const float factor = zoom.zoomFactor();
    const Size size = zoom.totalDeviceSize();
    const Point scroll = zoom.scrollPosition();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(step());
    }
    EXPECT_EQ(zoom.zoomFactor(), factor);
    EXPECT_EQ(zoom.totalDeviceSize(), size);
    EXPECT_EQ(zoom.scrollPosition(), scroll);
    // The other direction still works.
    EXPECT_TRUE(c.zoomIn ? zoom.unzoomAtPoint(std::nullopt, ZoomState::kClickFactor)
                         : zoom.zoomAtPoint(std::nullopt, ZoomState::kClickFactor));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoomBound,
                         ::testing::Values(BoundCase{"ZoomIn", true, 43},
                                           BoundCase{"ZoomOut", false, 19}),
                         [](const ::testing::TestParamInfo<BoundCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ZoomState, FitIntoAWindowTooSmallIsRefused) {
    ZoomState zoom = pageInWindow();
    zoom.setClientArea({12, 9}, {16, 16});
    EXPECT_FALSE(zoom.fitToWindow());
    EXPECT_FLOAT_EQ(zoom.zoomFactor(), 1.0f);
    EXPECT_EQ(zoom.totalDeviceSize(), (Size{850, 1100}));
}

struct AspectCase {
    const char* name;
    Size size;
    Size fitted;
    Size remainder;
};

class FitAspect : public ::testing::TestWithParam<AspectCase> {};

TEST_P(FitAspect, ShrinksToThePageProportionsAndPushesToTheEdge) {
    const AspectCase& c = GetParam();
    Size size = c.size;
    EXPECT_EQ(fitAspect({850, 1100}, size), c.remainder);
    EXPECT_EQ(size, c.fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitAspect,
    ::testing::Values(
        // Landscape paper: the full height, pushed to the right edge.
        AspectCase{"LandscapePushesRight", {3300, 2550}, {1970, 2550}, {1330, 0}},
        // Tall paper: the full width, pushed to the bottom edge.
        AspectCase{"TallPushesDown", {850, 2000}, {850, 1100}, {0, 900}},
        AspectCase{"SameProportionsUnchanged", {1700, 2200}, {1700, 2200}, {0, 0}}),
    [](const ::testing::TestParamInfo<AspectCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace wysk
