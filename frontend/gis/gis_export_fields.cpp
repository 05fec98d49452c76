/*
 * Turns the typed fields into an export request, testing file name, origin, CRS and lastly the
 * extension; the first failure is returned.
 */
#include "frontend/gis/gis_export_fields.h"

#include "frontend/gis/spatial_reference.h"
#include "frontend/model/strict_number.h"

namespace wysk {

Result<GisExportRequest> gisExportRequest(const GisExportFields& fields) {
    const std::string fileName(trimBlanks(fields.fileName));
    if (fileName.empty()) {
        return Result<GisExportRequest>::failure("Give the name of the file to write.");
    }
    const Result<double> x = parseOriginCoordinate(fields.originX, "Origin X0");
    if (!x) {
        return x.status();
    }
    const Result<double> y = parseOriginCoordinate(fields.originY, "Origin Y0");
    if (!y) {
        return y.status();
    }
    MapPlacement placement{*x, *y, std::string(trimBlanks(fields.crs))};
    // Blanks alone count as no CRS. The test is needed because checkCrs accepts only text that
    // begins with the EPSG prefix.
    if (!placement.crs.empty()) {
        if (const Status crs = checkCrs(placement.crs); !crs) {
            return crs;
        }
    }
    return gisRequestForFile(fileName, placement);
}

} // namespace wysk
