/*
 * Writes the node values as a one-band raster. writeGeoTiff checks the grid and the CRS first,
 * lets the driver write into a memory directory, and publishes to the target's directory only once
 * the dataset is closed without an error. The transform and the cell order must agree: rasterRows
 * puts the yMax row first, and gridGeoTransform steps y downward from there.
 */
#include "frontend/gis/geotiff_export.h"

#include <filesystem>
#include <gdal_priv.h>
#include <memory>
#include <ogr_spatialref.h>
#include <vector>

#include "frontend/gis/export_grid.h"
#include "frontend/gis/gdal_session.h"
#include "frontend/gis/memory_output.h"
#include "frontend/gis/spatial_reference.h"
#include "frontend/model/project_state.h"

namespace wysk {

namespace {

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};

// The node values in raster order: rows from j = ny (y = yMax) down to
// j = 1, each from i = 1 (x = xMin) to nx.
std::vector<float> rasterRows(const ProjectState& s) {
    std::vector<float> cells(static_cast<std::size_t>(s.nx) * static_cast<std::size_t>(s.ny));
    std::size_t k = 0;
    for (int j = s.ny; j >= 1; --j) {
        for (int i = 1; i <= s.nx; ++i) {
            cells[k++] = s.gridC[nodeIndex(i, j, s.ny)];
        }
    }
    return cells;
}

} // namespace

GeoTransform gridGeoTransform(const ProjectState& s, const MapPlacement& placement) {
    const double xMin = decimalValue(s.xMin);
    const double yMax = decimalValue(s.yMax);
    // Needs at least 2 nodes each way, or this divides by zero. For x from 0 to 100 on 11 nodes dx
    // is 10, the left edge lies at -5 and the raster is 110 wide.
    const double dx = (decimalValue(s.xMax) - xMin) / (s.nx - 1);
    const double dy = (yMax - decimalValue(s.yMin)) / (s.ny - 1);
    return {placement.originX + xMin - 0.5 * dx, dx,  0.0,
            placement.originY + yMax + 0.5 * dy, 0.0, -dy};
}

Status writeGeoTiff(const ProjectState& s, const std::string& path, const MapPlacement& placement) {
    const auto refuse = [&path](const std::string& why) {
        return Status::failure(path + ": " + why);
    };
    if (const Status grid = checkExportableGrid(s); !grid) {
        return refuse(grid.message());
    }
    OGRSpatialReference reference;
    if (!placement.crs.empty()) {
        if (const Status crs = loadCrs(placement.crs, reference); !crs) {
            return refuse(crs.message());
        }
    }
    registerGdalDrivers();
    // Clears GDAL's last error, so the test after the block sees only what happened from here on.
    const GdalErrorTrap trap;
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    if (driver == nullptr) {
        return refuse("GDAL has no GeoTIFF driver");
    }
    const std::filesystem::path target(path);
    const MemoryOutput output;
    {
        // The memory file bears the target's own name, since publish keeps names. The block ends
        // the dataset's life before publish, because closing it is what writes out the data still
        // buffered.
        const std::unique_ptr<GDALDataset, DatasetCloser> dataset(driver->Create(
            output.path(target.filename().string()).c_str(), s.nx, s.ny, 1, GDT_Float32, nullptr));
        if (!dataset) {
            return refuse(trap.lastMessage("the GeoTIFF could not be created"));
        }
        GeoTransform transform = gridGeoTransform(s, placement);
        std::vector<float> cells = rasterRows(s);
        GDALRasterBand* band = dataset->GetRasterBand(1);
        band->SetDescription("concentration");
        // The two zero spacings tell RasterIO that the values are tightly packed, row after row,
        // as rasterRows lays them out.
        if (dataset->SetGeoTransform(transform.data()) != CE_None ||
            (!placement.crs.empty() && dataset->SetSpatialRef(&reference) != CE_None) ||
            band->RasterIO(GF_Write, 0, 0, s.nx, s.ny, cells.data(), s.nx, s.ny, GDT_Float32, 0, 0,
                           nullptr) != CE_None) {
            return refuse(trap.lastMessage("the GeoTIFF could not be written"));
        }
    }
    // The deleter drops the result of GDALClose, so an error while closing shows only in GDAL's
    // last error type.
    if (CPLGetLastErrorType() >= CE_Failure) {
        return refuse(trap.lastMessage("the GeoTIFF could not be written"));
    }
    return output.publish(target.parent_path().string());
}

} // namespace wysk
