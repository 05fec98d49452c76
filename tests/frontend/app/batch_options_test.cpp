// The batch command line: options in any order, values, and the usage
// errors that name what is wrong.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/app/batch_options.h"
#include "frontend/model/project_state.h"

namespace wysk {
namespace {

TEST(BatchOptions, ReadsEveryOption) {
    const ParsedCommandLine line = parseCommandLine(
        {"--report",   "a.rep",     "--batch",  "--set",        "nx=20",    "--model",
         "velmor",     "site.wtf",  "--set",    "title=Site B", "--points", "wells.csv",
         "--measured", "--display", "colormap", "--grid",       "a.grd",    "--export",
         "a.png",      "--size",    "400x300",  "--save",       "b.wtf"});
    ASSERT_EQ(line.error, "");
    const BatchOptions& o = line.options;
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
        const ParsedCommandLine line = parseCommandLine({"--batch", "--display", word});
        ASSERT_EQ(line.error, "") << word;
        EXPECT_EQ(line.options.displayMode, mode) << word;
    }
    EXPECT_EQ(parseCommandLine({"--batch", "--model", "domenico"}).options.model,
              BatchModel::DomenicoRobins);
    const ParsedCommandLine bare = parseCommandLine({"--batch"});
    EXPECT_EQ(bare.error, "");
    EXPECT_FALSE(bare.options.model);
    EXPECT_FALSE(bare.options.project);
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
        const ParsedCommandLine line = parseCommandLine(c.args);
        EXPECT_NE(line.error.find(c.message), std::string::npos) << line.error;
    }
}

} // namespace
} // namespace wysk
