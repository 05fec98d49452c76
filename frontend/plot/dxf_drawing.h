#pragma once
// The lines, points and polylines of a DXF drawing, read by the group reader
// below and drawn as a backdrop map in world coordinates.
//
// A DXF file is a sequence of groups, each two lines: an integer group code
// and its value. Only the ENTITIES sections are read:
//
//     0 SECTION / 2 ENTITIES    starts a section      0 ENDSEC   ends it
//     0 <type>                  ends the entity before and starts the next
//     10 / 20                   x0 / y0 (first point; a vertex of a polyline)
//     11 / 21                   x1 / y1 (second point of a LINE)
//     70                        flags of a polyline (bit 1: closed)
//     0 EOF                     ends the drawing
//
// Types are told apart by what their text contains: "LWPOLYLINE" (vertices
// as repeated 10/20 groups), "POLYLINE" (a header followed by VERTEX
// entities up to SEQEND) give connected polylines; any other type with
// "LINE" in it a line from (x0, y0) to (x1, y1); one with "POINT" a dot at
// (x0, y0). Other entities (CIRCLE, ARC, TEXT, INSERT, 3DFACE...) draw
// nothing. The coordinates carry over from one entity to the next: a group
// that an entity lacks keeps the value an earlier entity left, and after a
// polyline that is its last vertex.
//
// A file that ends without its EOF group draws what was read, except the
// entity still unfinished. Lines are read as a C stream of 2047-character
// lines reads them: a longer line is split.

#include <string>
#include <string_view>
#include <vector>

namespace wysk {

struct DxfPoint {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const DxfPoint&, const DxfPoint&) = default;
};

enum class DxfKind { Line, Point, Polyline };

// One drawn entity: its points are vertices[first] .. vertices[first + count - 1]
// (a line has two, a point one, a polyline its vertices).
struct DxfEntity {
    DxfKind kind = DxfKind::Line;
    std::size_t first = 0;
    std::size_t count = 0;
    bool closed = false; // a polyline whose last vertex joins its first
    friend bool operator==(const DxfEntity&, const DxfEntity&) = default;
};

struct DxfDrawing {
    std::vector<DxfEntity> entities; // in the order of the file
    std::vector<DxfPoint> vertices;
    // The file holds more entities or vertices than a backdrop may
    // (kMaxDxfEntities, kMaxDxfVertices): only those before the limit are
    // kept.
    bool cutShort = false;
    friend bool operator==(const DxfDrawing&, const DxfDrawing&) = default;
};

// The drawing of a DXF file's text. Every text is a drawing, an empty one
// when nothing is drawable.
DxfDrawing parseDxf(std::string_view text);

// What is said of a drawing cut short at the limits, naming the file.
std::string dxfCutShortMessage(const std::string& name);

// The paths a DXF file named name is looked for under, in order: name with
// ".DXF" appended when its file name has no dot, then (as names on Linux
// tell the cases apart) the same with ".dxf".
std::vector<std::string> dxfFileCandidates(const std::string& name);

} // namespace wysk
