// The batch command line: options in any order, values, the usage errors
// that name what is wrong, and the listing of the settable fields.

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frontend/app/batch_options.h"
#include "frontend/model/field_table.h"
#include "frontend/model/heat_transport_units.h"
#include "frontend/model/project_state.h"
#include "frontend/model/status_assertions.h"

namespace wysk {
namespace {

TEST(BatchOptions, ReadsEveryOption) {
    const Result<BatchOptions> line = parseCommandLine(
        {"--report",   "a.rep",     "--batch",  "--set",        "nx=20",    "--model",
         "velmor",     "site.wtf",  "--set",    "title=Site B", "--points", "wells.csv",
         "--measured", "--display", "colormap", "--grid",       "a.grd",    "--export",
         "a.png",      "--size",    "400x300",  "--save",       "b.wtf"});
    ASSERT_TRUE(succeeded(line));
    const BatchOptions& o = *line;
    EXPECT_TRUE(o.batch);
    EXPECT_EQ(o.project, "site.wtf");
    EXPECT_EQ(o.settings, (std::vector<std::string>{"nx=20", "title=Site B"}));
    EXPECT_EQ(o.points, "wells.csv");
    EXPECT_EQ(o.model, BatchModel::Velmor);
    EXPECT_TRUE(o.measured);
    EXPECT_EQ(o.displayMode, kDisplayColorMap);
    EXPECT_EQ(o.report, "a.rep");
    EXPECT_EQ(o.grid, "a.grd");
    EXPECT_EQ(o.exportPath, "a.png");
    EXPECT_EQ(o.exportSize, (Size{400, 300}));
    EXPECT_EQ(o.save, "b.wtf");
}

TEST(BatchOptions, DisplayWordsAndModels) {
    const std::vector<std::pair<std::string, int>> displays = {
        {"contour", 1}, {"colormap", 4}, {"colorcontour", 5}, {"comparison", 3}};
    for (const auto& [word, mode] : displays) {
        const Result<BatchOptions> line = parseCommandLine({"--batch", "--display", word});
        ASSERT_TRUE(succeeded(line)) << word;
        EXPECT_EQ(line->displayMode, mode) << word;
    }
    EXPECT_EQ(parseCommandLine({"--batch", "--model", "domenico"})->model,
              BatchModel::DomenicoRobins);
    const Result<BatchOptions> bare = parseCommandLine({"--batch"});
    ASSERT_TRUE(succeeded(bare));
    EXPECT_FALSE(bare->model);
    EXPECT_FALSE(bare->project);
}

TEST(BatchOptions, UsageErrorsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--batch", "--model", "modflow"}, "--model must be domenico or velmor, not modflow"},
        {{"--batch", "--model"}, "--model needs a value"},
        {{"--batch", "--display", "wireframe"}, "not wireframe"},
        {{"--batch", "--frobnicate"}, "unknown option --frobnicate"},
        {{"--batch", "a.wtf", "b.wtf"}, "only one project file"},
        {{"--batch", "--report", "a", "--report", "b"}, "--report is given twice"},
        {{"--batch", "--export", "a.png", "--size", "400"}, "--size must be WIDTHxHEIGHT"},
        {{"--batch", "--export", "a.png", "--size", "0x300"}, "--size must be WIDTHxHEIGHT"},
        {{"--batch", "--size", "400x300"}, "--size needs --export"},
        {{"--report", "a.rep"}, "the options need --batch"},
        {{"--batch", "--set"}, "--set needs a value"},
        {{"--fields", "--report", "a.rep"}, "--fields lists the fields and takes no other work"},
    };
    for (const Case& c : cases) {
        const Result<BatchOptions> line = parseCommandLine(c.args);
        ASSERT_FALSE(line.ok()) << c.message;
        EXPECT_NE(line.message().find(c.message), std::string::npos) << line.message();
    }
}

// --fields is a job of its own, with or without --batch.
TEST(BatchOptions, FieldsListingNeedsNoBatchFlag) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--fields"}, std::vector<std::string>{"--batch", "--fields"}}) {
        const Result<BatchOptions> line = parseCommandLine(args);
        ASSERT_TRUE(succeeded(line));
        EXPECT_TRUE(line->fields);
        EXPECT_TRUE(line->batch) << "the listing is made without a window";
    }
    EXPECT_FALSE(parseCommandLine({"--batch"})->fields);
}

// One line per settable field: its name, unit, start-up value, range and
// dialog in columns, in the order of the field table; then the meaning of
// the thermal fields.
TEST(FieldListing, ListsEveryFieldWithItsUnitStartUpValueRangeAndDialog) {
    std::istringstream text(fieldListing());
    std::string line;
    std::getline(text, line);
    EXPECT_EQ(line.substr(0, 38), "Fields that --set FIELD=VALUE accepts ");
    std::getline(text, line);
    EXPECT_EQ(line.substr(0, 30), "FIELD                    UNIT ");
    const ProjectState startUp;
    for (const FieldInfo& field : allFields()) {
        ASSERT_TRUE(std::getline(text, line));
        std::istringstream columns(line);
        std::string name, unit;
        columns >> name >> unit;
        EXPECT_EQ(name, field.name);
        EXPECT_EQ(unit, field.unit.empty() ? "-" : field.unit.substr(0, field.unit.find(' ')))
            << line;
        const std::string value = fieldValueText(startUp, field);
        const std::string shown = field.kind == FieldKind::Text ? '"' + value + '"' : value;
        EXPECT_EQ(line.substr(36, shown.size() + 1), shown + ' ') << line;
        const std::string rest = line.substr(36 + shown.size());
        const std::string range = field.range ? field.range->text() : "any";
        EXPECT_NE(rest.find(" " + range + " "), std::string::npos) << line;
        const std::string dialog =
            field.dialog.empty() ? "(command line only)" : std::string(field.dialog);
        EXPECT_EQ(rest.substr(rest.size() - dialog.size()), dialog) << line;
    }
    const std::vector<std::pair<std::string_view, std::string_view>> samples = {
        {"nx", "41"}, {"porosity", "0.1"}, {"releaseRate", "12.5"}, {"transportType", "1"}};
    for (const auto& [field, value] : samples) {
        EXPECT_EQ(fieldValueText(startUp, *findField(field)), value) << field;
    }
    ASSERT_TRUE(std::getline(text, line));
    EXPECT_EQ(line, "");
    std::string note((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
    EXPECT_EQ(note, heatTransportNote());
}

} // namespace
} // namespace wysk
