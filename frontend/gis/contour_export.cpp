/*
 * Exports the project's contour lines and color bands as GeoJSON, GeoPackage or Shapefile layers.
 * The path's extension picks the format; the grid and the coordinate system are checked before the
 * geometry is traced. The features then go through a LayerWriter into datasets at the paths a
 * MemoryOutput supplies. The writer has to be closed before the output is published, since drivers
 * may hold data back until then, and publishing is reached only when both writing and closing
 * succeeded.
 */
#include "frontend/gis/contour_export.h"

#include <filesystem>
#include <gdal_priv.h>
#include <memory>
#include <ogrsf_frmts.h>

#include "frontend/gis/contour_geometry.h"
#include "frontend/gis/export_grid.h"
#include "frontend/gis/file_extension.h"
#include "frontend/gis/gdal_session.h"
#include "frontend/gis/memory_output.h"
#include "frontend/gis/spatial_reference.h"

namespace wysk {

namespace {

// A unique_ptr does not call its deleter on null, so the empty entry that a failed Create leaves
// behind never reaches GDALClose.
struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

// The switch has no default, so a compiler can point out a format added to the enum but not here;
// such a value would come out as a Shapefile.
const char* driverName(ContourFormat format) {
    switch (format) {
    case ContourFormat::GeoJson:
        return "GeoJSON";
    case ContourFormat::GeoPackage:
        return "GPKG";
    case ContourFormat::Shapefile:
        break;
    }
    return "ESRI Shapefile";
}

// Writes features into layers of memory datasets; every failure says what
// GDAL reported.
class LayerWriter {
public:
    // Keeps references only: the driver, the trap and the reference must outlive the writer. A
    // null reference gives layers without a coordinate system.
    LayerWriter(GDALDriver& driver, OGRSpatialReference* reference, const GdalErrorTrap& trap)
        : driver_(driver), reference_(reference), trap_(trap) {}

    // The pointer returned is borrowed; datasets_ owns the dataset until close(). Opening a second
    // one may move the owning pointers within the vector but not the datasets, so the first
    // pointer stays good.
    Result<GDALDataset*> open(const std::string& memoryPath) {
        datasets_.emplace_back(driver_.Create(memoryPath.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        if (!datasets_.back()) {
            return Result<GDALDataset*>::failure(trap_.lastMessage("it could not be created"));
        }
        return datasets_.back().get();
    }

    // All fields are reals. The layer belongs to its dataset and is gone after close(). The cast
    // serves CreateLayer signatures that take a plain char** and do not change the list.
    Result<OGRLayer*> layer(GDALDataset& dataset, const char* name, OGRwkbGeometryType type,
                            std::initializer_list<const char*> fields,
                            CSLConstList options = nullptr) {
        OGRLayer* layer = dataset.CreateLayer(name, reference_, type, const_cast<char**>(options));
        if (layer == nullptr) {
            return Result<OGRLayer*>::failure(trap_.lastMessage("a layer could not be created"));
        }
        for (const char* field : fields) {
            OGRFieldDefn definition(field, OFTReal);
            if (layer->CreateField(&definition) != OGRERR_NONE) {
                return Result<OGRLayer*>::failure(
                    trap_.lastMessage("a field could not be created"));
            }
        }
        return layer;
    }

    // Fields are looked up by name because their place differs: lower is field 1 in the shared
    // GeoJSON layer, after level, but field 0 in a layer of bands alone. In the shared layer level
    // stays unset for bands.
    Status bands(OGRLayer& layer, const std::vector<BandPolygon>& bands) {
        OGRFeature feature(layer.GetLayerDefn());
        const int lower = feature.GetFieldIndex("lower");
        const int upper = feature.GetFieldIndex("upper");
        for (const BandPolygon& band : bands) {
            auto polygon = std::make_unique<OGRPolygon>();
            for (const PolygonRing& points : band.rings) {
                auto ring = std::make_unique<OGRLinearRing>();
                const auto count = static_cast<int>(points.x.size());
                // OGR wants the first point repeated at the end, so a ring of 4 points gets 5, the
                // last from 4 % 4 = 0. The ring must not be empty, as k % 0 is undefined. FALSE
                // skips clearing the new points, which are all set below.
                ring->setNumPoints(count + 1, FALSE);
                for (int k = 0; k <= count; ++k) {
                    const auto p = static_cast<std::size_t>(k % count);
                    ring->setPoint(k, points.x[p], points.y[p]);
                }
                // The polygon takes ownership, hence the release. OGR takes the first ring added
                // as the outer one and the rest as holes, so the order of band.rings matters.
                polygon->addRingDirectly(ring.release());
            }
            // The feature takes over the polygon and frees the one from the round before, so one
            // feature serves all bands.
            feature.SetGeometryDirectly(polygon.release());
            feature.SetField(lower, band.lower);
            feature.SetField(upper, band.upper);
            if (Status added = add(layer, feature); !added) {
                return added;
            }
        }
        return Status();
    }

    Status lines(OGRLayer& layer, const std::vector<ContourLine>& lines) {
        OGRFeature feature(layer.GetLayerDefn());
        const int level = feature.GetFieldIndex("level");
        for (const ContourLine& line : lines) {
            auto string = std::make_unique<OGRLineString>();
            // Copies the coordinates; y must hold as many values as x.
            string->setPoints(static_cast<int>(line.x.size()), line.x.data(), line.y.data());
            feature.SetGeometryDirectly(string.release());
            feature.SetField(level, line.level);
            if (Status added = add(layer, feature); !added) {
                return added;
            }
        }
        return Status();
    }

    // Closes the datasets, which writes what the drivers still hold.
    Status close() {
        // Destroying the pointers gives no result to test, so a failure while flushing shows only
        // in GDAL's last error. Every dataset and layer pointer handed out earlier is invalid from
        // here on.
        datasets_.clear();
        if (CPLGetLastErrorType() >= CE_Failure) {
            return Status::failure(trap_.lastMessage("it could not be written"));
        }
        return Status();
    }

private:
    Status add(OGRLayer& layer, OGRFeature& feature) {
        // CreateFeature stores the id it assigned in the feature. Without this reset the reused
        // feature would ask for the same id again instead of a new one.
        feature.SetFID(OGRNullFID);
        if (layer.CreateFeature(&feature) != OGRERR_NONE) {
            return Status::failure(trap_.lastMessage("a feature could not be written"));
        }
        return Status();
    }

    GDALDriver& driver_;
    OGRSpatialReference* reference_;
    const GdalErrorTrap& trap_;
    std::vector<Dataset> datasets_;
};

// Only the file name and stem of target are used here. GeoJSON gets one layer in one dataset,
// GeoPackage two layers in one dataset, and Shapefile a dataset for each layer. The figures matter
// to GeoJSON alone.
Status writeLayers(ContourFormat format, const ContourGeometry& geometry, int figures,
                   LayerWriter& writer, const MemoryOutput& output,
                   const std::filesystem::path& target) {
    const std::string name = target.filename().string();
    Result<GDALDataset*> main = writer.open(output.path(name));
    if (!main) {
        return main.status();
    }
    GDALDataset& dataset = **main;
    if (format == ContourFormat::GeoJson) {
        // One feature collection holds both kinds of geometry. Numbers get
        // the figures the project's precision needs: the levels print as
        // their decimal values (909.0909, not 909.09088134765625), and the
        // text, and its printing, stays short.
        const std::string precision = "SIGNIFICANT_FIGURES=" + std::to_string(figures);
        const char* const options[] = {precision.c_str(), nullptr};
        // The unknown geometry type lets polygons and lines share the layer.
        const Result<OGRLayer*> layer =
            writer.layer(dataset, "contours", wkbUnknown, {"level", "lower", "upper"}, options);
        if (!layer) {
            return layer.status();
        }
        if (Status written = writer.bands(**layer, geometry.bands); !written) {
            return written;
        }
        return writer.lines(**layer, geometry.lines);
    }
    GDALDataset* bandDataset = &dataset;
    if (format == ContourFormat::Shapefile) {
        // For map.shp the lines go to map.shp and the bands to map_bands.shp.
        const Result<GDALDataset*> other =
            writer.open(output.path(target.stem().string() + "_bands.shp"));
        if (!other) {
            return other.status();
        }
        bandDataset = *other;
    }
    // A GeoPackage writes thousands of features in one transaction many
    // times faster than one transaction each.
    const bool transaction =
        format == ContourFormat::GeoPackage && dataset.StartTransaction() == OGRERR_NONE;
    const Result<OGRLayer*> lines =
        writer.layer(dataset, "contour_lines", wkbLineString, {"level"});
    if (!lines) {
        return lines.status();
    }
    const Result<OGRLayer*> bands =
        writer.layer(*bandDataset, "contour_bands", wkbPolygon, {"lower", "upper"});
    if (!bands) {
        return bands.status();
    }
    if (Status written = writer.lines(**lines, geometry.lines); !written) {
        return written;
    }
    if (Status written = writer.bands(**bands, geometry.bands); !written) {
        return written;
    }
    // If the transaction could not be started, the features were written without one and there is
    // nothing to commit.
    if (transaction && dataset.CommitTransaction() != OGRERR_NONE) {
        return Status::failure("the layers could not be committed");
    }
    return Status();
}

} // namespace

Result<ContourFormat> contourFormatFor(const std::string& path) {
    const std::string extension = lowerCaseExtension(path);
    if (extension == ".geojson") {
        return ContourFormat::GeoJson;
    }
    if (extension == ".gpkg") {
        return ContourFormat::GeoPackage;
    }
    if (extension == ".shp") {
        return ContourFormat::Shapefile;
    }
    return Result<ContourFormat>::failure(path +
                                          ": contour layers are written as .geojson, .gpkg or "
                                          ".shp, not as \"" +
                                          extension + "\"");
}

Status writeContourLayers(const ProjectState& state, const std::string& path,
                          const MapPlacement& placement) {
    const auto refuse = [&path](const std::string& why) {
        return Status::failure(path + ": " + why);
    };
    // The message already begins with the path, so it is passed on as it is and not through
    // refuse.
    const Result<ContourFormat> format = contourFormatFor(path);
    if (!format) {
        return format.status();
    }
    if (const Status grid = checkExportableGrid(state); !grid) {
        return refuse(grid.message());
    }
    OGRSpatialReference reference;
    if (!placement.crs.empty()) {
        if (const Status crs = loadCrs(placement.crs, reference); !crs) {
            return refuse(crs.message());
        }
    }
    const ContourGeometry geometry = traceContourGeometry(state, placement);
    registerGdalDrivers();
    // The trap and the output are declared before the writer and so are destroyed after it, which
    // keeps the writer's references valid to its end.
    const GdalErrorTrap trap;
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName(*format));
    if (driver == nullptr) {
        return refuse(std::string("GDAL has no ") + driverName(*format) + " driver");
    }
    const std::filesystem::path target(path);
    const MemoryOutput output;
    LayerWriter writer(*driver, placement.crs.empty() ? nullptr : &reference, trap);
    Status written = writeLayers(*format, geometry, significantFigures(state, placement), writer,
                                 output, target);
    // Closing also runs after a failed write, but the first error is the one reported, as it is
    // nearer the cause.
    const Status closed = writer.close();
    if (written && !closed) {
        written = closed;
    }
    if (!written) {
        return refuse(written.message());
    }
    return output.publish(target.parent_path().string());
}

} // namespace wysk
