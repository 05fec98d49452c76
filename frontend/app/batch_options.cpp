/*
 * Turns the command-line arguments into a BatchOptions or a single usage error, and produces the
 * texts of the usage and --fields listings. The Parser reads the arguments from left to right,
 * with one handler per kind of value, and stops at the first error. Rules that tie options
 * together are checked only after the last argument, because options may come in any order.
 * Nothing is run or written here: values are checked as far as their text allows and kept for the
 * job.
 */
#include "frontend/app/batch_options.h"

#include <array>
#include <string_view>
#include <utility>

#include "frontend/app/paper_page.h"
#include "frontend/gis/contour_export.h"
#include "frontend/gis/file_extension.h"
#include "frontend/gis/spatial_reference.h"
#include "frontend/model/contour_levels.h"
#include "frontend/model/field_table.h"
#include "frontend/model/heat_transport_units.h"
#include "frontend/model/input_limits.h"
#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"
#include "frontend/model/strict_number.h"

namespace wysk {

namespace {

// display() matches these words exactly, but its error message and the usage text list them by
// hand, so a new word has to be added in all three places.
constexpr std::array<std::pair<std::string_view, int>, 5> kDisplayModes = {{
    {"contour", kDisplayContourLines},
    {"colormap", kDisplayColorMap},
    {"colorcontour", kDisplayColorContour},
    {"comparison", kDisplayComparison},
    {"series", kDisplaySeries},
}};

// A page drawn 20 times larger is a picture of 17000 x 22000 pixels.
constexpr float kLargestScale = 20.0F;

// "WxH" with both sides positive.
std::optional<Size> parseSize(std::string_view text) {
    // The first x separates, so "850x1100" gives 850 and 1100, while "850" has no separator and
    // "x1100" leaves an empty width to parse.
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = parseStrictInt(text.substr(0, x));
    const auto height = parseStrictInt(text.substr(x + 1));
    if (!width || !height || *width <= 0 || *height <= 0) {
        return std::nullopt;
    }
    return Size{*width, *height};
}

// "log", or ascending numbers separated by commas, 1 to 20 of them.
Result<BatchLevels> parseLevels(std::string_view text) {
    if (text == "log") {
        // The values stay empty, since the powers of ten depend on a concentration range that is
        // not known while the arguments are read.
        return BatchLevels{true, {}};
    }
    BatchLevels levels;
    for (;;) {
        const auto comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const auto value = parseStrictFloat(item);
        if (!value) {
            std::string message(1, '"');
            message.append(item).append("\" is not a number");
            return Result<BatchLevels>::failure(std::move(message));
        }
        // Each value must be strictly greater than the one before: "1,5,10" passes, while "1,5,5"
        // stops at the second 5.
        if (!levels.values.empty() && *value <= levels.values.back()) {
            return Result<BatchLevels>::failure("the levels must rise from one to the next");
        }
        levels.values.push_back(*value);
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    // Counted after the loop, so a bad number or a wrong order is reported before an excessive
    // count.
    if (levels.values.size() > static_cast<std::size_t>(kMostContourLevels)) {
        return Result<BatchLevels>::failure("at most " + std::to_string(kMostContourLevels) +
                                            " levels can be drawn");
    }
    return levels;
}

// "XMIN,XMAX,YMIN,YMAX", four numbers.
std::optional<BatchExtent> parseExtent(std::string_view text) {
    float values[4] = {};
    for (int k = 0; k < 4; ++k) {
        const auto comma = text.find(',');
        // A comma must follow the first three numbers and must not follow the fourth. With
        // "0,750,-50" the comma is missing at k = 2, and with five numbers there is one too many
        // at k = 3; both are refused.
        if ((k < 3) == (comma == std::string_view::npos)) {
            return std::nullopt;
        }
        const auto value = parseStrictFloat(text.substr(0, comma));
        if (!value) {
            return std::nullopt;
        }
        values[k] = *value;
        // At the last number comma is npos, and adding 1 would wrap to 0, so the remaining length
        // is removed instead.
        text.remove_prefix(k < 3 ? comma + 1 : text.size());
    }
    return BatchExtent{values[0], values[1], values[2], values[3]};
}

// Holds the read position, the options gathered so far and the first error. Handlers report
// failure by filling error_ rather than by a return value, and a non-empty error_ ends the loop in
// run() and skips the checks after it.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    Result<BatchOptions> run() {
        while (next_ < args_.size() && error_.empty()) {
            // The position moves past the option before its handler runs, so that value() finds
            // the option's own value next.
            option(args_[next_++]);
        }
        // Has to be tested apart from the --batch rule below, because --fields switches batch on
        // itself and would satisfy that rule.
        if (error_.empty() && options_.fields && hasBatchWork()) {
            error_ = "--fields lists the fields and takes no other work";
        }
        // A project file alone does not count as work, so naming one without --batch is accepted,
        // whereas adding --report FILE to it is not.
        if (error_.empty() && !options_.help && !options_.fields && !options_.batch &&
            hasBatchWork()) {
            error_ = "the options need --batch";
        }
        if (error_.empty() && options_.allFields && !options_.fields) {
            error_ = "--all goes with --fields";
        }
        if (error_.empty() && options_.exportSize && !options_.exportPath) {
            error_ = "--size needs --export";
        }
        if (error_.empty() && options_.exportScale && !options_.exportPath) {
            error_ = "--scale needs --export";
        }
        if (error_.empty() && options_.page && !options_.exportPath) {
            error_ = "--page needs --export";
        }
        // One map file is enough for either option. When both --origin and --crs are given without
        // one, the message names --origin.
        if (error_.empty() && (options_.origin || options_.crs) && !options_.geotiff &&
            !options_.contours) {
            error_ = std::string(options_.origin ? "--origin" : "--crs") +
                     " needs --geotiff or --contours";
        }
        if (!error_.empty()) {
            return Result<BatchOptions>::failure(std::move(error_));
        }
        // Moves the gathered options out, so run() can be called only once on a Parser.
        return std::move(options_);
    }

private:
    // Lists whatever asks the job to do something. --size, --scale and --page are left out because
    // each needs --export, which is listed. A new working option has to be added here, or it would
    // be accepted without --batch and alongside --fields.
    bool hasBatchWork() const {
        return !options_.settings.empty() || options_.points || options_.model || options_.levels ||
               options_.measured || options_.timeoutSeconds || options_.displayMode ||
               options_.report || options_.grid || options_.exportPath || options_.save ||
               options_.wantsSeries() || options_.geotiff || options_.contours || options_.origin ||
               options_.crs || options_.backdropBitmap || options_.bitmapExtent ||
               options_.backdropMetafile || options_.metafileExtent || options_.dxf;
    }

    // Takes the next argument whatever it looks like, even with a leading dash, so that "--origin
    // -500,200" works. Consuming it here also keeps the main loop from reading it as an option or
    // a project file.
    std::optional<std::string> value(const std::string& name) {
        if (next_ >= args_.size()) {
            error_ = name + " needs a value";
            return std::nullopt;
        }
        return args_[next_++];
    }

    // Refuses a repeated option instead of letting the last one win. Plain switches such as
    // --measured do not pass through here and may be repeated, and --set collects its values in a
    // list.
    template <typename T> void once(std::optional<T>& slot, const std::string& name, T v) {
        if (slot) {
            error_ = name + " is given twice";
            return;
        }
        slot = std::move(v);
    }

    // Stores the name as typed, without looking at the file; a missing value has already set the
    // error in value().
    void path(std::optional<std::string>& slot, const std::string& name) {
        if (auto v = value(name)) {
            once(slot, name, *v);
        }
    }

    // Known options are tried first, then anything else with a leading dash is refused, and what
    // remains is the project file. The order matters: without the dash test a mistyped option
    // would be opened as a project.
    void option(const std::string& arg) {
        if (arg == "--batch") {
            options_.batch = true;
        } else if (arg == "--help" || arg == "-h") {
            options_.help = true;
        } else if (arg == "--version") {
            options_.version = true;
        } else if (arg == "--fields") {
            // The listing is a job without a window, with or without --batch.
            options_.fields = true;
            options_.batch = true;
        } else if (arg == "--all") {
            options_.allFields = true;
        } else if (arg == "--set") {
            if (auto v = value(arg)) {
                // Kept as raw text in command-line order, because a later setting may depend on an
                // earlier one, such as a list on its count.
                options_.settings.push_back(*v);
            }
        } else if (arg == "--points") {
            path(options_.points, arg);
        } else if (arg == "--model") {
            model(arg);
        } else if (arg == "--levels") {
            levels(arg);
        } else if (arg == "--measured") {
            options_.measured = true;
        } else if (arg == "--timeout") {
            timeout(arg);
        } else if (arg == "--display") {
            display(arg);
        } else if (arg == "--backdrop-bmp") {
            path(options_.backdropBitmap, arg);
        } else if (arg == "--bitmap-extent") {
            extent(options_.bitmapExtent, arg);
        } else if (arg == "--backdrop-emf") {
            path(options_.backdropMetafile, arg);
        } else if (arg == "--metafile-extent") {
            extent(options_.metafileExtent, arg);
        } else if (arg == "--dxf") {
            path(options_.dxf, arg);
        } else if (arg == "--report") {
            path(options_.report, arg);
        } else if (arg == "--grid") {
            path(options_.grid, arg);
        } else if (arg == "--export") {
            path(options_.exportPath, arg);
        } else if (arg == "--size") {
            size(arg);
        } else if (arg == "--scale") {
            scale(arg);
        } else if (arg == "--page") {
            page(arg);
        } else if (arg == "--save") {
            path(options_.save, arg);
        } else if (arg == "--times") {
            times(arg);
        } else if (arg == "--limit") {
            limit(arg);
        } else if (arg == "--series") {
            path(options_.series, arg);
        } else if (arg == "--log-axis") {
            options_.logAxis = true;
        } else if (arg == "--geotiff" || arg == "--contours" || arg == "--origin" ||
                   arg == "--crs") {
            // The four options share one handler, which tells them apart by name again.
            mapExport(arg);
        } else if (arg.size() > 1 && arg.front() == '-') {
            error_ = "unknown option " + arg;
        } else if (options_.project) {
            error_ = "only one project file can be opened, not also " + arg;
        } else {
            options_.project = arg;
        }
    }

    void model(const std::string& name) {
        const auto v = value(name);
        if (!v) {
            return;
        }
        if (*v == "domenico") {
            once(options_.model, name, BatchModel::DomenicoRobins);
        } else if (*v == "velmor") {
            once(options_.model, name, BatchModel::Velmor);
        } else {
            error_ = name + " must be domenico or velmor, not " + *v;
        }
    }

    // A failure from parseLevels gets the option's name and form put in front, so "5,1" is
    // reported as a --levels error with the reason after it.
    void levels(const std::string& name) {
        const auto v = value(name);
        if (!v) {
            return;
        }
        Result<BatchLevels> parsed = parseLevels(*v);
        if (parsed) {
            once(options_.levels, name, std::move(*parsed));
        } else {
            error_ = name + " takes V1,V2,... or log: " + parsed.message();
        }
    }

    void timeout(const std::string& name) {
        const auto v = value(name);
        if (!v) {
            return;
        }
        const auto seconds = parseStrictInt(*v);
        // Zero and negative numbers are refused along with unreadable text, so a stored timeout is
        // at least one second.
        if (seconds && *seconds > 0) {
            once(options_.timeoutSeconds, name, *seconds);
        } else {
            error_ = name + " must be a whole number of seconds above 0, not " + *v;
        }
    }

    void display(const std::string& name) {
        const auto v = value(name);
        if (!v) {
            return;
        }
        for (const auto& [word, mode] : kDisplayModes) {
            if (*v == word) {
                once(options_.displayMode, name, mode);
                // Leaves on the first match, whether or not once() found a duplicate; otherwise
                // the message after the loop would replace the more precise one.
                return;
            }
        }
        error_ = name + " must be contour, colormap, colorcontour, comparison or series, not " + *v;
    }

    void times(const std::string& name) {
        const auto v = value(name);
        if (!v) {
            return;
        }
        // The form and the reason are joined in one message because parseSeriesTimes reports only
        // what is wrong with the value.
        const Result<SeriesTimes> parsed = parseSeriesTimes(*v);
        if (parsed) {
            once(options_.times, name, *parsed);
        } else {
            error_ = name + " takes START:END:COUNT: " + parsed.message();
        }
    }

    void limit(const std::string& name) {
        const auto v = value(name);
        if (!v) {
            return;
        }
        const auto parsed = parseStrictFloat(*v);
        // The comparison is also false for a not-a-number value, so only limits above 0 are
        // stored.
        if (parsed && *parsed > 0.0f) {
            once(options_.limit, name, *parsed);
        } else {
            error_ = name + " must be a concentration above 0, not " + *v;
        }
    }

    // The map exports and where they sit on the map. The file formats and
    // the CRS are checked here, before any model run.
    void mapExport(const std::string& name) {
        const auto v = value(name);
        if (!v) {
            return;
        }
        if (name == "--geotiff") {
            // The extension is compared in its lower-case form, and only .tif and .tiff pass. The
            // path itself is stored as typed.
            const std::string extension = lowerCaseExtension(*v);
            if (extension != ".tif" && extension != ".tiff") {
                error_ = name + " writes a .tif or .tiff file, not " + *v;
                return;
            }
            once(options_.geotiff, name, *v);
        } else if (name == "--contours") {
            // The format is determined only to refuse an unsupported name early; the result is
            // dropped and just the path is kept.
            if (const Result<ContourFormat> format = contourFormatFor(*v); !format) {
                error_ = name + ": " + format.message();
                return;
            }
            once(options_.contours, name, *v);
        } else if (name == "--origin") {
            const Result<MapOrigin> origin = parseMapOrigin(*v);
            if (!origin) {
                error_ = name + ": " + origin.message();
                return;
            }
            once(options_.origin, name, *origin);
        } else if (const Status crs = checkCrs(*v); !crs) {
            error_ = name + ": " + crs.message();
        } else {
            once(options_.crs, name, *v);
        }
    }

    // Serves both backdrops: the caller passes the slot to fill, and the name is used only in
    // messages. A repeat is detected per slot, so one bitmap extent and one metafile extent can
    // stand together.
    void extent(std::optional<BatchExtent>& slot, const std::string& name) {
        const auto v = value(name);
        if (!v) {
            return;
        }
        if (const auto parsed = parseExtent(*v)) {
            once(slot, name, *parsed);
        } else {
            error_ = name +
                     " must be XMIN,XMAX,YMIN,YMAX in world units, for example "
                     "0,750,-50,50, not " +
                     *v;
        }
    }

    void size(const std::string& name) {
        const auto v = value(name);
        if (!v) {
            return;
        }
        if (const auto parsed = parseSize(*v)) {
            once(options_.exportSize, name, *parsed);
        } else {
            error_ = name + " must be WIDTHxHEIGHT in pixels, for example 850x1100, not " + *v;
        }
    }

    void scale(const std::string& name) {
        const auto v = value(name);
        if (!v) {
            return;
        }
        const auto factor = parseStrictFloat(*v);
        // The upper bound is inclusive: 20 is accepted, 20.5 and 0 are not. The message takes its
        // limit from the same constant, cut to a whole number.
        if (factor && *factor > 0.0F && *factor <= kLargestScale) {
            once(options_.exportScale, name, static_cast<double>(*factor));
        } else {
            error_ = name + " must be a number above 0 and at most " +
                     std::to_string(static_cast<int>(kLargestScale)) + ", not " + *v;
        }
    }

    void page(const std::string& name) {
        const auto v = value(name);
        if (!v) {
            return;
        }
        // Names are resolved to a page size at once, so the stored option holds the dimensions and
        // no longer the paper's name.
        if (const auto parsed = pageOfPaperName(*v)) {
            once(options_.page, name, *parsed);
        } else {
            error_ =
                name + " must be letter, a4 or a3, with ,landscape for a turned page, not " + *v;
        }
    }

    // A reference, so the argument list must outlive the Parser; parseCommandLine uses the Parser
    // as a temporary within one expression.
    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
    BatchOptions options_;
    std::string error_;
};

// The most an input may ask for, as --help states it.
std::string limitsText() {
    // Most limits are built from the constants, so the help follows when one changes. The 256 MiB
    // file size is plain text and has to be kept in step by hand.
    const std::string pictureSide = std::to_string(kMaxPictureSide);
    return "Limits: " + std::to_string(kMinGridNodes) + ".." + std::to_string(kMaxGridNodes) +
           " grid nodes along x and along y; at most " + std::to_string(kMaxMeasuredWells) +
           " measured wells\n(project file, --points, the table); PNG and BMP pictures at most " +
           pictureSide + "x" + pictureSide +
           " pixels;\nproject, wells and vm1.con files at most 256 MiB; a DXF backdrop draws its "
           "first " +
           std::to_string(kMaxDxfEntities) + " entities\n(" + std::to_string(kMaxDxfVertices) +
           " vertices); the solver's own limits: velmorw --help.\n";
}

} // namespace

bool BatchOptions::wantsSeries() const {
    // An absent display mode compares unequal to any mode, so leaving out --display does not by
    // itself ask for the curves. hasBatchWork() relies on this for --times, --limit, --series and
    // --log-axis.
    return times || limit || series || logAxis || displayMode == kDisplaySeries;
}

Result<BatchOptions> parseCommandLine(const std::vector<std::string>& args) {
    return Parser(args).run();
}

std::string batchUsage() {
    // Written by hand beside Parser::option, so an option added there needs a line here too. Only
    // the limits at the end are put together from constants.
    return "usage: wysk --batch [OPTIONS] [PROJECT.wtf]\n"
           "  --set FIELD=VALUE      set a project field (repeatable; lists comma-separated)\n"
           "  --points FILE.csv      measured points from columns x, y, z, concentration\n"
           "                         (and optionally the well name and the sampling time)\n"
           "  --model domenico|velmor  compute the concentration grid\n"
           "  --levels V1,V2,...|log  contour levels after the run (log: powers of ten)\n"
           "  --measured             compare the model with the measured concentrations\n"
           "  --timeout SECONDS      end a solver run that takes longer\n"
           "  --display contour|colormap|colorcontour|comparison|series\n"
           "  --backdrop-bmp FILE    a bitmap (BMP or DIB) under the exported map\n"
           "  --bitmap-extent XMIN,XMAX,YMIN,YMAX  where the bitmap lies (world units)\n"
           "  --backdrop-emf FILE    an enhanced metafile under the exported map\n"
           "  --metafile-extent XMIN,XMAX,YMIN,YMAX  where the metafile lies\n"
           "  --dxf FILE             the lines and points of a DXF file under the map\n"
           "                         (the project's dxfFileName)\n"
           "  --report FILE          write the report\n"
           "  --grid FILE            write the Surfer ASCII grid file\n"
           "  --export FILE          write the picture (.png .bmp .svg .pdf .emf)\n"
           "  --size WxH             picture size in page units (default the page, 850x1100)\n"
           "  --scale F              draw .png and .bmp pictures F times larger, same layout\n"
           "  --page letter|a4|a3[,landscape]  the page the picture is laid out on\n"
           "  --geotiff FILE.tif     write the grid as a Float32 GeoTIFF, north up\n"
           "  --contours FILE        write contour lines and bands (.geojson .gpkg .shp)\n"
           "  --origin X0,Y0         add X0, Y0 to the model's x and y on the map\n"
           "  --crs EPSG:NNNN        the coordinate reference system of the map files\n"
           "  --save FILE.wtf        save the project\n"
           "  --times START:END:COUNT  times of the concentration over time at the wells\n"
           "                         (END included; default 0:simulationTime:50)\n"
           "  --limit C              first time each well reaches C, in the report\n"
           "  --series FILE.csv      write the concentration over time at the wells\n"
           "  --log-axis             logarithmic concentration axis of --display series\n"
           "usage: wysk --fields [--all]  list the fields --set accepts (--all: internal too)\n"
           "usage: wysk --help | --version\n"
           "Units: the solver works in m, d and kg/d; chemical concentrations come out in\n"
           "mg/L = ppm (heat in degrees C, radionuclides in pCi/ml), as its listing assumes.\n" +
           limitsText();
}

std::string fieldListing(bool all) {
    // A freshly constructed state supplies the START-UP column, so the listing shows the defaults
    // and not the values of an opened project.
    const ProjectState startUp;
    std::string text = "Fields that --set FIELD=VALUE accepts (L length, T time, M mass; lists "
                       "comma-separated):\n";
    // The heading uses the same column widths as the rows below; change both formats together or
    // the columns no longer line up.
    text += formatC("%-24s %-10s %-16s %-12s %-16s %s\n", "FIELD", "UNIT", "START-UP", "RANGE",
                    "MODEL", "DIALOG");
    for (const FieldInfo& field : allFields()) {
        if (field.internal && !all) {
            continue;
        }
        // An empty unit is printed as a dash so that the column is not left blank.
        const std::string unit = field.unit.empty() ? "-" : std::string(field.unit);
        std::string value = fieldValueText(startUp, field);
        if (field.kind == FieldKind::Text) {
            // The quotes make an empty start-up text visible as "" instead of a gap in the row.
            value = "\"" + value + "\"";
        }
        const std::string range = field.range ? field.range->text() : "any";
        const std::string dialog =
            field.dialog.empty() ? "- (command line only)" : std::string(field.dialog);
        // The name is copied into a std::string because %s needs a terminated text, which a
        // string_view does not promise. The temporary copies live until the whole call has
        // returned.
        text += formatC("%-24s %-10s %-16s %-12s %-16s %s\n", std::string(field.name).c_str(),
                        unit.c_str(), value.c_str(), range.c_str(),
                        std::string(modelMark(field.model)).c_str(), dialog.c_str());
    }
    // Says that rows were skipped, so it appears only when the internal fields were filtered out
    // above.
    if (!all) {
        text += "Scratch values, flags and derived values are left out; wysk --fields --all "
                "lists them too.\n";
    }
    text += "MODEL: the run that reads the field (both: Domenico-Robins and VELMOR; plot: the\n"
            "drawing and the comparison with the measured wells; -: neither).\n";
    text += "\n";
    text += heatTransportNote();
    return text;
}

} // namespace wysk
