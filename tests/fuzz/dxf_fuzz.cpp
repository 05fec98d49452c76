// The DXF group reader on arbitrary bytes. Every text is a drawing (the
// reader never refuses), so the harness holds it to the shape it promises:
// each entity names vertices the drawing has, a line two, a point one, the
// entities in file order one after the other, and nothing a crash, a
// sanitizer or a slow input reports.

#include "frontend/plot/dxf_drawing.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const wysk::DxfDrawing drawing = wysk::parseDxf(text);
    std::size_t next = 0;
    for (const wysk::DxfEntity& e : drawing.entities) {
        fuzz::check(e.first == next, "the entities' vertices follow one another");
        fuzz::check(e.count <= drawing.vertices.size() - e.first,
                    "an entity names vertices the drawing has");
        if (e.kind == wysk::DxfKind::Line) {
            fuzz::check(e.count == 2, "a line has two points");
        } else if (e.kind == wysk::DxfKind::Point) {
            fuzz::check(e.count == 1, "a point has one");
        }
        fuzz::check(!e.closed || e.kind == wysk::DxfKind::Polyline, "only a polyline is closed");
        next = e.first + e.count;
    }
    return 0;
}
