#include "frontend/app/batch_options.h"

#include <array>
#include <string_view>
#include <utility>

#include "frontend/model/contour_levels.h"
#include "frontend/model/field_table.h"
#include "frontend/model/heat_transport_units.h"
#include "frontend/model/input_limits.h"
#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"
#include "frontend/model/strict_number.h"

namespace wysk {

namespace {

constexpr std::array<std::pair<std::string_view, int>, 4> kDisplayModes = {{
    {"contour", kDisplayContourLines},
    {"colormap", kDisplayColorMap},
    {"colorcontour", kDisplayColorContour},
    {"comparison", kDisplayComparison},
}};

// "WxH" with both sides positive.
std::optional<Size> parseSize(std::string_view text) {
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
        if (!levels.values.empty() && *value <= levels.values.back()) {
            return Result<BatchLevels>::failure("the levels must rise from one to the next");
        }
        levels.values.push_back(*value);
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    if (levels.values.size() > static_cast<std::size_t>(kMostContourLevels)) {
        return Result<BatchLevels>::failure("at most " + std::to_string(kMostContourLevels) +
                                            " levels can be drawn");
    }
    return levels;
}

class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    Result<BatchOptions> run() {
        while (next_ < args_.size() && error_.empty()) {
            option(args_[next_++]);
        }
        if (error_.empty() && options_.fields && hasBatchWork()) {
            error_ = "--fields lists the fields and takes no other work";
        }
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
        if (!error_.empty()) {
            return Result<BatchOptions>::failure(std::move(error_));
        }
        return std::move(options_);
    }

private:
    bool hasBatchWork() const {
        return !options_.settings.empty() || options_.points || options_.model || options_.levels ||
               options_.measured || options_.timeoutSeconds || options_.displayMode ||
               options_.report || options_.grid || options_.exportPath || options_.save;
    }

    std::optional<std::string> value(const std::string& name) {
        if (next_ >= args_.size()) {
            error_ = name + " needs a value";
            return std::nullopt;
        }
        return args_[next_++];
    }

    template <typename T> void once(std::optional<T>& slot, const std::string& name, T v) {
        if (slot) {
            error_ = name + " is given twice";
            return;
        }
        slot = std::move(v);
    }

    void path(std::optional<std::string>& slot, const std::string& name) {
        if (auto v = value(name)) {
            once(slot, name, *v);
        }
    }

    void option(const std::string& arg) {
        if (arg == "--batch") {
            options_.batch = true;
        } else if (arg == "--help" || arg == "-h") {
            options_.help = true;
        } else if (arg == "--fields") {
            // The listing is a job without a window, with or without --batch.
            options_.fields = true;
            options_.batch = true;
        } else if (arg == "--all") {
            options_.allFields = true;
        } else if (arg == "--set") {
            if (auto v = value(arg)) {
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
        } else if (arg == "--report") {
            path(options_.report, arg);
        } else if (arg == "--grid") {
            path(options_.grid, arg);
        } else if (arg == "--export") {
            path(options_.exportPath, arg);
        } else if (arg == "--size") {
            size(arg);
        } else if (arg == "--save") {
            path(options_.save, arg);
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
                return;
            }
        }
        error_ = name + " must be contour, colormap, colorcontour or comparison, not " + *v;
    }

    void size(const std::string& name) {
        const auto v = value(name);
        if (!v) {
            return;
        }
        if (const auto parsed = parseSize(*v)) {
            if (parsed->width > kMaxPictureSide || parsed->height > kMaxPictureSide) {
                error_ = name + " must be at most " + std::to_string(kMaxPictureSide) + "x" +
                         std::to_string(kMaxPictureSide) + " pixels, not " + *v;
                return;
            }
            once(options_.exportSize, name, *parsed);
        } else {
            error_ = name + " must be WIDTHxHEIGHT in pixels, for example 850x1100, not " + *v;
        }
    }

    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
    BatchOptions options_;
    std::string error_;
};

// The most an input may ask for, as --help states it.
std::string limitsText() {
    const std::string pictureSide = std::to_string(kMaxPictureSide);
    return "Limits: " + std::to_string(kMinGridNodes) + ".." + std::to_string(kMaxGridNodes) +
           " grid nodes along x and along y; at most " + std::to_string(kMaxMeasuredWells) +
           " measured wells\n(project file, --points, the table); pictures at most " + pictureSide +
           "x" + pictureSide +
           " pixels;\nproject, wells and vm1.con files at most 256 MiB; the solver's own limits: "
           "velmorw --help.\n";
}

} // namespace

Result<BatchOptions> parseCommandLine(const std::vector<std::string>& args) {
    return Parser(args).run();
}

std::string batchUsage() {
    return "usage: wysk --batch [OPTIONS] [PROJECT.wtf]\n"
           "  --set FIELD=VALUE      set a project field (repeatable; lists comma-separated)\n"
           "  --points FILE.csv      measured points from columns x, y, z, concentration\n"
           "  --model domenico|velmor  compute the concentration grid\n"
           "  --levels V1,V2,...|log  contour levels after the run (log: powers of ten)\n"
           "  --measured             compare the model with the measured concentrations\n"
           "  --timeout SECONDS      end a solver run that takes longer\n"
           "  --display contour|colormap|colorcontour|comparison\n"
           "  --report FILE          write the report\n"
           "  --grid FILE            write the Surfer ASCII grid file\n"
           "  --export FILE          write the picture (.png .bmp .svg .pdf)\n"
           "  --size WxH             picture size in pixels (default the page, 850x1100)\n"
           "  --save FILE.wtf        save the project\n"
           "usage: wysk --fields [--all]  list the fields --set accepts (--all: internal too)\n"
           "Units: the solver works in m, d and kg/d; chemical concentrations come out in\n"
           "mg/L = ppm (heat in degrees C, radionuclides in pCi/ml), as its listing assumes.\n" +
           limitsText();
}

std::string fieldListing(bool all) {
    const ProjectState startUp;
    std::string text = "Fields that --set FIELD=VALUE accepts (L length, T time, M mass; lists "
                       "comma-separated):\n";
    text += formatC("%-24s %-10s %-16s %-12s %-16s %s\n", "FIELD", "UNIT", "START-UP", "RANGE",
                    "MODEL", "DIALOG");
    for (const FieldInfo& field : allFields()) {
        if (field.internal && !all) {
            continue;
        }
        const std::string unit = field.unit.empty() ? "-" : std::string(field.unit);
        std::string value = fieldValueText(startUp, field);
        if (field.kind == FieldKind::Text) {
            value = "\"" + value + "\"";
        }
        const std::string range = field.range ? field.range->text() : "any";
        const std::string dialog =
            field.dialog.empty() ? "- (command line only)" : std::string(field.dialog);
        text += formatC("%-24s %-10s %-16s %-12s %-16s %s\n", std::string(field.name).c_str(),
                        unit.c_str(), value.c_str(), range.c_str(),
                        std::string(modelMark(field.model)).c_str(), dialog.c_str());
    }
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
