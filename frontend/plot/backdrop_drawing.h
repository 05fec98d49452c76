#pragma once
// The backdrop maps under the concentration map: the bitmap, the DXF
// drawing and the enhanced metafile, drawn in that order in world
// coordinates, so that they move and scale with the map.
//
// Both pictures are placed by their world extents with their top edge along
// the extent's yMax: as world y grows down the page (yMin on the frame's top
// edge), a picture placed at the grid window shows upside down, consistent
// with the world y of the map.

#include <string>

#include "frontend/plot/canvas.h"

namespace wysk {

struct DxfDrawing;
struct ProjectState;
struct ViewLayout;

// The pictures a drawing shows; any of them may be absent.
struct BackdropPictures {
    const Bitmap* bitmap = nullptr;
    const std::string* metafileSvg = nullptr;
    const DxfDrawing* dxf = nullptr;
};

// The bitmap stretched, pixels copied without blending, from X(bitmapXMin)
// to X(bitmapXMax), its top row along Y(bitmapYMax) and its bottom row along
// Y(bitmapYMin).
void paintBitmap(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
                 const Bitmap& bitmap);

// The metafile's picture from X(metafileXMin) to X(metafileXMax), its top
// edge along Y(metafileYMax) and its bottom edge along Y(metafileYMin).
void playMetafile(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
                  const std::string& svg);

// The DXF drawing with the current pen and brush: lines and polylines with
// plotPen, points as filled circles of radius plotFrame width / 100.
void drawDxf(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
             const DxfDrawing& drawing);

// Bitmap, DXF drawing, metafile, those that are present.
void drawBackdrops(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
                   const BackdropPictures& pictures);

} // namespace wysk
