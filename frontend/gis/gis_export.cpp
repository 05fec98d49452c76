/*
 * Hands an export request to the raster and contour writers, and builds such a request from a
 * single file name. A request from gisRequestForFile names one output; exportGis also takes both,
 * or none, which succeeds without writing.
 */
#include "frontend/gis/gis_export.h"

#include "frontend/gis/contour_export.h"
#include "frontend/gis/file_extension.h"
#include "frontend/gis/geotiff_export.h"

namespace wysk {

Status exportGis(const ProjectState& state, const GisExportRequest& request) {
    if (request.geotiff) {
        if (Status written = writeGeoTiff(state, *request.geotiff, request.placement); !written) {
            return written;
        }
    }
    // A GeoTIFF already written stays in place if the contours then fail.
    if (request.contours) {
        return writeContourLayers(state, *request.contours, request.placement);
    }
    return Status();
}

Result<GisExportRequest> gisRequestForFile(const std::string& path, const MapPlacement& placement) {
    GisExportRequest request;
    request.placement = placement;
    const std::string extension = lowerCaseExtension(path);
    if (extension == ".tif" || extension == ".tiff") {
        request.geotiff = path;
        return request;
    }
    // Only success or failure counts here; the message is made anew so that it lists the raster
    // extensions too.
    if (!contourFormatFor(path)) {
        return Result<GisExportRequest>::failure(
            path +
            ": a GIS export is a GeoTIFF (.tif, .tiff) or contour layers (.geojson, .gpkg, "
            ".shp), not \"" +
            extension + "\"");
    }
    request.contours = path;
    return request;
}

} // namespace wysk
