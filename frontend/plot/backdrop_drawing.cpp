/*
 * Paints the optional pictures that lie beneath the map, converting world coordinates to logical
 * ones with gridToLogical or plotPen. The bitmap and the metafile are stretched into a rectangle
 * built by placement, while DXF entities are drawn vertex by vertex. drawBackdrops picks the
 * pictures that are present and fixes their stacking.
 */
#include "frontend/plot/backdrop_drawing.h"

#include "frontend/model/project_state.h"
#include "frontend/plot/dxf_drawing.h"
#include "frontend/plot/view_layout.h"

namespace wysk {

namespace {

// The placement rectangle of a picture with its top edge along yMax.
Rect placement(const ViewLayout& layout, const ProjectState& state, float xMin, float xMax,
               float yMin, float yMax) {
    // yMax goes to the top edge although world y grows downwards, so the rectangle's top can lie
    // below its bottom. Sorting the edges would turn the picture over.
    const Point topLeft = gridToLogical(layout, state, xMin, yMax);
    const Point bottomRight = gridToLogical(layout, state, xMax, yMin);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void drawPoint(Canvas& canvas, const ViewLayout& layout, const ProjectState& state, DxfPoint p) {
    // The radius follows the frame width and not the world scale: a frame 1500 wide gives 15.
    const int r = (layout.plotFrame.right - layout.plotFrame.left) / 100;
    const Point c = gridToLogical(layout, state, p.x, p.y);
    canvas.ellipse({c.x - r, c.y + r, c.x + r, c.y - r});
}

} // namespace

void paintBitmap(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
                 const Bitmap& bitmap) {
    canvas.drawBitmap(bitmap, placement(layout, state, state.bitmapXMin, state.bitmapXMax,
                                        state.bitmapYMin, state.bitmapYMax));
}

void playMetafile(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
                  const std::string& svg) {
    canvas.drawSvg(svg, placement(layout, state, state.metafileXMin, state.metafileXMax,
                                  state.metafileYMin, state.metafileYMax));
}

void drawDxf(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
             const DxfDrawing& drawing) {
    for (const DxfEntity& entity : drawing.entities) {
        // Entities share one vertex array and refer to it by a first index and a count. Vertex 0
        // is read without checking count, so an entity needs at least one.
        const DxfPoint* const points = drawing.vertices.data() + entity.first;
        switch (entity.kind) {
        case DxfKind::Point:
            drawPoint(canvas, layout, state, points[0]);
            break;
        case DxfKind::Line:
        case DxfKind::Polyline:
            // Moves with the pen up to the first vertex, so no stroke joins this entity to the
            // previous one.
            plotPen(canvas, layout, state, points[0].x, points[0].y, kPenUp);
            for (std::size_t i = 1; i < entity.count; ++i) {
                plotPen(canvas, layout, state, points[i].x, points[i].y, kPenDown);
            }
            // Closing takes more than two vertices; with two, the closing stroke would just
            // retrace the single segment.
            if (entity.closed && entity.count > 2) {
                plotPen(canvas, layout, state, points[0].x, points[0].y, kPenDown);
            }
            break;
        }
    }
}

void drawBackdrops(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
                   const BackdropPictures& pictures) {
    // Later pictures cover earlier ones, so the order of these three blocks matters. A null
    // pointer means the picture is absent, and a bitmap may also be present but empty.
    if (pictures.bitmap != nullptr && !pictures.bitmap->empty()) {
        paintBitmap(canvas, layout, state, *pictures.bitmap);
    }
    if (pictures.dxf != nullptr) {
        drawDxf(canvas, layout, state, *pictures.dxf);
    }
    if (pictures.metafileSvg != nullptr) {
        playMetafile(canvas, layout, state, *pictures.metafileSvg);
    }
}

} // namespace wysk
