/*
 * Follows DXF text through parseDxf into a DxfDrawing and through drawDxf onto a RecordingCanvas,
 * whose recorded calls are compared with the expected ones. A drawing holds one flat list of
 * vertices, and each entity refers to a run of it by start and count. The cases pin down which
 * groups count, how coordinates carry over from one entity to the next, and where reading stops.
 * The rest covers line and entity limits, the file names to try, and whole plans compared with a
 * listing of their geometry.
 */
#include "frontend/plot/dxf_drawing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "backdrop_fixtures.h"
#include "file_contents.h"
#include "frontend/model/input_limits.h"
#include "frontend/plot/backdrop_drawing.h"
#include "frontend/plot/recording_canvas.h"

namespace wysk {
namespace {

using velmor_testing::fileContents;

using testing::DxfGroups;
using testing::dxfText;
using testing::entitiesText;

// One text with what it must draw. Both lists are compared in drawing order, and an empty list
// means that nothing of that kind may be drawn.
struct DxfCase {
    const char* name;
    std::string text;
    std::vector<Segment> segments; // logical, as drawn
    std::vector<Rect> dots;        // the filled circles of points
};

// The circle of a point at logical (x, y): radius 1000 / 100.
Rect dot(int x, int y) {
    return {x - 10, y + 10, x + 10, y - 10};
}

const DxfGroups kLine = {{0, "LINE"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}};

// On the default BackdropWindow a coordinate v is drawn at 100 + 10 * v, so 1.5 becomes 115 and
// the line from (1, 2) to (3, 4) runs from (110, 120) to (130, 140). A coordinate that an entity
// leaves out keeps the last value read for its group code: the POINT with only x = 5 takes y = 2
// from the line before it and is drawn at (150, 120).
std::vector<DxfCase> dxfCases() {
    // Some cases rest on finer rules. A last entity whose groups break off after a code without a
    // value is dropped whole. The 10 and 20 of a POLYLINE itself are no vertex; its points come
    // from the VERTEX entries up to SEQEND. Flag 70 closes a polyline through its bit 1, so 4
    // leaves it open, while on a VERTEX 16 marks a frame point to skip and 8 a point to keep.
    // Closing adds a segment but leaves the carried coordinates at the last vertex.
    return {
        {"line", entitiesText(kLine), {{{110, 120}, {130, 140}}}, {}},
        {"point without 20 keeps the line's first y",
         entitiesText(
             {{0, "LINE"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}, {0, "POINT"}, {10, "5"}}),
         {{{110, 120}, {130, 140}}},
         {dot(150, 120)}},
        {"line without second point takes the one left over",
         entitiesText({{0, "LINE"},
                       {10, "1"},
                       {20, "2"},
                       {11, "3"},
                       {21, "4"},
                       {0, "LINE"},
                       {10, "7"},
                       {20, "8"}}),
         {{{110, 120}, {130, 140}}, {{170, 180}, {130, 140}}},
         {}},
        {"two entities sections, header groups skipped",
         dxfText({{0, "SECTION"},  {2, "HEADER"},  {9, "$EXTMIN"},  {10, "50"},    {20, "50"},
                  {0, "ENDSEC"},   {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"},   {10, "1"},
                  {20, "2"},       {11, "3"},      {21, "4"},       {0, "ENDSEC"}, {0, "SECTION"},
                  {2, "BLOCKS"},   {0, "LINE"},    {10, "90"},      {0, "ENDSEC"}, {0, "SECTION"},
                  {2, "ENTITIES"}, {0, "LINE"},    {10, "5"},       {20, "6"},     {11, "7"},
                  {21, "8"},       {0, "ENDSEC"},  {0, "EOF"}}),
         {{{110, 120}, {130, 140}}, {{150, 160}, {170, 180}}},
         {}},
        {"file ends inside the second line",
         dxfText({{0, "SECTION"},
                  {2, "ENTITIES"},
                  {0, "LINE"},
                  {10, "1"},
                  {20, "2"},
                  {11, "3"},
                  {21, "4"},
                  {0, "LINE"},
                  {10, "5"},
                  {20, "6"}}) +
             " 11\n",
         {{{110, 120}, {130, 140}}},
         {}},
        {"nothing after EOF",
         dxfText({{0, "SECTION"},
                  {2, "ENTITIES"},
                  {0, "LINE"},
                  {10, "1"},
                  {20, "2"},
                  {11, "3"},
                  {21, "4"},
                  {0, "EOF"},
                  {0, "LINE"},
                  {10, "9"},
                  {0, "ENDSEC"}}),
         {{{110, 120}, {130, 140}}},
         {}},
        {"open light polyline",
         entitiesText({{0, "LWPOLYLINE"},
                       {90, "3"},
                       {70, "0"},
                       {10, "0"},
                       {20, "0"},
                       {10, "10"},
                       {20, "0"},
                       {10, "10"},
                       {20, "5"}}),
         {{{100, 100}, {200, 100}}, {{200, 100}, {200, 150}}},
         {}},
        {"closed light polyline, then a point at its last vertex",
         entitiesText({{0, "LWPOLYLINE"},
                       {90, "3"},
                       {70, "1"},
                       {10, "0"},
                       {20, "0"},
                       {10, "10"},
                       {20, "0"},
                       {10, "10"},
                       {20, "5"},
                       {0, "POINT"}}),
         {{{100, 100}, {200, 100}}, {{200, 100}, {200, 150}}, {{200, 150}, {100, 100}}},
         {dot(200, 150)}},
        {"polyline with vertices up to SEQEND, closed",
         entitiesText({{0, "POLYLINE"},
                       {66, "1"},
                       {10, "0"},
                       {20, "0"},
                       {70, "1"},
                       {0, "VERTEX"},
                       {10, "1"},
                       {20, "1"},
                       {0, "VERTEX"},
                       {10, "2"},
                       {20, "1"},
                       {0, "VERTEX"},
                       {10, "2"},
                       {20, "3"},
                       {0, "SEQEND"},
                       {0, "POINT"}}),
         {{{110, 110}, {120, 110}}, {{120, 110}, {120, 130}}, {{120, 130}, {110, 110}}},
         {dot(120, 130)}},
        {"open polyline, spline frame points left out",
         entitiesText({{0, "POLYLINE"},
                       {70, "4"},
                       {0, "VERTEX"},
                       {10, "1"},
                       {20, "1"},
                       {0, "VERTEX"},
                       {70, "16"},
                       {10, "50"},
                       {20, "50"},
                       {0, "VERTEX"},
                       {70, "8"},
                       {10, "3"},
                       {20, "1"},
                       {0, "SEQEND"}}),
         {{{110, 110}, {130, 110}}},
         {}},
        {"circles, arcs and texts draw nothing",
         entitiesText({{0, "CIRCLE"},
                       {10, "5"},
                       {20, "5"},
                       {40, "2"},
                       {0, "TEXT"},
                       {10, "1"},
                       {1, "well"},
                       {0, "ARC"}}),
         {},
         {}},
        {"windows line ends and blanks around the numbers",
         dxfText({{0, "SECTION"},
                  {2, "ENTITIES"},
                  {0, "LINE"},
                  {10, " 1.5"},
                  {20, "2.0 "},
                  {11, "+3"},
                  {21, "4e0"},
                  {0, "ENDSEC"},
                  {0, "EOF"}},
                 "\r\n"),
         {{{115, 120}, {130, 140}}},
         {}},
    };
}

TEST(DxfDrawing, DrawsEachFileAsItsEntitiesSay) {
    for (const DxfCase& c : dxfCases()) {
        SCOPED_TRACE(c.name);
        // A new window and canvas for each case, so that no recorded call carries over into the
        // next.
        testing::BackdropWindow window;
        RecordingCanvas canvas;
        drawDxf(canvas, window.layout, window.state, parseDxf(c.text));
        EXPECT_EQ(canvas.segments(), c.segments);
        // The circles are compared by their bounding rectangles, in the order they were drawn.
        std::vector<Rect> dots;
        for (const RecordedCall& call : canvas.callsOf(CanvasOp::Ellipse)) {
            dots.push_back(call.rect);
        }
        EXPECT_EQ(dots, c.dots);
    }
}

// The segments look alike whether or not the pen is lifted between them, so the raw calls are
// compared: one MoveTo to the first vertex, then one LineTo for each further vertex.
TEST(DxfDrawing, PolylinesAreConnectedFromTheirFirstVertex) {
    testing::BackdropWindow window;
    RecordingCanvas canvas;
    drawDxf(canvas, window.layout, window.state,
            parseDxf(entitiesText({{0, "LWPOLYLINE"},
                                   {10, "1"},
                                   {20, "1"},
                                   {10, "2"},
                                   {20, "2"},
                                   {10, "3"},
                                   {20, "1"}})));
    std::vector<CanvasOp> ops;
    for (const RecordedCall& call : canvas.calls()) {
        ops.push_back(call.op);
    }
    EXPECT_EQ(ops, (std::vector<CanvasOp>{CanvasOp::MoveTo, CanvasOp::LineTo, CanvasOp::LineTo}));
}

TEST(DxfDrawing, LongLinesAreReadInPiecesOf2047Characters) {
    // The value of group 10 is 2047 blanks and " 11": its first 2047
    // characters are the value (no number, x stays 0), the rest is read as
    // the next line, the code 11 of the group whose value is 5.
    const std::string text = dxfText({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}}) + " 10\n" +
                             std::string(2047, ' ') + " 11\n5\n" +
                             dxfText({{0, "ENDSEC"}, {0, "EOF"}});
    // The line now has a group 10 without a number and a group 11 with the value 5. Neither 20 nor
    // 21 is given, so both y stay 0.
    const DxfDrawing drawing = parseDxf(text);
    ASSERT_EQ(drawing.entities.size(), 1U);
    EXPECT_EQ(drawing.vertices, (std::vector<DxfPoint>{{0.0f, 0.0f}, {5.0f, 0.0f}}));
}

TEST(DxfDrawing, GroupCodesAreReadWithThreeDigits) {
    // 1010 reads as 101, which no rule uses: x stays at 0.
    const DxfDrawing drawing = parseDxf(entitiesText({{0, "POINT"}, {1010, "9"}, {20, "2"}}));
    ASSERT_EQ(drawing.entities.size(), 1U);
    // The y of 2 also shows that the value 9 was taken together with its unknown code; otherwise
    // the following pairs would be read out of step.
    EXPECT_EQ(drawing.vertices[0], (DxfPoint{0.0f, 2.0f}));
}

TEST(DxfDrawing, StopsAtTheEntityLimitAndSaysSo) {
    // Points without coordinates (they carry over): the shortest entities.
    const auto points = [](std::size_t count) {
        std::string text = "0\nSECTION\n2\nENTITIES\n";
        for (std::size_t i = 0; i < count; ++i) {
            text += "0\nPOINT\n";
        }
        return text + "0\nEOF\n";
    };
    // Exactly the limit is still a complete drawing. Only one entity more sets cutShort.
    const DxfDrawing atLimit = parseDxf(points(kMaxDxfEntities));
    EXPECT_EQ(atLimit.entities.size(), kMaxDxfEntities);
    EXPECT_FALSE(atLimit.cutShort);
    const DxfDrawing beyond = parseDxf(points(kMaxDxfEntities + 1));
    EXPECT_EQ(beyond.entities.size(), kMaxDxfEntities);
    // Each point has one vertex, so equal counts show that the refused point left no vertex
    // behind.
    EXPECT_EQ(beyond.vertices.size(), kMaxDxfEntities);
    EXPECT_TRUE(beyond.cutShort);
    // The number is spelled out here, so a new value of kMaxDxfEntities needs a change to this
    // text as well.
    EXPECT_NE(dxfCutShortMessage("plan.dxf").find("plan.dxf holds more than 1000000 entities"),
              std::string::npos);
}

// The order matters: the upper-case extension comes first. Only a dot in the last part of the path
// counts, so a directory with a dot in its name does not keep the extension from being added.
TEST(DxfFileCandidates, AppendsTheExtensionOnlyToANameWithoutADot) {
    EXPECT_EQ(dxfFileCandidates("site"), (std::vector<std::string>{"site.DXF", "site.dxf"}));
    EXPECT_EQ(dxfFileCandidates("/home/j.doe/site"),
              (std::vector<std::string>{"/home/j.doe/site.DXF", "/home/j.doe/site.dxf"}));
    EXPECT_EQ(dxfFileCandidates("plan.dxf"), (std::vector<std::string>{"plan.dxf"}));
    EXPECT_EQ(dxfFileCandidates("plan.txt"), (std::vector<std::string>{"plan.txt"}));
}

} // namespace
} // namespace wysk

namespace wysk {
namespace {

// The geometry the plan's writer lists for it, as a drawing.
DxfDrawing expectedDrawing(const std::string& path) {
    DxfDrawing drawing;
    std::istringstream lines(fileContents(path));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        // The entity starts where the vertex list ends now, and count grows with each pair read.
        // After a first entity of 4 vertices the next one starts at 4.
        DxfEntity entity{DxfKind::Line, drawing.vertices.size(), 0, false};
        if (kind == "point") {
            entity.kind = DxfKind::Point;
        } else if (kind == "polyline") {
            std::string closed;
            // This word must be taken before the loop below, which expects nothing but numbers.
            words >> closed;
            entity.kind = DxfKind::Polyline;
            entity.closed = closed == "closed";
        }
        DxfPoint p;
        // Ends when no full pair is left, which is the normal end of the line.
        while (words >> p.x >> p.y) {
            drawing.vertices.push_back(p);
            ++entity.count;
        }
        drawing.entities.push_back(entity);
    }
    return drawing;
}

TEST(DxfDrawing, PlansWrittenByACadLibraryReadAsTheirWriterListsThem) {
    for (const char* plan : {"site_r12", "site_r2000"}) {
        SCOPED_TRACE(plan);
        const std::string base = std::string(TEST_DATA_DIR) + "/dxf/" + plan;
        const std::string text = fileContents(base + ".dxf");
        // An absent or empty plan stops the test here, before anything is compared.
        ASSERT_FALSE(text.empty());
        const DxfDrawing expected = expectedDrawing(base + ".expected");
        // Three polylines, one line and three points. The fixed count keeps an empty listing from
        // agreeing with an empty drawing.
        ASSERT_EQ(expected.entities.size(), 7U);
        const DxfDrawing read = parseDxf(text);
        EXPECT_EQ(read, expected);
        // Drawn on the start-up window: the same calls as the listed geometry.
        testing::BackdropWindow window;
        window.state.xMax = 750.0f;
        window.state.yMin = -50.0f;
        window.state.yMax = 50.0f;
        // The scales depend on the limits set above, so they must be worked out after those and
        // before anything is drawn.
        computeScales(window.layout, window.state);
        RecordingCanvas fromFile;
        RecordingCanvas fromList;
        drawDxf(fromFile, window.layout, window.state, read);
        drawDxf(fromList, window.layout, window.state, expected);
        // The two drawings are already known to be equal; this shows that they also draw the same.
        // The count below then fixes the number itself: a closed polyline of 4 vertices has 4
        // segments, an open one 3, so two closed, one open and a line make 12.
        EXPECT_EQ(fromFile.segments(), fromList.segments());
        // Three closed or open polylines of 4 vertices and one line.
        EXPECT_EQ(fromFile.segments().size(), 4U + 4U + 3U + 1U);
        // One circle for each of the three points; they add no segments to the count above.
        EXPECT_EQ(fromFile.callsOf(CanvasOp::Ellipse).size(), 3U);
    }
}

} // namespace
} // namespace wysk
