// Where a bounded aquifer lies: the warnings for a source or a grid that
// reach outside the strip 0..W or the layer 0..H, and none where everything
// lies inside or the aquifer is unbounded.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/model/bounded_aquifer.h"
#include "frontend/model/project_state.h"

namespace wysk {
namespace {

// A bounded aquifer 100 wide and 20 deep holding the source and the grid.
ProjectState inside() {
    // The extents touch both ends of the strip and the layer exactly, so a case needs to change
    // only the value it is about, and the unchanged state proves that a boundary counts as inside.
    ProjectState s;
    s.widthFinite = 1;
    s.depthFinite = 1;
    s.aquiferWidth = 100.0f;
    s.aquiferDepth = 20.0f;
    s.sourceYBegin = 0.0f;
    s.sourceYEnd = 100.0f;
    s.sourceZBegin = 0.0f;
    s.sourceZEnd = 20.0f;
    s.yMin = 0.0f;
    s.yMax = 100.0f;
    // The map's depth sits on the bottom of the layer; 20.25 in a case below is already outside.
    s.zValue = 20.0f;
    return s;
}

// Shared by the cases that use the source from -12.5 to 12.5 and by the start-up project, whose
// source has the same extent.
const char* const kSourceY = "The source reaches from y = -12.5 to 12.5, outside the aquifer's "
                             "width 0..100: the part outside folds back into the strip, and "
                             "nodes outside it show the strip's periodic continuation.";

TEST(BoundedAquifer, WarnsForEachExtentOutsideTheStripOrTheLayer) {
    // Each case changes a fresh inside() and lists the complete warnings in order. For the finite
    // width of 0 a single line is expected, although source and grid still span 0..100: the empty
    // strip is reported in place of the extents outside it.
    const struct {
        const char* name;
        std::function<void(ProjectState&)> change;
        std::vector<std::string> lines;
    } cases[] = {
        {"everything on the boundaries", [](ProjectState&) {}, {}},
        {"start-up source, finite width",
         [](ProjectState& s) {
             // Only the beginning lies outside, at -12.5 < 0, while 12.5 is within 0..100. One end
             // outside is enough, and the message still gives both.
             s.sourceYBegin = -12.5f;
             s.sourceYEnd = 12.5f;
         },
         {kSourceY}},
        {"source beyond the far wall",
         [](ProjectState& s) { s.sourceYEnd = 100.5f; },
         {"The source reaches from y = 0 to 100.5, outside the aquifer's width 0..100: the part "
          "outside folds back into the strip, and nodes outside it show the strip's periodic "
          "continuation."}},
        {"point source outside, given end first",
         [](ProjectState& s) {
             // Equal ends make the source a point, so the text says "lies at y = 120" and not
             // "reaches from ... to".
             s.sourceYBegin = 120.0f;
             s.sourceYEnd = 120.0f;
         },
         {"The source lies at y = 120, outside the aquifer's width 0..100: the part outside "
          "folds back into the strip, and nodes outside it show the strip's periodic "
          "continuation."}},
        {"grid window below the near wall",
         [](ProjectState& s) { s.yMin = -50.0f; },
         {"The grid reaches from y = -50 to 100, outside the aquifer's width 0..100: nodes "
          "outside the strip show its periodic continuation, not concentrations in the "
          "aquifer."}},
        {"source deeper than the layer",
         [](ProjectState& s) { s.sourceZEnd = 25.0f; },
         {"The source reaches from z = 0 to 25, outside the aquifer's depth 0..20: the part "
          "outside folds back into the layer, and depths outside it show the layer's periodic "
          "continuation."}},
        {"source above the surface",
         [](ProjectState& s) { s.sourceZBegin = -1.0f; },
         {"The source reaches from z = -1 to 20, outside the aquifer's depth 0..20: the part "
          "outside folds back into the layer, and depths outside it show the layer's periodic "
          "continuation."}},
        {"map below the layer",
         [](ProjectState& s) { s.zValue = 20.25f; },
         {"The grid's depth z = 20.25 lies outside the aquifer's depth 0..20: the map shows the "
          "layer's periodic continuation, not concentrations in the aquifer."}},
        {"width and depth both, in that order",
         [](ProjectState& s) {
             s.sourceYBegin = -12.5f;
             s.sourceYEnd = 12.5f;
             // The source's depth stays at 0..20, so this adds only the grid's line. It must
             // follow the width's line, as the lists are compared in order.
             s.zValue = -2.0f;
         },
         {kSourceY, "The grid's depth z = -2 lies outside the aquifer's depth 0..20: the map "
                    "shows the layer's periodic continuation, not concentrations in the "
                    "aquifer."}},
        {"finite width of 0",
         [](ProjectState& s) { s.aquiferWidth = 0.0f; },
         {"The aquifer's width is 0 while the width is finite: the strip 0..W is empty; enter a "
          "width above 0 or choose an infinite width."}},
        {"infinite aquifer",
         [](ProjectState& s) {
             // With both flags off, values that would each draw a warning in a finite aquifer must
             // pass in silence, the width of 0 among them.
             s.widthFinite = 0;
             s.depthFinite = 0;
             s.sourceYBegin = -12.5f;
             s.zValue = -5.0f;
             s.aquiferWidth = 0.0f;
         },
         {}},
        {"finite depth only: the width is not looked at",
         [](ProjectState& s) {
             s.widthFinite = 0;
             // The same yMin draws a warning in the grid window case above; here the width is
             // infinite and the depth, still finite, holds everything.
             s.yMin = -50.0f;
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case so that one change cannot leak into the next.
        ProjectState s = inside();
        c.change(s);
        // Comparing the whole list catches a surplus warning as well as a missing or altered one.
        EXPECT_EQ(boundedAquiferWarnings(s), c.lines);
    }
}

TEST(BoundedAquifer, TheStartUpProjectWithAFiniteWidthIsWarnedAbout) {
    ProjectState s;
    // The start-up state gives no warning by itself; the two lines below appear only once the
    // width becomes finite.
    EXPECT_TRUE(boundedAquiferWarnings(s).empty());
    s.widthFinite = 1;
    s.aquiferWidth = 100.0f;
    const std::vector<std::string> lines = boundedAquiferWarnings(s);
    // An assertion, since the lines below index into the list and must not run on a shorter one.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], kSourceY);
    // The first 33 characters end just before the window's far end, so the test does not depend on
    // the start-up value of yMax.
    EXPECT_EQ(lines[1].substr(0, 33), "The grid reaches from y = -50 to ");
}

TEST(BoundedAquifer, StripLinesNameTheBoundaries) {
    EXPECT_EQ(widthStripLine(100.0f), "The aquifer lies between y = 0 and y = 100.");
    // A width with a fraction keeps it, while 100.0f above prints without decimals.
    EXPECT_EQ(widthStripLine(62.5f), "The aquifer lies between y = 0 and y = 62.5.");
    EXPECT_EQ(depthStripLine(20.0f),
              "The aquifer lies between z = 0 at the surface and z = 20 below it.");
}

} // namespace
} // namespace wysk
