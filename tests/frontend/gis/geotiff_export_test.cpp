// The GeoTIFF of the concentration grid read back with GDAL: its size,
// transform, coordinate reference system and values, each node's value
// where a GIS looks for the node, agreement with the Surfer grid file, and
// the failures, which leave an existing file as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <gdal_priv.h>
#include <memory>
#include <ogr_spatialref.h>
#include <sstream>

#include "frontend/gis/gdal_session.h"
#include "frontend/gis/geotiff_export.h"
#include "frontend/gis/gis_fixtures.h"
#include "frontend/model/grid_file.h"
#include "frontend/model/status_assertions.h"
#include "frontend/model/text_file.h"

namespace wysk {
namespace {

using testing::gridOf;

struct Closer {
    void operator()(GDALDataset* d) const { GDALClose(d); }
};
using Raster = std::unique_ptr<GDALDataset, Closer>;

Raster openRaster(const std::string& path) {
    registerGdalDrivers();
    return Raster(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
}

// The value a GIS reads at map point (x, y): the cell the point falls in,
// found through the file's own transform.
float valueAt(GDALDataset& raster, double x, double y) {
    double t[6];
    EXPECT_EQ(raster.GetGeoTransform(t), CE_None);
    const int column = static_cast<int>(std::floor((x - t[0]) / t[1]));
    const int row = static_cast<int>(std::floor((y - t[3]) / t[5]));
    float value = NAN;
    EXPECT_EQ(raster.GetRasterBand(1)->RasterIO(GF_Read, column, row, 1, 1, &value, 1, 1,
                                                GDT_Float32, 0, 0, nullptr),
              CE_None);
    return value;
}

TEST(GridGeoTransform, NodesAreCellCentresShiftedByTheOrigin) {
    struct Case {
        int nx, ny;
        float x0, x1, y0, y1;
        double originX, originY;
        GeoTransform expected;
    };
    const Case cases[] = {
        // The start-up window: 18.75 x 2.5 cells, half a cell beyond it.
        {41, 41, 0, 750, -50, 50, 0, 0, {-9.375, 18.75, 0, 51.25, 0, -2.5}},
        {41, 41, 0, 750, -50, 50, 500000, 4200000, {499990.625, 18.75, 0, 4200051.25, 0, -2.5}},
        // Unequal counts and a window off the axes; 0.1 is taken as typed.
        {3, 5, 0.1f, 2.1f, 10, 18, -100, 7, {-100.4, 1, 0, 26, 0, -2}},
        {2, 2, -5, 5, -1, 1, 0, 0, {-10, 10, 0, 2, 0, -2}},
    };
    for (const Case& c : cases) {
        ProjectState s;
        s.nx = c.nx;
        s.ny = c.ny;
        s.xMin = c.x0;
        s.xMax = c.x1;
        s.yMin = c.y0;
        s.yMax = c.y1;
        const GeoTransform t = gridGeoTransform(s, {c.originX, c.originY, {}});
        for (int k = 0; k < 6; ++k) {
            EXPECT_NEAR(t[k], c.expected[k], 1e-9 * (1 + std::fabs(c.expected[k])))
                << c.nx << "x" << c.ny << " term " << k;
        }
    }
}

class GeoTiffFile : public testing::ScratchDirectory {};

TEST_F(GeoTiffFile, ReadsBackNorthUpWithEveryNodeWhereAGisLooksForIt) {
    // Every node's value says where it is: 100 i + j. A raster flipped
    // upside down or transposed gives other numbers at the same places.
    const ProjectState s = gridOf(5, 4, 0, 40, -15, 15, [](double x, double y) {
        return 100.0 * (x / 10 + 1) + (y + 15) / 10 + 1;
    });
    const MapPlacement placement{512000.5, 4100000.25, "EPSG:32632"};
    const std::string path = file("plume.tif");
    ASSERT_TRUE(succeeded(writeGeoTiff(s, path, placement)));

    const Raster raster = openRaster(path);
    ASSERT_TRUE(raster);
    EXPECT_STREQ(raster->GetDriver()->GetDescription(), "GTiff");
    ASSERT_EQ(raster->GetRasterCount(), 1);
    EXPECT_EQ(raster->GetRasterXSize(), 5);
    EXPECT_EQ(raster->GetRasterYSize(), 4);
    EXPECT_EQ(raster->GetRasterBand(1)->GetRasterDataType(), GDT_Float32);
    const OGRSpatialReference* crs = raster->GetSpatialRef();
    ASSERT_NE(crs, nullptr);
    EXPECT_STREQ(crs->GetAuthorityName(nullptr), "EPSG");
    EXPECT_STREQ(crs->GetAuthorityCode(nullptr), "32632");
    double t[6];
    ASSERT_EQ(raster->GetGeoTransform(t), CE_None);
    const GeoTransform expected{512000.5 - 5, 10, 0, 4100000.25 + 15 + 5, 0, -10};
    for (int k = 0; k < 6; ++k) {
        EXPECT_DOUBLE_EQ(t[k], expected[static_cast<std::size_t>(k)]) << "term " << k;
    }
    // Row 0 is the top (y = yMax), so the first value read is node (1, ny).
    float first = 0;
    ASSERT_EQ(raster->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, 1, 1, &first, 1, 1, GDT_Float32, 0,
                                                 0, nullptr),
              CE_None);
    EXPECT_EQ(first, s.gridC[nodeIndex(1, 4, 4)]);
    for (int i = 1; i <= s.nx; ++i) {
        for (int j = 1; j <= s.ny; ++j) {
            const double x = placement.originX + s.gridX[static_cast<std::size_t>(i)];
            const double y = placement.originY + s.gridY[static_cast<std::size_t>(j)];
            EXPECT_EQ(valueAt(*raster, x, y), s.gridC[nodeIndex(i, j, s.ny)])
                << "node " << i << ", " << j;
        }
    }
}

TEST_F(GeoTiffFile, ValuesEqualTheSurferGridFile) {
    const ProjectState s = testing::startUpWithPlume();
    ASSERT_TRUE(succeeded(writeGeoTiff(s, file("plume.tif"), {})));
    ASSERT_TRUE(succeeded(writeSurferGrid(s, file("plume.grd"))));

    // The grid file: five header lines, then rows from yMin up, x along.
    std::istringstream grid(*readTextFile(file("plume.grd")));
    std::string keyword;
    int nx = 0;
    int ny = 0;
    double skip = 0;
    grid >> keyword >> nx >> ny >> skip >> skip >> skip >> skip >> skip >> skip;
    ASSERT_EQ(keyword, "DSAA");
    const Raster raster = openRaster(file("plume.tif"));
    ASSERT_TRUE(raster);
    ASSERT_EQ(raster->GetRasterXSize(), nx);
    ASSERT_EQ(raster->GetRasterYSize(), ny);
    std::vector<float> cells(static_cast<std::size_t>(nx * ny));
    ASSERT_EQ(raster->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, nx, ny, cells.data(), nx, ny,
                                                 GDT_Float32, 0, 0, nullptr),
              CE_None);
    EXPECT_EQ(raster->GetSpatialRef(), nullptr); // no CRS asked for, none written
    for (int row = ny - 1; row >= 0; --row) {
        for (int column = 0; column < nx; ++column) {
            double printed = NAN;
            ASSERT_TRUE(grid >> printed);
            const double stored = cells[static_cast<std::size_t>(row * nx + column)];
            // The grid file prints four significant digits.
            EXPECT_NEAR(stored, printed, 5e-4 * std::fabs(printed) + 1e-30)
                << "row " << row << ", column " << column;
        }
    }
}

TEST_F(GeoTiffFile, FailuresNameTheFileAndLeaveItAsItWas) {
    const ProjectState plume = testing::startUpWithPlume();
    ProjectState noResult;
    ProjectState oneColumn = gridOf(2, 3, 0, 1, 0, 2, [](double x, double) { return x; });
    oneColumn.nx = 1;
    struct Case {
        const ProjectState* state;
        MapPlacement placement;
        const char* why;
    };
    const Case cases[] = {
        {&noResult, {}, "run a model first"},
        {&oneColumn, {}, "at least 2 x 2 nodes"},
        {&plume, {0, 0, "EPSG:99999"}, "EPSG:99999 is not a coordinate reference system"},
        {&plume, {0, 0, "UTM33"}, "must be EPSG:NNNN"},
    };
    const std::string path = file("kept.tif");
    for (const Case& c : cases) {
        { std::ofstream(path) << "earlier export"; }
        const Status written = writeGeoTiff(*c.state, path, c.placement);
        ASSERT_FALSE(written.ok()) << c.why;
        EXPECT_EQ(written.message().rfind(path + ": ", 0), 0u) << written.message();
        EXPECT_NE(written.message().find(c.why), std::string::npos) << written.message();
        EXPECT_EQ(*readTextFile(path), "earlier export") << c.why;
    }
    const std::string missing = file("no-such-directory/plume.tif");
    const Status written = writeGeoTiff(plume, missing, {});
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.message().find(missing), std::string::npos) << written.message();
    // Nothing but the earlier file is left in the directory.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory_)) {
        ++files;
    }
    EXPECT_EQ(files, 1);
}

} // namespace
} // namespace wysk
