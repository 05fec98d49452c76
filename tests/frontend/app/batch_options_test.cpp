// The batch command line: options in any order, values, and the usage
// errors that name what is wrong.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/app/batch_options.h"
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
    };
    for (const Case& c : cases) {
        const Result<BatchOptions> line = parseCommandLine(c.args);
        ASSERT_FALSE(line.ok()) << c.message;
        EXPECT_NE(line.message().find(c.message), std::string::npos) << line.message();
    }
}

} // namespace
} // namespace wysk
