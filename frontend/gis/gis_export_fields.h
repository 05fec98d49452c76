#pragma once
// The fields of the window's GIS export, as the user types them, and what
// they ask for. The rules are stated here, without widgets, so that the
// dialog only shows them.

#include <string>

#include "frontend/gis/gis_export.h"
#include "frontend/model/result.h"

namespace wysk {

struct GisExportFields {
    std::string fileName;
    std::string originX; // empty: 0
    std::string originY; // empty: 0
    std::string crs;     // empty: none
};

// The export the fields ask for: the file's kind by its extension, the
// origin and the CRS. A failure is the message the dialog shows; it names
// the field that is wrong.
Result<GisExportRequest> gisExportRequest(const GisExportFields& fields);

} // namespace wysk
