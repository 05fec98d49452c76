// The export dialog's fields: the file's kind by its extension, the origin
// and the CRS, and the message for each kind of mistake.

#include <gtest/gtest.h>

#include "frontend/gis/gis_export_fields.h"

namespace wysk {
namespace {

// A case lists its fields as file name, X0, Y0 and CRS. " site/Plume.TIFF " covers trimming, a
// folder in the name and an extension in capitals at once, while "epsg:25832" must come back in
// the case it was typed.
TEST(GisExportFields, TheFileNameChoosesTheExportAndTheFieldsPlaceIt) {
    struct Case {
        GisExportFields fields;
        const char* failure; // nullptr: accepted
        bool geotiff;
        double x;
        double y;
        const char* crs;
    };
    const Case cases[] = {
        {{"plume.tif", "", "", ""}, nullptr, true, 0, 0, ""},
        {{" site/Plume.TIFF ", "512000.5", "4100000", " EPSG:32632 "}, nullptr, true, 512000.5,
         4100000, "EPSG:32632"},
        {{"plume.geojson", "-10", "", ""}, nullptr, false, -10, 0, ""},
        {{"plume.gpkg", "", "", "epsg:25832"}, nullptr, false, 0, 0, "epsg:25832"},
        {{"plume.shp", "", "", ""}, nullptr, false, 0, 0, ""},
        {{"  ", "", "", ""}, "Give the name of the file to write.", false, 0, 0, ""},
        {{"plume.png", "", "", ""}, "not \".png\"", false, 0, 0, ""},
        {{"plume.tif", "5OO", "", ""}, "Origin X0 must be a number, not \"5OO\"", false, 0, 0,
         ""},
        {{"plume.tif", "", "4,2e6", ""}, "Origin Y0 must be a number", false, 0, 0, ""},
        {{"plume.tif", "", "", "EPSG:12"}, "EPSG:12 is not a coordinate reference system", false,
         0, 0, ""},
        {{"plume.tif", "", "", "UTM 32"}, "must be EPSG:NNNN", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // Everything is passed as typed, so trimming, parsing and the default of 0 for an empty
        // origin all happen inside gisExportRequest.
        const Result<GisExportRequest> request = gisExportRequest(c.fields);
        // A refused request holds no value, so the loop moves on before anything below
        // dereferences it.
        if (c.failure != nullptr) {
            ASSERT_FALSE(request.ok()) << c.fields.fileName;
            // The table holds only a fragment of each message, so a search is enough and the
            // wording around it may change.
            EXPECT_NE(request.message().find(c.failure), std::string::npos) << request.message();
            continue;
        }
        ASSERT_TRUE(request.ok()) << c.fields.fileName << ": " << request.message();
        EXPECT_EQ(request->geotiff.has_value(), c.geotiff) << c.fields.fileName;
        // Exactly one of the two paths may be set: "plume.shp" fills contours and must leave
        // geotiff empty.
        EXPECT_EQ(request->contours.has_value(), !c.geotiff) << c.fields.fileName;
        const std::string written = c.geotiff ? *request->geotiff : *request->contours;
        // No accepted name in the table has a space inside, so a space found here can only be one
        // that was not trimmed from the ends.
        EXPECT_EQ(written.find(' '), std::string::npos) << "the name is trimmed: " << written;
        EXPECT_EQ(request->placement.originX, c.x);
        EXPECT_EQ(request->placement.originY, c.y);
        EXPECT_EQ(request->placement.crs, c.crs);
    }
}

} // namespace
} // namespace wysk
