#pragma once
// The GIS exports of the concentration grid, as the batch job's --geotiff
// and --contours and the window's File > Export GIS... ask for them.

#include <optional>
#include <string>

#include "frontend/gis/map_placement.h"
#include "frontend/model/result.h"

namespace wysk {

struct ProjectState;

struct GisExportRequest {
    std::optional<std::string> geotiff;  // the grid as a GeoTIFF raster
    std::optional<std::string> contours; // lines and bands as vector layers
    MapPlacement placement;
};

// Writes the GeoTIFF, then the contour layers; stops at the first failure,
// whose message names the file.
Status exportGis(const ProjectState& state, const GisExportRequest& request);

// What one file name of the export dialog asks for: .tif or .tiff the
// GeoTIFF, .geojson, .gpkg or .shp the contour layers. A failure lists the
// extensions there are.
Result<GisExportRequest> gisRequestForFile(const std::string& path, const MapPlacement& placement);

} // namespace wysk
