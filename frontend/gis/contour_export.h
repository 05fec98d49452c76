#pragma once
// The contour lines and color-contour bands as vector layers, in the format
// the file name's extension names:
//
//   .geojson  one feature collection "contours": the bands as Polygons with
//             lower and upper, then the lines as LineStrings with level;
//   .gpkg     a GeoPackage with the layers contour_bands and contour_lines;
//   .shp      NAME.shp with the lines and NAME_bands.shp with the bands (a
//             shapefile holds one kind of geometry), each with its .shx,
//             .dbf and, with a CRS, .prj.
//
// Every connected region of a band is one polygon, with its holes; every
// piece the tracer hands on is one line, running left to right.

#include <string>

#include "frontend/gis/map_placement.h"
#include "frontend/model/result.h"

namespace wysk {

struct ProjectState;

enum class ContourFormat { GeoJson, GeoPackage, Shapefile };

// The format of a file name's extension (in any case); a failure lists the
// extensions there are.
Result<ContourFormat> contourFormatFor(const std::string& path);

// Writes the layers to path (each file replaced atomically). A failure names
// the file.
Status writeContourLayers(const ProjectState& state, const std::string& path,
                          const MapPlacement& placement);

} // namespace wysk
