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

// Feeds argument lists to parseCommandLine and checks the BatchOptions it returns, or the message
// when the line is refused. The error tables pair a faulty line with its text, and the other tests
// read the parsed members one by one. The field listing is checked against the field table and a
// default ProjectState, so its expected columns follow the table and are not written out here. A
// result is checked for success, in most tests, before its members are read, since a refused line
// has only a message.
TEST(BatchOptions, ReadsEveryOption) {
    // The project name stands between options and is known by having no option before it that
    // takes a value. --set may be repeated and its values are kept in the order given, unlike
    // --report, which is refused the second time.
    const Result<BatchOptions> line = parseCommandLine(
        {"--report", "a.rep",  "--batch",      "--set",    "nx=20",     "--model",     "velmor",
         "site.wtf", "--set",  "title=Site B", "--points", "wells.csv", "--measured",  "--display",
         "colormap", "--grid", "a.grd",        "--export", "a.png",     "--size",      "400x300",
         "--save",   "b.wtf",  "--scale",      "1.5",      "--page",    "a3,landscape"});
    // ASSERT and not EXPECT: the next line dereferences the result, which holds options only on
    // success.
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
    EXPECT_EQ(o.exportScale, 1.5);
    // The turned page has its long side as the width, 1653 against 1169.
    EXPECT_EQ(o.page, (Size{1653, 1169}));
    EXPECT_EQ(o.save, "b.wtf");
}

TEST(BatchOptions, DisplayWordsAndModels) {
    // The modes are written as numbers, so this pins the values behind the words and not just the
    // names of the constants.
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
    // Options that were not given stay unset, so a caller can tell a missing --model from one that
    // was named.
    EXPECT_FALSE(bare->model);
    EXPECT_FALSE(bare->project);
}

TEST(BatchOptions, UsageErrorsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        // A part of the expected text, enough to show which option or value is blamed.
        const char* message;
    };
    // Besides bad values, the lines cover options that depend on others: --size, --scale and
    // --page need --export, --origin and --crs need --geotiff or --contours, and --all needs
    // --fields. Limits are tried just outside the range, such as 21 levels where 20 can be drawn
    // and scale 0 where it must be above 0.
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
        {{"--batch", "--scale", "2"}, "--scale needs --export"},
        {{"--batch", "--export", "a.png", "--scale", "0"}, "--scale must be a number above 0"},
        {{"--batch", "--export", "a.png", "--scale", "21"}, "at most 20, not 21"},
        {{"--batch", "--export", "a.png", "--scale", "2x"}, "--scale must be a number"},
        {{"--batch", "--export", "a.png", "--scale", "2", "--scale", "3"},
         "--scale is given twice"},
        {{"--batch", "--page", "a4"}, "--page needs --export"},
        {{"--batch", "--export", "a.png", "--page", "a5"}, "--page must be letter, a4 or a3"},
        {{"--batch", "--export", "a.png", "--page", "a4,portrait"},
         "with ,landscape for a turned page, not a4,portrait"},
        {{"--report", "a.rep"}, "the options need --batch"},
        {{"--batch", "--set"}, "--set needs a value"},
        {{"--fields", "--report", "a.rep"}, "--fields lists the fields and takes no other work"},
        {{"--batch", "--all"}, "--all goes with --fields"},
        {{"--batch", "--levels"}, "--levels needs a value"},
        {{"--batch", "--levels", "1,x"}, "--levels takes V1,V2,... or log: \"x\" is not a number"},
        {{"--batch", "--levels", "5,5"}, "the levels must rise from one to the next"},
        {{"--batch", "--levels", "logarithmic"}, "\"logarithmic\" is not a number"},
        {{"--batch", "--levels", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21"},
         "at most 20 levels can be drawn"},
        {{"--batch", "--levels", "log", "--levels", "1"}, "--levels is given twice"},
        {{"--levels", "log"}, "the options need --batch"},
        {{"--batch", "--geotiff", "plume.png"}, "--geotiff writes a .tif or .tiff file"},
        {{"--batch", "--contours", "plume.kml"}, ".geojson, .gpkg or .shp"},
        {{"--batch", "--geotiff", "a.tif", "--geotiff", "b.tif"}, "--geotiff is given twice"},
        {{"--batch", "--geotiff", "a.tif", "--origin", "500000"}, "--origin: the origin must be"},
        {{"--batch", "--geotiff", "a.tif", "--crs", "EPSG:99999"},
         "--crs: EPSG:99999 is not a coordinate reference system"},
        {{"--batch", "--contours", "a.gpkg", "--crs", "UTM33"}, "must be EPSG:NNNN"},
        {{"--batch", "--origin", "1,2"}, "--origin needs --geotiff or --contours"},
        {{"--batch", "--crs", "EPSG:4326"}, "--crs needs --geotiff or --contours"},
        {{"--geotiff", "a.tif"}, "the options need --batch"},
    };
    for (const Case& c : cases) {
        const Result<BatchOptions> line = parseCommandLine(c.args);
        // A line that parses after all has no message to search, so the test stops here.
        ASSERT_FALSE(line.ok()) << c.message;
        EXPECT_NE(line.message().find(c.message), std::string::npos) << line.message();
    }
}

// The file extension and the EPSG prefix are accepted in either case, and the texts come back as
// typed: plume.TIF and epsg:32632 are not rewritten.
TEST(BatchOptions, MapExportsWithTheirOriginAndCrs) {
    const Result<BatchOptions> line =
        parseCommandLine({"--batch", "--geotiff", "site/plume.TIF", "--contours", "plume.shp",
                          "--origin", "512000.25,4100000.5", "--crs", "epsg:32632"});
    ASSERT_TRUE(line.ok()) << line.message();
    EXPECT_EQ(line->geotiff, std::optional<std::string>("site/plume.TIF"));
    EXPECT_EQ(line->contours, std::optional<std::string>("plume.shp"));
    ASSERT_TRUE(line->origin);
    // The fractions .25 and .5 are exact in binary, so the coordinates can be compared for
    // equality without a tolerance.
    EXPECT_EQ(line->origin->x, 512000.25);
    EXPECT_EQ(line->origin->y, 4100000.5);
    EXPECT_EQ(line->crs, std::optional<std::string>("epsg:32632"));
}

TEST(BatchOptions, BackdropsWithTheirExtents) {
    // An extent is a single argument of four numbers in the order XMIN,XMAX,YMIN,YMAX. The values
    // starting with a minus sign show that the word after an option is taken as its value and not
    // as another option.
    const Result<BatchOptions> line = parseCommandLine(
        {"--batch", "--backdrop-bmp", "site.bmp", "--bitmap-extent", "0,750,-50.5,5e1",
         "--backdrop-emf", "site.emf", "--metafile-extent", "-1,1,2,3", "--dxf", "plan"});
    ASSERT_TRUE(succeeded(line));
    EXPECT_EQ(line->backdropBitmap, "site.bmp");
    // The signed -50.5 and the exponent form 5e1 are both read, the latter as 50.
    EXPECT_EQ(line->bitmapExtent, (BatchExtent{0.0f, 750.0f, -50.5f, 50.0f}));
    EXPECT_EQ(line->backdropMetafile, "site.emf");
    EXPECT_EQ(line->metafileExtent, (BatchExtent{-1.0f, 1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(line->dxf, "plan");
    // Three numbers, five numbers, a gap in the middle, words, an empty text and a trailing comma:
    // exactly four numbers must be present and nothing may follow them.
    for (const char* wrong :
         {"0,750,-50", "0,750,-50,50,1", "0,750,,50", "a,b,c,d", "", "0,1,2,3,"}) {
        // The lines name no bitmap file, yet the message must be about the extent, so the value is
        // judged for itself.
        const Result<BatchOptions> refused =
            parseCommandLine({"--batch", "--bitmap-extent", wrong});
        ASSERT_FALSE(refused.ok()) << wrong;
        EXPECT_NE(refused.message().find("--bitmap-extent must be XMIN,XMAX,YMIN,YMAX"),
                  std::string::npos)
            << refused.message();
    }
    EXPECT_FALSE(parseCommandLine({"--dxf", "plan"}).ok()) << "needs --batch";
}

TEST(BatchOptions, LevelsAreAListOrLog) {
    struct Case {
        std::string text;
        // True goes with an empty list of values, as the word log names no levels of its own.
        bool logarithmic;
        std::vector<float> values;
    };
    // One level is enough and it may be negative; the rule that levels rise concerns neighbours,
    // so a single value cannot break it.
    for (const Case& c : std::vector<Case>{{"log", true, {}},
                                           {"0.5,10,1e3", false, {0.5f, 10.0f, 1000.0f}},
                                           {"-2", false, {-2.0f}}}) {
        const Result<BatchOptions> line = parseCommandLine({"--batch", "--levels", c.text});
        ASSERT_TRUE(succeeded(line)) << c.text;
        ASSERT_TRUE(line->levels) << c.text;
        EXPECT_EQ(line->levels->logarithmic, c.logarithmic) << c.text;
        EXPECT_EQ(line->levels->values, c.values) << c.text;
    }
    // --all only widens the listing: --fields alone is valid and leaves allFields false.
    const Result<BatchOptions> all = parseCommandLine({"--fields", "--all"});
    ASSERT_TRUE(succeeded(all));
    EXPECT_TRUE(all->allFields);
    EXPECT_FALSE(parseCommandLine({"--fields"})->allFields);
}

// --fields is a job of its own, with or without --batch.
TEST(BatchOptions, FieldsListingNeedsNoBatchFlag) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--fields"}, std::vector<std::string>{"--batch", "--fields"}}) {
        const Result<BatchOptions> line = parseCommandLine(args);
        ASSERT_TRUE(succeeded(line));
        EXPECT_TRUE(line->fields);
        // batch is set for --fields alone too, so code that tests batch to decide on opening a
        // window needs no second check.
        EXPECT_TRUE(line->batch) << "the listing is made without a window";
    }
    EXPECT_FALSE(parseCommandLine({"--batch"})->fields);
}

// With --all, one line per settable field: its name, unit, start-up value,
// range, model and dialog in columns, in the order of the field table; then
// what the model marks mean and the meaning of the thermal fields.
TEST(FieldListing, ListsEveryFieldWithItsUnitStartUpValueRangeModelAndDialog) {
    // The argument true asks for the full listing, the one --all selects.
    std::istringstream text(fieldListing(true));
    std::string line;
    std::getline(text, line);
    // Only the start of the two heading lines is compared, so their remaining words can change
    // without touching this test.
    EXPECT_EQ(line.substr(0, 38), "Fields that --set FIELD=VALUE accepts ");
    std::getline(text, line);
    EXPECT_EQ(line.substr(0, 30), "FIELD                    UNIT ");
    // A default project supplies the expected start-up values, so a changed default needs no edit
    // in the loop below.
    const ProjectState startUp;
    // The listing is read in step with the table: a missing, extra or misplaced line makes the
    // name comparison fail from there on.
    for (const FieldInfo& field : allFields()) {
        ASSERT_TRUE(std::getline(text, line));
        std::istringstream columns(line);
        std::string name, unit;
        // Extraction stops at white space, which is why the unit is compared only up to its first
        // space. A field without a unit shows a dash, so this column is never blank and the words
        // do not shift.
        columns >> name >> unit;
        EXPECT_EQ(name, field.name);
        EXPECT_EQ(unit, field.unit.empty() ? "-" : field.unit.substr(0, field.unit.find(' ')))
            << line;
        const std::string value = fieldValueText(startUp, field);
        const std::string shown = field.kind == FieldKind::Text ? '"' + value + '"' : value;
        // The value starts at offset 36 and a space must follow it. For porosity, 0.1 takes
        // offsets 36 to 38 and offset 39 is the space, so a longer number such as 0.12 would not
        // pass. Text values are shown in quotes.
        EXPECT_EQ(line.substr(36, shown.size() + 1), shown + ' ') << line;
        // The columns after the value are searched from its end, so a value that looks like a
        // range cannot match by accident.
        const std::string rest = line.substr(36 + shown.size());
        const std::string range = field.range ? field.range->text() : "any";
        EXPECT_NE(rest.find(" " + range + " "), std::string::npos) << line;
        const std::string mark(modelMark(field.model));
        // The range is padded to 13 characters before the model mark: "any" gets 13 - 3 = 10
        // spaces. A range of 12 characters or more still gets one space, because the min caps what
        // is subtracted and keeps the unsigned result from wrapping.
        EXPECT_NE(rest.find(range + std::string(13 - std::min<std::size_t>(range.size(), 12), ' ') +
                            mark + ' '),
                  std::string::npos)
            << line;
        const std::string dialog =
            field.dialog.empty() ? "(command line only)" : std::string(field.dialog);
        // The dialog is the last column and must end the line, with nothing after it, not even
        // spaces.
        EXPECT_EQ(rest.substr(rest.size() - dialog.size()), dialog) << line;
    }
    // The loop above compares the listing with fieldValueText itself, so a few values are written
    // out here to check that function on its own.
    const std::vector<std::pair<std::string_view, std::string_view>> samples = {
        {"nx", "41"}, {"porosity", "0.1"}, {"releaseRate", "12.5"}, {"transportType", "1"}};
    for (const auto& [field, value] : samples) {
        EXPECT_EQ(fieldValueText(startUp, *findField(field)), value) << field;
    }
    ASSERT_TRUE(std::getline(text, line));
    EXPECT_EQ(line.substr(0, 17), "MODEL: the run th");
    // The second line of the MODEL explanation is read but not compared; the one after it must be
    // the blank line before the note.
    ASSERT_TRUE(std::getline(text, line));
    ASSERT_TRUE(std::getline(text, line));
    EXPECT_EQ(line, "");
    // The stream buffer iterators take the rest unchanged, line ends included, so the note must
    // match to the last character. The extra parentheses keep the line from being read as a
    // function declaration.
    std::string note((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
    EXPECT_EQ(note, heatTransportNote());
}

} // namespace
} // namespace wysk

namespace wysk {
namespace {

// The five options about concentration over time, given together and then one by one.
TEST(BatchOptions, ConcentrationOverTimeOptions) {
    const Result<BatchOptions> line =
        parseCommandLine({"--batch", "--times", "100:1000:10", "--limit", "5e-3", "--series",
                          "s.csv", "--log-axis", "--display", "series"});
    ASSERT_TRUE(succeeded(line));
    ASSERT_TRUE(line->times.has_value());
    // START:END:COUNT gives 100:1000:10 as a start of 100, an end of 1000 and 10 times.
    EXPECT_EQ(line->times->start, 100.0f);
    EXPECT_EQ(line->times->end, 1000.0f);
    EXPECT_EQ(line->times->count, 10);
    // The float suffix matters: 5e-3 has no exact binary form, so the double of the same text is a
    // different number.
    EXPECT_EQ(line->limit, 5e-3f);
    EXPECT_EQ(line->series, "s.csv");
    EXPECT_TRUE(line->logAxis);
    EXPECT_EQ(line->displayMode, kDisplaySeries);
    EXPECT_TRUE(line->wantsSeries());
    EXPECT_FALSE(parseCommandLine({"--batch", "--display", "colormap"})->wantsSeries());
    // Each of these options is enough by itself to ask for the series, even --limit or --log-axis
    // without --times. The colormap display above shows that a display alone does not.
    for (const std::vector<std::string>& one :
         std::vector<std::vector<std::string>>{{"--batch", "--display", "series"},
                                               {"--batch", "--limit", "1"},
                                               {"--batch", "--series", "s.csv"},
                                               {"--batch", "--times", "0:10:2"},
                                               {"--batch", "--log-axis"}}) {
        // The element after --batch is the option under test and labels a failure.
        EXPECT_TRUE(parseCommandLine(one)->wantsSeries()) << one[1];
    }

    // The count has a lower limit of 2, so 0:100:1 is refused although its form is right. A limit
    // of 0 and the word ten get the same message, each with the value repeated at its end.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } errors[] = {
        {{"--batch", "--times", "0:100"},
         "--times takes START:END:COUNT: \"0:100\" is not START:END:COUNT"},
        {{"--batch", "--times", "0:100:1"},
         "--times takes START:END:COUNT: the number of times must be from 2 to 1000"},
        {{"--batch", "--limit", "0"}, "--limit must be a concentration above 0, not 0"},
        {{"--batch", "--limit", "ten"}, "--limit must be a concentration above 0, not ten"},
        {{"--batch", "--limit", "1", "--limit", "2"}, "--limit is given twice"},
        {{"--series", "s.csv"}, "the options need --batch"},
    };
    for (const auto& e : errors) {
        const Result<BatchOptions> bad = parseCommandLine(e.args);
        ASSERT_FALSE(bad.ok()) << e.message;
        // The whole message is compared here, not just a part, so a change of wording shows up.
        EXPECT_EQ(bad.message(), e.message);
    }
}

} // namespace
} // namespace wysk
