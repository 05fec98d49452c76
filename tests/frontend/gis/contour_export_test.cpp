// Contour lines and bands as map layers: the geometry lies where the field
// has its values (world coordinates, y up, shifted by the origin), the
// bands cover exactly the area above the first level, and the GeoJSON,
// GeoPackage and shapefile read back with OGR with their attributes.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <gdal_priv.h>
#include <map>
#include <memory>
#include <ogrsf_frmts.h>
#include <set>

#include "frontend/gis/contour_export.h"
#include "frontend/gis/contour_geometry.h"
#include "frontend/gis/gdal_session.h"
#include "frontend/gis/gis_fixtures.h"
#include "frontend/model/status_assertions.h"
#include "frontend/model/text_file.h"
#include "frontend/plot/band_polygon.h"

namespace wysk {
namespace {

using testing::gridOf;

// The area of a band's polygons (holes count negative), of all bands, or of
// the bands from lower to upper.
double bandArea(const ContourGeometry& g, double lower = -1e300, double upper = 1e300) {
    double area = 0;
    for (const BandPolygon& band : g.bands) {
        if (band.lower >= lower && band.upper <= upper) {
            for (const PolygonRing& ring : band.rings) {
                area += ringArea(ring.x, ring.y);
            }
        }
    }
    return area;
}

std::unique_ptr<OGRPolygon> ogrPolygon(const BandPolygon& band) {
    auto polygon = std::make_unique<OGRPolygon>();
    for (const PolygonRing& points : band.rings) {
        OGRLinearRing ring;
        for (std::size_t k = 0; k <= points.x.size(); ++k) {
            ring.addPoint(points.x[k % points.x.size()], points.y[k % points.x.size()]);
        }
        polygon->addRing(&ring);
    }
    return polygon;
}

// The area of the cells' parts from lo to hi, each cell cut on its own by
// the band walk: what the polygons of that band together must cover.
double areaIn(const ProjectState& s, float lo, float hi) {
    double area = 0;
    for (int i = 1; i < s.nx; ++i) {
        for (int j = 1; j < s.ny; ++j) {
            const auto x = [&](int k) { return s.gridX[static_cast<std::size_t>(k)]; };
            const auto y = [&](int k) { return s.gridY[static_cast<std::size_t>(k)]; };
            const auto c = [&](int a, int b) { return s.gridC[nodeIndex(a, b, s.ny)]; };
            const CellCorners cell{{x(i), x(i + 1), x(i + 1), x(i)},
                                   {y(j), y(j), y(j + 1), y(j + 1)},
                                   {c(i, j), c(i + 1, j), c(i + 1, j + 1), c(i, j + 1)}};
            float px[kMaxBandPoints];
            float py[kMaxBandPoints];
            const int n = bandPolygon(cell, lo, hi, px, py);
            if (n >= 3) {
                area += ringArea(std::vector<double>(px, px + n), std::vector<double>(py, py + n));
            }
        }
    }
    return area;
}

TEST(ContourGeometry, BandsTogetherCoverTheAreaAboveTheFirstLevel) {
    struct Case {
        const char* name;
        ProjectState state;
        double exact; // the area where the field is above the first level; < 0: unknown
    };
    // A plane c = x on 0..100 x 0..50 with levels 10, 20, ..., 90: the
    // part above 10 is 90 x 50, whatever the cells.
    ProjectState plane = gridOf(11, 6, 0, 100, 0, 50, [](double x, double) { return x; });
    plane.contourCount = 9;
    for (int k = 0; k < 9; ++k) {
        plane.contourValues[static_cast<std::size_t>(k)] = 10.0f * (k + 1);
    }
    // All nodes above the first level: the whole window.
    ProjectState above = gridOf(4, 3, -3, 3, 0, 4, [](double x, double y) { return 5 + x + y; });
    above.contourCount = 3;
    above.contourValues[0] = 0.5f;
    above.contourValues[1] = 4.0f;
    above.contourValues[2] = 8.0f;
    Case cases[] = {
        {"plane", plane, 90.0 * 50.0},
        {"all above", above, 6.0 * 4.0},
        // A plume and a peak with closed lines: no closed form, the cells
        // cut once at the first level are the reference. (In a saddle cell,
        // whose diagonal corners lie on opposite sides of two band limits,
        // neighbouring bands overlap: the drawing paints the upper one over
        // the lower, and the layers hold them in the same order.)
        {"plume", testing::startUpWithPlume(), -1},
        {"peak",
         gridOf(9, 7, 0, 8, 0, 6,
                [](double x, double y) {
                    return 100 - (x - 4.3) * (x - 4.3) - (y - 2.8) * (y - 2.8);
                }),
         -1},
    };
    for (Case& c : cases) {
        ProjectState& s = c.state;
        const ContourGeometry g = traceContourGeometry(s, {});
        ASSERT_FALSE(g.bands.empty()) << c.name;
        const double expected = c.exact >= 0 ? c.exact : areaIn(s, s.contourValues[0], 3e38f);
        const double window = (static_cast<double>(s.xMax) - s.xMin) * (s.yMax - s.yMin);
        EXPECT_NEAR(bandArea(g), expected, 1e-5 * window) << c.name;
        // Each band's regions cover just what its cell parts cover.
        for (int k = 0; k < s.contourCount; ++k) {
            const float lo = s.contourValues[static_cast<std::size_t>(k)];
            const float hi =
                k + 1 < s.contourCount ? s.contourValues[static_cast<std::size_t>(k) + 1] : s.cMax;
            EXPECT_NEAR(bandArea(g, decimalValue(lo), decimalValue(hi)), areaIn(s, lo, hi),
                        1e-5 * window)
                << c.name << " band " << k;
        }
        for (const BandPolygon& band : g.bands) {
            ASSERT_FALSE(band.rings.empty()) << c.name;
            EXPECT_GT(ringArea(band.rings[0].x, band.rings[0].y), 0.0)
                << c.name << ": the outer ring counter-clockwise, not empty";
            for (std::size_t h = 1; h < band.rings.size(); ++h) {
                EXPECT_LT(ringArea(band.rings[h].x, band.rings[h].y), 0.0)
                    << c.name << ": a hole clockwise";
            }
            EXPECT_TRUE(ogrPolygon(band)->IsValid()) << c.name << " band " << band.lower;
            EXPECT_LT(band.lower, band.upper) << c.name;
        }
    }
}

ProjectState withLevels(ProjectState s, std::initializer_list<float> levels) {
    s.contourCount = static_cast<int>(levels.size());
    std::copy(levels.begin(), levels.end(), s.contourValues.begin());
    return s;
}

TEST(ContourGeometry, CellPartsOfABandJoinIntoItsRegions) {
    // How many regions band 0 makes and how many holes each has, in the
    // order they come.
    struct Case {
        const char* name;
        ProjectState state;
        std::vector<std::size_t> holes;
    };
    const auto radius = [](double x, double y) { return std::sqrt(x * x + y * y); };
    const Case cases[] = {
        // All nodes in the band: one rectangle over the window.
        {"whole window",
         withLevels(gridOf(6, 4, 0, 50, 0, 30, [](double x, double y) { return 2 + x + y; }),
                    {1, 1000}),
         {0}},
        // A peak: the band below the top one rings it.
        {"ring round a peak",
         withLevels(gridOf(11, 11, -5, 5, -5, 5,
                           [&](double x, double y) { return 100 - 4 * radius(x, y); }),
                    {70, 85}),
         {1}},
        // A crest on a circle round a low centre: the band outside the
        // crest has a hole, and inside the hole an island of the same band.
        {"island in a hole",
         withLevels(gridOf(21, 21, -5, 5, -5, 5,
                           [&](double x, double y) {
                               const double r = radius(x, y) - 2.5;
                               return 30 + 70 * std::exp(-2 * r * r);
                           }),
                    {10, 50}),
         {1, 0}},
        // Two cells of the band meet at one node whose value is the band's
        // lower limit: two regions, not one ring through that node twice.
        {"touching at a node",
         withLevels(gridOf(3, 3, 0, 2, 0, 2,
                           [](double x, double y) {
                               if (x == 1 && y == 1) {
                                   return 1.0;
                               }
                               return x == y ? 5.0 : 0.0;
                           }),
                    {1, 10}),
         {0, 0}},
    };
    for (const Case& c : cases) {
        const ContourGeometry g = traceContourGeometry(c.state, {});
        std::vector<std::size_t> holes;
        for (const BandPolygon& band : g.bands) {
            if (band.lower == c.state.contourValues[0]) {
                holes.push_back(band.rings.size() - 1);
                EXPECT_TRUE(ogrPolygon(band)->IsValid()) << c.name;
            }
        }
        EXPECT_EQ(holes, c.holes) << c.name;
    }
    // The whole window's outline keeps its four corners only.
    const ContourGeometry window = traceContourGeometry(cases[0].state, {});
    ASSERT_EQ(window.bands.size(), 1u);
    const PolygonRing& outline = window.bands[0].rings[0];
    std::set<std::pair<double, double>> corners;
    for (std::size_t k = 0; k < outline.x.size(); ++k) {
        corners.insert({outline.x[k], outline.y[k]});
    }
    EXPECT_EQ(outline.x.size(), 4u);
    EXPECT_EQ(corners, (std::set<std::pair<double, double>>{{0, 0}, {50, 0}, {50, 30}, {0, 30}}));
}

TEST(ContourGeometry, LinesLieOnTheirLevelInWorldCoordinatesShiftedByTheOrigin) {
    // c = y rises to the north: a line drawn in the view's y-down page
    // coordinates would come out mirrored, at y = yMax + yMin - level.
    // c = x + 2 y tilts the lines so that x matters too. On a plane the
    // triangles interpolate exactly, so every point lies on its level.
    struct Case {
        const char* name;
        double a;
        double b;
    };
    const Case cases[] = {{"north", 0, 1}, {"tilted", 1, 2}};
    const MapPlacement placement{350000, 5600000, {}};
    for (const Case& c : cases) {
        const ProjectState s =
            gridOf(7, 5, 0, 60, 10, 50, [&](double x, double y) { return c.a * x + c.b * y; });
        const ContourGeometry g = traceContourGeometry(s, placement);
        ASSERT_FALSE(g.lines.empty()) << c.name;
        std::set<float> levels;
        for (const ContourLine& line : g.lines) {
            levels.insert(line.level);
            ASSERT_GE(line.x.size(), 2u);
            for (std::size_t k = 0; k < line.x.size(); ++k) {
                const double x = line.x[k] - placement.originX;
                const double y = line.y[k] - placement.originY;
                EXPECT_NEAR(c.a * x + c.b * y, line.level, 1e-3) << c.name;
                EXPECT_GE(x, s.xMin - 1e-3);
                EXPECT_LE(x, s.xMax + 1e-3);
            }
        }
        // Every contour value has its line.
        EXPECT_EQ(levels.size(), static_cast<std::size_t>(s.contourCount)) << c.name;
    }
}

TEST(ContourFormat, ChosenByTheExtension) {
    struct Case {
        const char* path;
        bool ok;
        ContourFormat format;
    };
    const Case cases[] = {
        {"plume.geojson", true, ContourFormat::GeoJson},
        {"out/Plume.GeoJSON", true, ContourFormat::GeoJson},
        {"plume.gpkg", true, ContourFormat::GeoPackage},
        {"plume.SHP", true, ContourFormat::Shapefile},
        {"plume.json", false, {}},
        {"plume.tif", false, {}},
        {"plume", false, {}},
    };
    for (const Case& c : cases) {
        const Result<ContourFormat> format = contourFormatFor(c.path);
        EXPECT_EQ(format.ok(), c.ok) << c.path;
        if (c.ok && format) {
            EXPECT_EQ(*format, c.format) << c.path;
        } else if (!format) {
            EXPECT_NE(format.message().find(".geojson, .gpkg or .shp"), std::string::npos);
        }
    }
}

struct Closer {
    void operator()(GDALDataset* d) const { GDALClose(d); }
};
using Vector = std::unique_ptr<GDALDataset, Closer>;

Vector openVector(const std::string& path) {
    registerGdalDrivers();
    return Vector(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
}

// What one layer holds, as OGR reads it back.
struct LayerContent {
    int lines = 0;
    int polygons = 0;
    int invalid = 0;
    double polygonArea = 0;
    std::set<double> levels;
    std::set<std::pair<double, double>> bands; // lower, upper
    std::string crsCode;
};

LayerContent readLayer(OGRLayer& layer) {
    LayerContent content;
    if (const OGRSpatialReference* crs = layer.GetSpatialRef()) {
        const char* code = crs->GetAuthorityCode(nullptr);
        content.crsCode = code != nullptr ? code : "";
    }
    for (const auto& feature : layer) {
        const OGRGeometry* geometry = feature->GetGeometryRef();
        const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
        if (type == wkbLineString) {
            ++content.lines;
            content.levels.insert(feature->GetFieldAsDouble("level"));
        } else if (type == wkbPolygon) {
            ++content.polygons;
            content.invalid += geometry->IsValid() ? 0 : 1;
            content.polygonArea += geometry->toPolygon()->get_Area();
            content.bands.insert(
                {feature->GetFieldAsDouble("lower"), feature->GetFieldAsDouble("upper")});
        }
    }
    return content;
}

class ContourLayers : public testing::ScratchDirectory {};

TEST_F(ContourLayers, EachFormatReadsBackWithItsLayersAndAttributes) {
    const ProjectState s = testing::startUpWithPlume();
    const MapPlacement placement{500000, 4200000, "EPSG:32633"};
    const ContourGeometry traced = traceContourGeometry(s, placement);
    const double area = bandArea(traced);
    std::set<double> levels;
    std::set<std::pair<double, double>> bands;
    for (int k = 0; k < s.contourCount; ++k) {
        levels.insert(decimalValue(s.contourValues[static_cast<std::size_t>(k)]));
        bands.insert(
            {decimalValue(s.contourValues[static_cast<std::size_t>(k)]),
             decimalValue(k + 1 < s.contourCount ? s.contourValues[static_cast<std::size_t>(k) + 1]
                                                 : s.cMax)});
    }
    struct Case {
        const char* file;
        // The files to open and the layer in each that holds the lines, the
        // bands or both.
        std::vector<std::pair<const char*, const char*>> layers;
    };
    const Case cases[] = {
        {"plume.geojson", {{"plume.geojson", "contours"}}},
        {"plume.gpkg", {{"plume.gpkg", "contour_lines"}, {"plume.gpkg", "contour_bands"}}},
        {"plume.shp", {{"plume.shp", "plume"}, {"plume_bands.shp", "plume_bands"}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(succeeded(writeContourLayers(s, file(c.file), placement))) << c.file;
        LayerContent all;
        for (const auto& [name, layerName] : c.layers) {
            const Vector dataset = openVector(file(name));
            ASSERT_TRUE(dataset) << name;
            OGRLayer* layer = dataset->GetLayerByName(layerName);
            ASSERT_NE(layer, nullptr) << name << " " << layerName;
            const LayerContent content = readLayer(*layer);
            EXPECT_EQ(content.crsCode, "32633") << name;
            all.lines += content.lines;
            all.polygons += content.polygons;
            all.invalid += content.invalid;
            all.polygonArea += content.polygonArea;
            all.levels.insert(content.levels.begin(), content.levels.end());
            all.bands.insert(content.bands.begin(), content.bands.end());
        }
        EXPECT_EQ(all.lines, static_cast<int>(traced.lines.size())) << c.file;
        EXPECT_EQ(all.polygons, static_cast<int>(traced.bands.size())) << c.file;
        EXPECT_EQ(all.invalid, 0) << c.file;
        EXPECT_NEAR(all.polygonArea, area, 1e-6 * area) << c.file;
        EXPECT_EQ(all.levels, levels) << c.file;
        EXPECT_EQ(all.bands, bands) << c.file;
    }
}

TEST_F(ContourLayers, FailuresNameTheFileAndLeaveItAsItWas) {
    const ProjectState plume = testing::startUpWithPlume();
    const ProjectState noResult;
    struct Case {
        const ProjectState* state;
        std::string name;
        MapPlacement placement;
        const char* why;
    };
    const Case cases[] = {
        {&noResult, "kept.geojson", {}, "run a model first"},
        {&plume, "kept.gpkg", {0, 0, "EPSG:0"}, "must be EPSG:NNNN"},
        {&plume, "kept.geojson", {0, 0, "EPSG:99999"}, "is not a coordinate reference system"},
        {&plume, "kept.kml", {}, ".geojson, .gpkg or .shp"},
    };
    for (const Case& c : cases) {
        const std::string path = file(c.name);
        { std::ofstream(path) << "earlier export"; }
        const Status written = writeContourLayers(*c.state, path, c.placement);
        ASSERT_FALSE(written.ok()) << c.why;
        EXPECT_EQ(written.message().rfind(path + ": ", 0), 0u) << written.message();
        EXPECT_NE(written.message().find(c.why), std::string::npos) << written.message();
        EXPECT_EQ(*readTextFile(path), "earlier export") << c.why;
    }
    const std::string missing = file("no-such-directory/plume.geojson");
    const Status written = writeContourLayers(plume, missing, {});
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.message().find(missing), std::string::npos) << written.message();
}

} // namespace
} // namespace wysk
