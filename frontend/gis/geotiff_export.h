#pragma once
// The concentration grid as a single-band Float32 GeoTIFF, north up.
//
// The model's nodes are points; a raster cell is an area. Each node is the
// centre of one cell of gridDx x gridDy, so the raster has nx x ny cells and
// reaches half a cell beyond the grid window on every side: a GIS asked for
// the value at a node's map position (gdallocationinfo -geoloc) answers with
// that node's concentration. Row 0 is the top row (y = yMax), column 0 the
// left column (x = xMin).

#include <array>
#include <string>

#include "frontend/gis/map_placement.h"
#include "frontend/model/result.h"

namespace wysk {

struct ProjectState;

// GDAL's affine transform: x = t[0] + column * t[1] + row * t[2],
// y = t[3] + column * t[4] + row * t[5], at the cell's upper-left corner.
using GeoTransform = std::array<double, 6>;

// The transform of the grid window shifted by the origin.
GeoTransform gridGeoTransform(const ProjectState& state, const MapPlacement& placement);

// Writes the grid to path (replacing it atomically); the band holds gridC as
// stored. A failure names the file.
Status writeGeoTiff(const ProjectState& state, const std::string& path,
                    const MapPlacement& placement);

} // namespace wysk
