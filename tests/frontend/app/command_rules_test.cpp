// Which commands the window enables and checks, for the flag states that the
// file and model commands leave behind.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <unordered_set>

#include "frontend/app/command_ids.h"
#include "frontend/app/command_rules.h"
#include "frontend/app/command_table.h"
#include "frontend/model/project_state.h"

namespace wysk {
namespace {

// Every command of the table, as when each has its handler connected.
std::unordered_set<int> everyCommand() {
    std::unordered_set<int> ids;
    for (const CommandEntry& entry : commandTable()) {
        // A separator is an entry of the table but no command, so it must not count as a connected
        // id.
        if (entry.id != kSeparator) {
            ids.insert(entry.id);
        }
    }
    return ids;
}

// The commands whose check marks each situation is compared on. kCmdZoomGrid is among them
// although no situation expects it checked, which lets the ZoomGrid row prove that it stays clear.
const std::set<int> kChecks = {kCmdColorContour, kCmdContour,  kCmdColormap,
                               kCmdComparison,   kCmdSeries,   kCmdZoomIn,
                               kCmdZoomOut,      kCmdZoomGrid, kCmdPointer};

// One row of the situation table: the flags put into the project, the active tool, and what the
// commands must then show.
struct Situation {
    std::string name;
    // The rows fill these members by position and they are all ints, so a changed order here
    // compiles and silently gives the flags to the wrong names.
    int modified, untitled, hasSolution, fileOpened, displayMode, activeTool;
    bool saveEnabled, saveAsEnabled;
    std::set<int> checked; // of kChecks
};

// GoogleTest finds this overload by the type of the parameter and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const Situation& c, std::ostream* out) {
    *out << c.name;
}

// Empty: it only ties the Situation parameter to the test below.
class CommandRulesSituation : public ::testing::TestWithParam<Situation> {};

// Across the rows, Save is enabled exactly where modified is 1 and untitled is 0, and Save As
// exactly where hasSolution is 1. NewAfterAnsweringNo separates the two: with modified 0, untitled
// 0 and hasSolution 1, Save is off and Save As is on.
TEST_P(CommandRulesSituation, SaveSaveAsAndChecksFollowTheFlags) {
    const Situation& s = GetParam();
    ProjectState state;
    state.modified = s.modified;
    state.untitled = s.untitled;
    state.hasSolution = s.hasSolution;
    state.fileOpened = s.fileOpened;
    state.displayMode = s.displayMode;
    // With every handler connected, only the flags can turn a command off here.
    const std::unordered_set<int> wired = everyCommand();
    const CommandContext context{state, s.activeTool, true, true, wired};

    EXPECT_EQ(commandState(kCmdSave, context).enabled, s.saveEnabled);
    EXPECT_EQ(commandState(kCmdSaveAs, context).enabled, s.saveAsEnabled);
    // Every id of kChecks is compared, not just the expected ones, so a second check mark left on
    // by mistake fails too.
    for (const int id : kChecks) {
        EXPECT_EQ(commandState(id, context).checked, s.checked.contains(id)) << "command " << id;
    }
}

// The flags are those each situation leaves: a model run sets modified and
// hasSolution; a load sets the stored flags and fileOpened and clears
// untitled; the Open command clears untitled even when its dialog is
// cancelled; answering No before New clears modified and fileOpened.
INSTANTIATE_TEST_SUITE_P(
    Situations, CommandRulesSituation,
    ::testing::Values(
        Situation{"StartUp",
                  0,
                  1,
                  0,
                  0,
                  kDisplayColorContour,
                  kCmdPointer,
                  false,
                  false,
                  {kCmdColorContour, kCmdPointer}},
        Situation{"RunOnAFreshProject",
                  1,
                  1,
                  1,
                  0,
                  kDisplayColorContour,
                  kCmdPointer,
                  false,
                  true,
                  {kCmdColorContour, kCmdPointer}},
        Situation{"OpenedAProjectSavedAfterARun",
                  1,
                  0,
                  1,
                  1,
                  kDisplayColorContour,
                  kCmdPointer,
                  true,
                  true,
                  {kCmdColorContour, kCmdPointer}},
        Situation{"OpenedAProjectSavedBeforeAnyRun",
                  0,
                  0,
                  0,
                  1,
                  kDisplayColorContour,
                  kCmdPointer,
                  false,
                  false,
                  {kCmdColorContour, kCmdPointer}},
        Situation{"CancelledOpenAfterARun",
                  1,
                  0,
                  1,
                  0,
                  kDisplayColorContour,
                  kCmdPointer,
                  true,
                  true,
                  {kCmdColorContour, kCmdPointer}},
        Situation{"CancelledOpenAtStartUp",
                  0,
                  0,
                  0,
                  0,
                  kDisplayColorContour,
                  kCmdPointer,
                  false,
                  false,
                  {kCmdColorContour, kCmdPointer}},
        Situation{"NewAfterAnsweringNo",
                  0,
                  0,
                  1,
                  0,
                  kDisplayColorContour,
                  kCmdPointer,
                  false,
                  true,
                  {kCmdColorContour, kCmdPointer}},
        Situation{"ContourLinesWhileZoomingIn",
                  1,
                  0,
                  1,
                  1,
                  kDisplayContourLines,
                  kCmdZoomIn,
                  true,
                  true,
                  {kCmdContour, kCmdZoomIn}},
        Situation{"ColorMapWhileZoomingOut",
                  0,
                  1,
                  1,
                  0,
                  kDisplayColorMap,
                  kCmdZoomOut,
                  false,
                  true,
                  {kCmdColormap, kCmdZoomOut}},
        // Zoom Grid is a one-shot tool without a check mark.
        Situation{"ComparisonWithZoomGrid",
                  0,
                  1,
                  1,
                  0,
                  kDisplayComparison,
                  kCmdZoomGrid,
                  false,
                  true,
                  {kCmdComparison}},
        Situation{"Series",
                  0,
                  1,
                  1,
                  0,
                  kDisplaySeries,
                  kCmdPointer,
                  false,
                  true,
                  {kCmdSeries, kCmdPointer}},
        // No display command checks the wire display.
        Situation{"Wires", 0, 1, 1, 0, kDisplayWireframe, kCmdPointer, false, true, {kCmdPointer}}),
    [](const ::testing::TestParamInfo<Situation>& info) { return info.param.name; });

TEST(CommandRules, CommandsWithoutFunctionStayDisabledEvenWhenConnected) {
    // These stay disabled whatever the handlers say, so connecting one of them is not enough to
    // bring it to life.
    const std::set<int> neverEnabled = {kCmdUndo,         kCmdCut,   kCmdCopy,     kCmdPaste,
                                        kCmdPasteLink,    kCmdWires, kCmdNextPane, kCmdPrevPane,
                                        kCmdInsertObject, kCmdLinks, kCmdOleVerbs};
    // Left out of the comparison because their state depends on the project flags, which are at
    // their start-up values here; the other tests set those flags.
    const std::set<int> byFlags = {kCmdSave, kCmdSaveAs, kCmdExportGis};
    ProjectState state;
    const std::unordered_set<int> wired = everyCommand();
    const CommandContext context{state, kCmdPointer, true, true, wired};
    for (const int id : wired) {
        if (!byFlags.contains(id)) {
            // This works in both directions: an id outside neverEnabled must be enabled in a fresh
            // project, so a new command in the table is expected to be usable from the start
            // unless it is added to one of the two sets.
            EXPECT_EQ(commandState(id, context).enabled, !neverEnabled.contains(id))
                << "command " << id;
        }
    }
}

TEST(CommandRules, GisExportNeedsAGridResult) {
    // A saved project without results (hasSolution from the file, no grid
    // read back) has nothing to map; a model run or a loaded result has.
    struct Case {
        int hasSolution;
        int hasResults;
        bool enabled;
    };
    // All four combinations: the outcome follows hasResults alone, and hasSolution changes
    // nothing.
    const Case cases[] = {{0, 0, false}, {1, 0, false}, {0, 1, true}, {1, 1, true}};
    const std::unordered_set<int> wired = everyCommand();
    for (const Case& c : cases) {
        ProjectState state;
        state.hasSolution = c.hasSolution;
        state.hasResults = c.hasResults;
        const CommandContext context{state, kCmdPointer, true, true, wired};
        EXPECT_EQ(commandState(kCmdExportGis, context).enabled, c.enabled)
            << "hasSolution " << c.hasSolution << ", hasResults " << c.hasResults;
    }
    ProjectState result;
    result.hasResults = 1;
    const std::unordered_set<int> none;
    // The flags allow the export here, so the empty set of handlers is the only thing that can
    // disable it.
    EXPECT_FALSE(commandState(kCmdExportGis, {result, kCmdPointer, true, true, none}).enabled)
        << "without its handler connected";
}

TEST(CommandRules, ACommandWithoutItsHandlerIsDisabledUntilConnected) {
    ProjectState state;
    // These three flags are what Save needs, as it is one of the commands tested; with start-up
    // flags it would stay disabled even after its handler is connected.
    state.modified = 1;
    state.untitled = 0;
    state.hasSolution = 1;
    std::unordered_set<int> wired = everyCommand();
    const std::set<int> notYetWired = {
        kCmdImportBitmap, kCmdImportMetafile, kCmdExportBitmap, kCmdExportMetafile,
        kCmdCopyBitmap,   kCmdCopyMetafile,   kCmdSave};
    for (const int id : notYetWired) {
        // Starting from the full set and removing ids leaves the handler as the only difference
        // between the two checks below.
        wired.erase(id);
    }
    const CommandContext context{state, kCmdPointer, true, true, wired};
    for (const int id : notYetWired) {
        EXPECT_FALSE(commandState(id, context).enabled) << "command " << id;
    }
    // The context is not built again after this insert, so the second loop passes only if
    // CommandContext refers to the caller's set instead of copying it. The set must therefore
    // outlive the context.
    wired.insert(notYetWired.begin(), notYetWired.end());
    for (const int id : notYetWired) {
        EXPECT_TRUE(commandState(id, context).enabled) << "command " << id;
    }
}

TEST(CommandRules, BarItemsAreCheckedWhileTheirBarIsShown) {
    ProjectState state;
    const std::unordered_set<int> wired = everyCommand();
    // All four combinations are tried, so an item that followed the other bar's flag, or both,
    // would fail.
    for (const bool toolbar : {false, true}) {
        for (const bool statusBar : {false, true}) {
            const CommandContext context{state, kCmdPointer, toolbar, statusBar, wired};
            const CommandState toolbarItem = commandState(kCmdViewToolbar, context);
            const CommandState statusBarItem = commandState(kCmdViewStatusBar, context);
            EXPECT_TRUE(toolbarItem.enabled && toolbarItem.checkable);
            EXPECT_EQ(toolbarItem.checked, toolbar);
            EXPECT_EQ(statusBarItem.checked, statusBar);
        }
    }
}

TEST(CommandRules, OnlyDisplaysToolsAndBarsCarryACheckMark) {
    // Checkable means that the item can carry a mark at all, whatever its present state; checked,
    // in the tests above, is whether it is set now.
    const std::set<int> checkable = {
        kCmdColorContour, kCmdContour, kCmdColormap, kCmdComparison,  kCmdSeries,
        kCmdZoomIn,       kCmdZoomOut, kCmdPointer,  kCmdViewToolbar, kCmdViewStatusBar};
    ProjectState state;
    const std::unordered_set<int> wired = everyCommand();
    // Zoom Grid is the active tool, and it still must not be checkable, being absent from the set
    // above.
    const CommandContext context{state, kCmdZoomGrid, true, true, wired};
    for (const int id : wired) {
        EXPECT_EQ(commandState(id, context).checkable, checkable.contains(id)) << "command " << id;
    }
}

} // namespace
} // namespace wysk
