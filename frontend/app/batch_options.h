#pragma once
// The command line of the batch front end:
//
//   wysk --batch [--set FIELD=VALUE]... [--points FILE.csv] [--model domenico|velmor]
//        [--levels V1,V2,...|log] [--measured] [--timeout SECONDS] [--display
//        contour|colormap|colorcontour|comparison|series]
//        [--times START:END:COUNT] [--limit C] [--series FILE.csv] [--log-axis]
//        [--backdrop-bmp FILE] [--bitmap-extent XMIN,XMAX,YMIN,YMAX]
//        [--backdrop-emf FILE] [--metafile-extent XMIN,XMAX,YMIN,YMAX] [--dxf FILE]
//        [--report FILE] [--grid FILE]
//        [--export FILE [--size WxH] [--scale F] [--page letter|a4|a3[,landscape]]]
//        [--geotiff FILE.tif] [--contours FILE.geojson|.gpkg|.shp]
//        [--origin X0,Y0] [--crs EPSG:NNNN] [--save FILE.wtf] [PROJECT.wtf]
//   wysk --fields [--all]
//
// The options may come in any order; the work is always done in the order
// of the fields below.

#include <optional>
#include <string>
#include <vector>

#include "frontend/gis/map_placement.h"
#include "frontend/model/result.h"
#include "frontend/model/series_times.h"
#include "frontend/plot/canvas.h"

namespace wysk {

enum class BatchModel { DomenicoRobins, Velmor };

// The contour levels of --levels: the values given, or (logarithmic) the
// powers of ten between cMin and cMax.
struct BatchLevels {
    bool logarithmic = false;
    std::vector<float> values; // ascending
};

// World extents of a backdrop picture.
struct BatchExtent {
    float xMin = 0.0f;
    float xMax = 0.0f;
    float yMin = 0.0f;
    float yMax = 0.0f;
    friend bool operator==(const BatchExtent&, const BatchExtent&) = default;
};

struct BatchOptions {
    bool batch = false;
    bool help = false;
    bool fields = false;    // list the fields --set accepts, and do nothing else
    bool allFields = false; // --fields --all: the internal fields too
    std::optional<std::string> project;
    std::vector<std::string> settings; // FIELD=VALUE, in command-line order
    std::optional<std::string> points;
    std::optional<BatchModel> model;
    std::optional<BatchLevels> levels; // set after the model run, which lays out its own
    bool measured = false;
    std::optional<int> timeoutSeconds; // a solver run that takes longer is ended
    std::optional<int> displayMode;
    // Backdrops under the exported map, set after the settings.
    std::optional<std::string> backdropBitmap;
    std::optional<BatchExtent> bitmapExtent;
    std::optional<std::string> backdropMetafile;
    std::optional<BatchExtent> metafileExtent;
    std::optional<std::string> dxf;
    std::optional<std::string> report;
    std::optional<std::string> grid;
    std::optional<std::string> exportPath;
    std::optional<Size> exportSize;
    std::optional<double> exportScale;   // raster pictures drawn this many times larger
    std::optional<Size> page;            // the page of --page, in hundredths of an inch
    std::optional<std::string> geotiff;  // the grid as a GeoTIFF raster
    std::optional<std::string> contours; // contour lines and bands as vector layers
    std::optional<MapOrigin> origin;     // added to the model's x and y on the map
    std::optional<std::string> crs;      // EPSG:NNNN of the map exports
    std::optional<std::string> save;
    // Concentration over time at the wells: the times, the limit whose first
    // exceedance is reported, the CSV of the curves, and a logarithmic
    // concentration axis for the picture.
    std::optional<SeriesTimes> times;
    std::optional<float> limit;
    std::optional<std::string> series;
    bool logAxis = false;
    // True when the job computes the curves (any of the four above, or the
    // series display).
    bool wantsSeries() const;
};

// args without the program name. A failure is the usage error.
Result<BatchOptions> parseCommandLine(const std::vector<std::string>& args);

// The usage text, one option per line.
std::string batchUsage();

// What --fields prints: every field that --set accepts, one per line, with
// its unit, start-up value, allowed range and the dialog that edits it,
// then what the fields mean for heat transport. Each field is marked with
// the computation that reads it; internal fields are left out unless all.
std::string fieldListing(bool all = false);

} // namespace wysk
