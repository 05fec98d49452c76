// The document's commands driven through scripted prompts: where Save
// writes, how unsaved work is settled before New, Open and closing, what
// New and Open keep, and the model, measured and report commands with
// stand-in solvers.

#include <QCheckBox>
#include <QDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "fake_document_prompts.h"
#include "file_contents.h"
#include "frontend/app/dialogs/exceedance_dlg.h"
#include "frontend/app/dialogs/series_dlg.h"
#include "frontend/app/report_viewer.h"
#include "frontend/app/wysk_doc.h"
#include "frontend/model/fake_solver.h"
#include "frontend/model/grid_file.h"
#include "frontend/model/project_file.h"
#include "frontend/model/report.h"
#include "frontend/model/text_file.h"
#include "stand_in_solver.h"

namespace wysk {
namespace {

using velmor_testing::fileContents;

// Drives a CWyskDoc as the window's menus would, with FakeDocumentPrompts giving the user's
// answers. A test sets up a Session, scripts the answers, calls a command such as onFileSave or
// onVelmor, and then checks the project state, the files in the scratch directory, the warnings
// and the counts of the two signals. Scripted answers stay in force until they are replaced, so
// they must be set before the command and after any helper that resets them. Where a command must
// leave the project alone, its serialized bytes are compared before and after. Solver runs mostly
// go to shell scripts.
bool answerOk(QDialog&) {
    return true;
}

bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// One window session: a document with scripted prompts whose solver runs
// in a scratch directory, the velmorw of solverDirectory (the scratch
// directory itself when empty).
struct Session {
    // The raw prompts pointer is kept for scripting while the document takes ownership through the
    // unique_ptr, so it is valid as long as doc lives. Without an argument the solver is looked
    // for in the scratch directory, where writeStandInSolver puts its script.
    explicit Session(const std::optional<std::string>& solverDirectory = std::nullopt)
        : prompts(new FakeDocumentPrompts),
          doc(&window, std::unique_ptr<DocumentPrompts>(prompts), directory.path(),
              solverDirectory.value_or(directory.path())),
          initialUpdates(&doc, &CWyskDoc::initialUpdateRequested),
          layouts(&doc, &CWyskDoc::layoutRequested) {
        prompts->solverDirectory = directory.path();
    }

    ProjectState& state() { return doc.state(); }
    std::string file(const std::string& name) const { return directory.file(name); }

    // Domenico-Robins closed with OK: a run that marks the project modified.
    void runDomenicoRobins() {
        prompts->dialogAnswer = answerOk;
        doc.onDomenicoRobins();
        // Puts a cancelling answer back, so that a dialog opened later is not accepted by
        // accident. A test that wants OK must set dialogAnswer after this call, not before it.
        prompts->dialogAnswer = [](QDialog&) { return false; };
    }
    void saveAs(const std::string& path) {
        prompts->savePath = path;
        doc.onFileSaveAs();
        // With no path set the name dialog counts as cancelled, so a later save that has to ask
        // for a name does not go through unless the test sets a path again.
        prompts->savePath.reset();
    }
    void open(const std::string& path) {
        prompts->openPath = path;
        doc.onFileOpen();
        // The same holds for the open dialog: a plain onFileOpen after this reaches the dialog and
        // is cancelled there.
        prompts->openPath.reset();
    }
    // Everything of the project that a project file holds.
    std::string projectBytes() { return projectFileBytes(state(), doc.filePath()); }

    // Members are built in this order and destroyed in reverse: the document needs the directory,
    // the window and the prompts, and the spies connect to the finished document.
    ScratchDirectory directory;
    QWidget window;
    FakeDocumentPrompts* prompts; // owned by doc
    CWyskDoc doc;
    QSignalSpy initialUpdates;
    QSignalSpy layouts;
};

// ---- Where Save writes ----

TEST(DocumentSave, WritesWhereTheProjectWasOpenedNotWhereItWasFirstSaved) {
    // The lambdas capture nothing, which lets them convert to plain function pointers and makes
    // each way of opening one row of the table.
    const std::vector<std::pair<const char*, void (*)(Session&, const std::string&)>> ways = {
        {"Open command", [](Session& s, const std::string& path) { s.open(path); }},
        {"command line or drop",
         [](Session& s, const std::string& path) {
             EXPECT_TRUE(s.doc.openDocumentFile(QString::fromStdString(path)));
         }},
    };
    for (const auto& [name, openProject] : ways) {
        SCOPED_TRACE(name);
        Session first;
        first.runDomenicoRobins();
        const std::string original = first.file("site.wtf");
        first.saveAs(original);
        const std::string moved = first.file("moved.wtf");
        // The file now lies at moved.wtf but still holds the path of site.wtf inside. A Save that
        // trusted the stored path would bring site.wtf back.
        std::filesystem::rename(original, moved);

        // A second session knows nothing of the first save, so the old path can reach it only
        // through the file.
        Session second;
        openProject(second, moved);
        // The text after the assertion is evaluated only when it fails, that is when there is a
        // warning, so front() has an element to return.
        ASSERT_TRUE(second.prompts->warnings.empty()) << second.prompts->warnings.front();
        EXPECT_EQ(second.doc.filePath(), moved);
        EXPECT_EQ(second.doc.title(), QString::fromStdString(moved));
        ASSERT_EQ(second.state().modified,
                  1); // a project saved after a run comes back so
        second.doc.onFileSave();

        EXPECT_FALSE(exists(original)) << "Save went to the path stored in the file";
        ProjectState reread;
        std::string storedPath;
        // Reading the bytes back shows that Save also replaced the path inside the file, besides
        // writing to the right place.
        ASSERT_TRUE(readProjectBytes(reread, fileContents(moved), moved, &storedPath));
        EXPECT_EQ(storedPath, moved);
        EXPECT_EQ(second.state().modified, 0);
        // A project that has a file is saved without a name dialog.
        EXPECT_TRUE(second.prompts->proposedSaveNames.empty());
    }
}

// ---- Unsaved work ----

enum class Command { New, Open, Close };

const char* commandName(Command c) {
    return c == Command::New ? "New" : c == Command::Open ? "Open" : "Close";
}

// A project saved at site.wtf and modified since (titled), or a fresh
// project after a run (untitled); either way modified.
void prepareModified(Session& s, bool titled) {
    s.runDomenicoRobins();
    if (titled) {
        s.saveAs(s.file("site.wtf"));
        // With the file removed, its presence after the command proves that the command wrote it.
        std::filesystem::remove(s.file("site.wtf"));
        // The save above set modified back to 0, and without a second run the command would have
        // nothing to ask about.
        s.runDomenicoRobins();
    }
    // The save above went through the name dialog and left its proposal in the list; only names
    // asked for by the command under test should count.
    s.prompts->proposedSaveNames.clear();
}

// Runs command; true when it went on past the question.
bool runCommand(Session& s, Command command) {
    // The commands show in different ways that they went on: New sends an initial update, Open
    // reaches its dialog, and Close returns the answer itself. The counts are compared with their
    // earlier values because the session may already have seen some.
    const auto updatesBefore = s.initialUpdates.count();
    const int openDialogsBefore = s.prompts->openDialogs;
    switch (command) {
    case Command::New:
        s.doc.onFileNew();
        return s.initialUpdates.count() > updatesBefore;
    case Command::Open:
        s.doc.onFileOpen(); // the open dialog is then cancelled
        return s.prompts->openDialogs > openDialogsBefore;
    case Command::Close:
        return s.doc.saveModifiedIfNeeded();
    }
    return false;
}

TEST(DocumentUnsavedWork, IsSavedOrDroppedOnlyAsTheUserAnswers) {
    struct Case {
        Command command;
        bool titled;
        SaveAnswer answer;
        std::string savedAs; // the file written, or empty
        bool goesOn;
        int modifiedAfter;
    };
    // Close with No goes on but leaves modified at 1, because saveModifiedIfNeeded settles the
    // question without touching the project. New with No ends at 0, since what follows counts as a
    // new project.
    const std::vector<Case> cases = {
        {Command::New, true, SaveAnswer::Yes, "site.wtf", true, 0},
        {Command::New, false, SaveAnswer::Yes, "chosen.wtf", true, 0},
        {Command::New, true, SaveAnswer::No, "", true, 0},
        {Command::New, true, SaveAnswer::Cancel, "", false, 1},
        {Command::Open, true, SaveAnswer::Yes, "site.wtf", true, 0},
        {Command::Open, false, SaveAnswer::Yes, "chosen.wtf", true, 0},
        // The open dialog is cancelled, so the unsaved work is still there.
        {Command::Open, false, SaveAnswer::No, "", true, 1},
        {Command::Open, true, SaveAnswer::Cancel, "", false, 1},
        {Command::Close, true, SaveAnswer::Yes, "site.wtf", true, 0},
        {Command::Close, false, SaveAnswer::No, "", true, 1},
        {Command::Close, false, SaveAnswer::Cancel, "", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << commandName(c.command) << (c.titled ? " titled" : "")
                                          << " answer " << static_cast<int>(c.answer));
        Session s;
        prepareModified(s, c.titled);
        s.prompts->saveAnswers = {c.answer};
        // A name is on offer in all cases, even where none should be asked for. A command that
        // wrongly opened the name dialog would then create chosen.wtf and fail the check below.
        s.prompts->savePath = s.file("chosen.wtf");

        EXPECT_EQ(runCommand(s, c.command), c.goesOn);

        EXPECT_EQ(s.prompts->saveQuestions, 1);
        // Both files are checked in both directions. For a titled project answered Yes, site.wtf
        // must exist and chosen.wtf must not; for an untitled one it is the other way round; after
        // No or Cancel neither exists.
        EXPECT_EQ(exists(s.file("site.wtf")), c.savedAs == "site.wtf");
        EXPECT_EQ(exists(s.file("chosen.wtf")), c.savedAs == "chosen.wtf");
        // Only an untitled project asks for a name, proposing test.wtf.
        const bool namesAsked = !c.savedAs.empty() && !c.titled;
        EXPECT_EQ(s.prompts->proposedSaveNames,
                  namesAsked ? std::vector<std::string>{"test.wtf"} : std::vector<std::string>{});
        EXPECT_EQ(s.state().modified, c.modifiedAfter);
        EXPECT_TRUE(s.prompts->warnings.empty());
    }
}

TEST(DocumentUnsavedWork, NothingIsAskedWhenAllIsSaved) {
    for (const Command command : {Command::New, Command::Open, Command::Close}) {
        SCOPED_TRACE(commandName(command));
        Session s;
        // Run and then saved, so the test covers a project whose modified flag was set and cleared
        // again, not just one that was never touched.
        s.runDomenicoRobins();
        s.saveAs(s.file("site.wtf"));
        ASSERT_EQ(s.state().modified, 0);

        EXPECT_TRUE(runCommand(s, command));
        EXPECT_EQ(s.prompts->saveQuestions, 0);
    }
}

TEST(DocumentUnsavedWork, ASaveAfterYesThatFailsOrIsCancelledStopsTheCommand) {
    struct Case {
        Command command;
        bool saveFails; // else the untitled project's name dialog is cancelled
    };
    const std::vector<Case> cases = {{Command::New, true},   {Command::Open, true},
                                     {Command::Close, true}, {Command::New, false},
                                     {Command::Open, false}, {Command::Close, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << commandName(c.command) << (c.saveFails ? " failing" : " cancelled"));
        Session s;
        s.runDomenicoRobins();
        if (c.saveFails) {
            // Saved in a folder that has gone since.
            const std::string folder = s.file("gone");
            std::filesystem::create_directory(folder);
            s.saveAs(folder + "/site.wtf");
            std::filesystem::remove_all(folder);
            // The save cleared the modified flag, so another run is needed for the question to
            // come up. The document still holds the path into the removed folder, and writing
            // there must fail.
            s.runDomenicoRobins();
        }
        const std::string before = s.projectBytes();
        const std::string pathBefore = s.doc.filePath();
        // In the cancelled cases no savePath has been set, so Yes leads to a name dialog that
        // returns nothing.
        s.prompts->saveAnswers = {SaveAnswer::Yes};

        EXPECT_FALSE(runCommand(s, c.command));

        // The bytes are compared inside EXPECT_TRUE so that a failure prints the short message and
        // not two whole project files.
        EXPECT_TRUE(s.projectBytes() == before) << "the project changed";
        EXPECT_EQ(s.doc.filePath(), pathBefore);
        EXPECT_EQ(s.state().modified, 1);
        if (c.saveFails) {
            ASSERT_EQ(s.prompts->warnings.size(), 1u);
            // rfind with position 0 can match only at the very start, so a result of 0 means that
            // the message begins with this text. The reason that follows it is left open.
            EXPECT_EQ(s.prompts->warnings[0].rfind("Not able to create file.\n", 0), 0u)
                << s.prompts->warnings[0];
        } else {
            EXPECT_TRUE(s.prompts->warnings.empty());
        }
    }
}

// ---- New and Open ----

TEST(DocumentNew, KeepsTheProjectAndStartsTheViewsAfresh) {
    Session s;
    // Inputs chosen by the test, so that a New that reset the project would show in the bytes
    // compared below.
    s.state().drC0 = 5000.0f;
    s.state().nx = 12;
    s.runDomenicoRobins();
    s.saveAs(s.file("site.wtf"));
    s.state().displayMode = kDisplayContourLines;
    // Both snapshots are taken with the same path argument and not with the document's own path,
    // which New clears; otherwise the bytes would differ for that reason alone.
    const std::string before = projectFileBytes(s.state(), "");
    // The run and the save may have asked for layouts; from here on the count belongs to New,
    // which must ask for an initial update and for no layout.
    s.layouts.clear();

    s.doc.onFileNew();

    EXPECT_TRUE(projectFileBytes(s.state(), "") == before) << "the project changed";
    EXPECT_TRUE(s.doc.filePath().empty());
    EXPECT_EQ(s.doc.title(), QStringLiteral("Untitled"));
    EXPECT_EQ(s.initialUpdates.count(), 1);
    EXPECT_EQ(s.layouts.count(), 0);
}

TEST(DocumentOpen, CancelledStillNamesTheProjectSoSaveIsEnabled) {
    struct Case {
        bool opened;          // the project came from a file, else a fresh run
        bool nameAskedOnSave; // Save asks a name when there is no file yet
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.opened ? "opened project" : "fresh project");
        Session s;
        const std::string site = s.file("site.wtf");
        if (c.opened) {
            // Another session writes the file, so that s gets the project by opening it and not by
            // saving it.
            Session earlier;
            earlier.runDomenicoRobins();
            earlier.saveAs(site);
            s.open(site);
        }
        s.runDomenicoRobins();
        ASSERT_EQ(s.state().modified, 1);
        // As the file is gone, finding it after Save proves a write. In the fresh case there is
        // nothing to remove, which std::filesystem::remove reports by returning false and not as
        // an error.
        std::filesystem::remove(site);
        s.prompts->saveAnswers = {SaveAnswer::No};

        s.doc.onFileOpen(); // cancelled

        EXPECT_EQ(s.state().untitled, 0);
        EXPECT_EQ(s.state().modified, 1); // so Save is enabled
        s.prompts->savePath = site;
        s.doc.onFileSave();
        EXPECT_TRUE(exists(site));
        // The untitled flag is 0 in both cases by now, yet the fresh project still asks for a
        // name. The flag alone therefore does not decide whether Save opens the dialog.
        EXPECT_EQ(s.prompts->proposedSaveNames.size(), c.nameAskedOnSave ? 1u : 0u);
        EXPECT_EQ(s.state().modified, 0);
        // The single update of the opened project comes from s.open above; the cancelled Open adds
        // none.
        EXPECT_EQ(s.initialUpdates.count(), c.opened ? 1 : 0);
    }
}

TEST(DocumentOpen, ByNameKeepsTheFlagsTheFileHoldsWhereTheCommandMarksItOpened) {
    Session saved;
    saved.runDomenicoRobins();
    const std::string site = saved.file("site.wtf");
    saved.saveAs(site); // stored with fileOpened 0, modified 1, untitled 0

    struct Case {
        const char* way;
        bool byName;
        int fileOpened;
    };
    // The same file gives different flags: the Open command sets fileOpened to 1, while
    // openDocumentFile leaves the stored 0 in place. The other flags checked below come out alike.
    for (const Case& c : {Case{"Open command", false, 1}, Case{"command line", true, 0}}) {
        SCOPED_TRACE(c.way);
        Session s;
        if (c.byName) {
            EXPECT_TRUE(s.doc.openDocumentFile(QString::fromStdString(site)));
        } else {
            s.open(site);
        }
        EXPECT_EQ(s.state().fileOpened, c.fileOpened);
        EXPECT_EQ(s.state().modified, 1);
        EXPECT_EQ(s.state().untitled, 0);
        EXPECT_EQ(s.state().hasSolution, 1);
        EXPECT_EQ(s.doc.filePath(), site);
        EXPECT_EQ(s.initialUpdates.count(), 1);
    }
}

TEST(DocumentOpen, AFileThatCannotBeReadSaysSoAndChangesNothing) {
    Session s;
    s.runDomenicoRobins();
    const std::string truncated = s.file("truncated.wtf");
    {
        Session other;
        other.saveAs(truncated);
        const std::string bytes = fileContents(truncated);
        // Half of a valid project file starts out readable and then ends early, so the reader
        // fails partway through. What it had read by then must not reach the project.
        std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    const std::string before = s.projectBytes();

    struct Case {
        const char* path;
        bool byName;
    };
    for (const Case& c : {Case{"missing.wtf", true}, Case{"truncated.wtf", true},
                          Case{"missing.wtf", false}, Case{"truncated.wtf", false}}) {
        SCOPED_TRACE(::testing::Message() << c.path << (c.byName ? " by name" : " by Open"));
        // One session serves all four cases, so the warnings of the previous case have to be
        // cleared before counting.
        s.prompts->warnings.clear();
        // The earlier run left the project modified, so the Open command asks first, and No lets
        // it go on to the file.
        s.prompts->saveAnswers = {SaveAnswer::No};
        const std::string path = s.file(c.path);
        if (c.byName) {
            EXPECT_FALSE(s.doc.openDocumentFile(QString::fromStdString(path)));
        } else {
            s.open(path);
        }
        ASSERT_EQ(s.prompts->warnings.size(), 1u);
        EXPECT_EQ(s.prompts->warnings[0].rfind("Not able to open file.\n", 0), 0u)
            << s.prompts->warnings[0];
        // The Open command has already cleared untitled when the read fails, whereas opening by
        // name leaves it at 1.
        EXPECT_EQ(s.state().untitled, c.byName ? 1 : 0);
        // The flag is part of the project bytes. Setting it back allows the comparison with the
        // snapshot and gives the next case the same start.
        s.state().untitled = 1;
        EXPECT_TRUE(s.projectBytes() == before) << "the project changed";
        EXPECT_TRUE(s.doc.filePath().empty());
        EXPECT_EQ(s.initialUpdates.count(), 0);
    }
}

// ---- VELMOR and the measured comparison ----

// vm1.con of a grid run: one record per node.
std::string gridResults(int nodes, const char* value) {
    std::string text;
    for (int k = 0; k < nodes; ++k) {
        text += value;
        text += "\n";
    }
    return text;
}

TEST(DocumentVelmor, AFailedOrCancelledRunKeepsThePreviousResults) {
    struct Case {
        const char* name;
        const char* solver; // nullptr: no solver where the program looks
        FakeDocumentPrompts::ProgressAnswer answer;
        const char* warning; // the start of the message, or nullptr
        const char* detail;  // a part of the message
        int progressBoxes;
    };
    const std::vector<Case> cases = {
        {"cancelled", kSlowSolver, FakeDocumentPrompts::ProgressAnswer::CancelWhenStarted, nullptr,
         nullptr, 1},
        {"failing", kFailingSolver, FakeDocumentPrompts::ProgressAnswer::Wait,
         "The solver failed (exit status 1)", "NX must be at least 1", 1},
        {"missing", nullptr, FakeDocumentPrompts::ProgressAnswer::Wait,
         "The solver could not be started", "velmorw", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder without a velmorw makes the start itself fail. It is declared before the
        // session, so it outlives the document that looks there.
        ScratchDirectory emptyFolder;
        Session s(c.solver == nullptr ? std::optional<std::string>(emptyFolder.path())
                                      : std::nullopt);
        if (c.solver != nullptr) {
            writeStandInSolver(s.directory.path(), c.solver);
        }
        // The slow script would copy these values to vm1.con if it ran to its end, so the
        // cancelled case has new results that must not arrive.
        std::ofstream(s.file("results")) << gridResults(41 * 41, "   1.000E+00");
        s.runDomenicoRobins();
        // A finished run switches to the colour contour display, as the next test shows. Starting
        // from another mode, a view limit of its own and modified at 0 makes any such change
        // visible in the bytes.
        s.state().displayMode = kDisplayComparison;
        s.state().viewXMin = 100.0f;
        s.state().modified = 0;
        const std::string before = s.projectBytes();
        s.layouts.clear();
        s.prompts->progressAnswer = c.answer;
        s.prompts->dialogAnswer = answerOk;

        s.doc.onVelmor();

        EXPECT_TRUE(s.projectBytes() == before) << "the project changed";
        EXPECT_EQ(s.layouts.count(), 0);
        // A solver that cannot be started is reported without a progress box, hence 0 for the
        // missing one.
        EXPECT_EQ(s.prompts->progressBoxes, c.progressBoxes);
        if (c.warning == nullptr) {
            EXPECT_TRUE(s.prompts->warnings.empty());
        } else {
            ASSERT_EQ(s.prompts->warnings.size(), 1u);
            EXPECT_EQ(s.prompts->warnings[0].rfind(c.warning, 0), 0u) << s.prompts->warnings[0];
            EXPECT_NE(s.prompts->warnings[0].find(c.detail), std::string::npos)
                << s.prompts->warnings[0];
        }
        if (c.answer == FakeDocumentPrompts::ProgressAnswer::CancelWhenStarted) {
            // A pid of 0 would make kill address the test's own process group and succeed, so the
            // test stops here if no process id was recorded.
            ASSERT_GT(s.prompts->cancelledSolver, 0);
            errno = 0;
            // Signal 0 sends nothing and just asks whether the process exists. An unreaped zombie
            // would still be found, so ESRCH shows that the solver was ended and also waited for.
            EXPECT_EQ(kill(static_cast<pid_t>(s.prompts->cancelledSolver), 0), -1);
            EXPECT_EQ(errno, ESRCH) << "the cancelled solver still runs";
        }
    }
}

TEST(DocumentVelmor, ARunThroughTheProgressBoxShowsTheNewGrid) {
    Session s;
    writeStandInSolver(s.directory.path(), kQuickSolver);
    // The file has 41 * 41 = 1681 records of the same value, so the smallest and the largest
    // concentration of the new grid must both be 25, which a float holds exactly.
    std::ofstream(s.file("results")) << gridResults(41 * 41, "   2.500E+01");
    // An earlier Domenico-Robins solution is in place, so the change of solutionKind to kVelmor
    // must come from the run below.
    s.runDomenicoRobins();
    s.state().displayMode = kDisplayComparison;
    s.layouts.clear();
    s.prompts->dialogAnswer = answerOk;

    s.doc.onVelmor();

    EXPECT_TRUE(s.prompts->warnings.empty()) << s.prompts->warnings.front();
    EXPECT_EQ(s.prompts->progressBoxes, 1);
    EXPECT_EQ(s.state().solutionKind, kVelmor);
    EXPECT_EQ(s.state().cMin, 25.0f);
    EXPECT_EQ(s.state().cMax, 25.0f);
    EXPECT_EQ(s.state().displayMode, kDisplayColorContour);
    EXPECT_EQ(s.layouts.count(), 1);
    // The deck is written into the scratch directory and stays there after the run, so its title
    // can be looked up.
    EXPECT_NE(fileContents(s.file("vm1.dat")).find("TCE Contamination at X Site"),
              std::string::npos);
}

TEST(DocumentVelmor, CancelInTheParameterDialogRunsNothing) {
    Session s;
    // Had the solver been started by mistake, this script would fail. The session's dialogs cancel
    // here, as no answer has been set.
    writeStandInSolver(s.directory.path(), kFailingSolver);
    const std::string before = s.projectBytes();

    s.doc.onVelmor();

    EXPECT_EQ(s.prompts->progressBoxes, 0);
    // Not even the deck is written when the parameter dialog is cancelled.
    EXPECT_FALSE(exists(s.file("vm1.dat")));
    EXPECT_TRUE(s.projectBytes() == before) << "the project changed";
}

TEST(DocumentMeasured, TheComparisonRunsAfterTheTableIsCancelled) {
    // The observation-point run's file: the output time, then x, y, z and
    // the concentration of each of the 14 start-up wells.
    std::string pointResults = "   5.475E+03\n";
    for (int k = 0; k < 14; ++k) {
        char record[64];
        // Four fields of 12 columns make 48 characters, which with the newline and the final null
        // fit the 64 bytes. For k = 0 the record holds x = 7.500E+01 and the concentration
        // 1.000E+00; for k = 13 it holds 1.050E+03 and 1.400E+01.
        std::snprintf(record, sizeof record, "%12.3E%12.3E%12.3E%12.3E\n", 75.0 * (k + 1), 0.0, 0.0,
                      k + 1.0);
        pointResults += record;
    }
    struct Case {
        int solutionKind;
        int progressBoxes;
    };
    // Domenico-Robins is calculated without the solver and shows no progress box; VELMOR needs one
    // run for the wells.
    for (const Case& c : {Case{kDomenicoRobins, 0}, Case{kVelmor, 1}}) {
        SCOPED_TRACE(c.solutionKind);
        Session s;
        writeStandInSolver(s.directory.path(), kQuickSolver);
        std::ofstream(s.file("results")) << pointResults;
        s.runDomenicoRobins();
        // The kind is set by hand, so the comparison takes the VELMOR path without a grid run
        // before it.
        s.state().solutionKind = c.solutionKind;
        s.layouts.clear();

        s.doc.onMeasured(); // the table dialog answers Cancel

        EXPECT_TRUE(s.prompts->warnings.empty()) << s.prompts->warnings.front();
        EXPECT_EQ(s.prompts->progressBoxes, c.progressBoxes);
        const ProjectState& state = s.state();
        for (std::size_t k = 0; k < 14; ++k) {
            // For VELMOR the expected values are the 1 to 14 written above. For Domenico-Robins
            // the start-up measured values serve, as the calculation is expected to reproduce
            // them.
            const float expected =
                c.solutionKind == kVelmor ? static_cast<float>(k + 1) : state.measuredC[k];
            // The tolerance grows with the value but does not shrink to zero: for an expected 14
            // it is 0.015, and near 0 it is still 0.001.
            EXPECT_NEAR(state.calculatedC[k], expected, 1e-3f * (1.0f + expected)) << k;
        }
        EXPECT_EQ(state.hasComparison, 1);
        EXPECT_EQ(state.displayMode, kDisplayComparison);
        EXPECT_EQ(s.layouts.count(), 1);
    }
}

TEST(DocumentStartUp, WithoutAWorkingDirectoryItSaysSoAndRunsNoSolver) {
    QWidget window;
    auto* prompts = new FakeDocumentPrompts;
    CWyskDoc doc(&window, std::unique_ptr<DocumentPrompts>(prompts), "", "");
    // The document complains while it is being constructed, before any command has been called.
    EXPECT_EQ(prompts->warnings, std::vector<std::string>{"Cannot find current directory!"});

    prompts->dialogAnswer = answerOk;
    doc.onVelmor();

    // The second, equal message comes from onVelmor, which refuses to run although the dialog
    // would have been accepted.
    EXPECT_EQ(prompts->warnings, std::vector<std::string>(2, "Cannot find current directory!"));
    EXPECT_EQ(prompts->progressBoxes, 0);
    EXPECT_EQ(doc.state().hasSolution, 0);
}

// ---- Reports ----

// Runs in the scratch directory, where "View Report" writes report.out.
class InDirectory {
public:
    // The current directory belongs to the whole process, so the old one is remembered before the
    // change and has to be restored for the tests that follow.
    explicit InDirectory(const std::string& path) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~InDirectory() { std::filesystem::current_path(previous_); }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

TEST(DocumentReport, ViewReportShowsTheWrittenReportInOneReadOnlyViewer) {
    Session s;
    // Declared after the session, so it is destroyed first and the process leaves the scratch
    // directory before the session gives it up.
    const InDirectory here(s.directory.path());
    s.runDomenicoRobins();

    s.doc.onViewReport();
    // A changed concentration makes the second report differ from the first, so a viewer that kept
    // its old text would be noticed.
    s.state().drC0 = 2500.0f;
    s.runDomenicoRobins();
    s.doc.onViewReport();

    EXPECT_TRUE(s.prompts->warnings.empty()) << s.prompts->warnings.front();
    EXPECT_EQ(s.state().reportFileName, "report.out");
    const std::string report = formatReport(s.state());
    // The file carries the line ends of a text file, while the viewer below is compared with the
    // plain text.
    EXPECT_EQ(fileContents(s.file("report.out")), withTextLineEnds(report));
    const auto viewers = s.window.findChildren<CReportViewer*>();
    // Two View Report commands must leave one viewer, so the second has to reuse the first one's
    // window.
    ASSERT_EQ(viewers.size(), 1);
    const CReportViewer& viewer = *viewers.front();
    EXPECT_EQ(viewer.toPlainText().toStdString(), report);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("report.out"));
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_TRUE(viewer.isReadOnly());
    // QFontInfo describes the font really in use, whereas QFont tells what was asked for. The
    // report needs equal character widths to keep its columns aligned.
    EXPECT_TRUE(QFontInfo(viewer.font()).fixedPitch());
}

TEST(DocumentReport, SaveReportWritesBothFilesOrSaysWhichCouldNotBeCreated) {
    struct Case {
        const char* name;
        bool ok;
        const char* report; // under the scratch directory
        const char* grid;
        bool reportWritten;
        bool gridWritten;
        bool warned;
    };
    // The report is written before the grid, and a failure stops the command: without the report's
    // folder the grid is missing too, although its own folder exists, while a missing grid folder
    // leaves the finished report behind.
    const std::vector<Case> cases = {
        {"both", true, "site.rep", "site.grd", true, true, false},
        {"report folder missing", true, "no/site.rep", "site.grd", false, false, true},
        {"grid folder missing", true, "site.rep", "no/site.grd", true, false, true},
        {"cancelled", false, "site.rep", "site.grd", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.runDomenicoRobins();
        const std::string report = s.file(c.report);
        const std::string grid = s.file(c.grid);
        // The user types the two names, then OK or Cancel.
        s.prompts->dialogAnswer = [&s, &c, report, grid](QDialog&) {
            if (c.ok) {
                s.state().reportFileName = report;
                s.state().gridFileName = grid;
            }
            return c.ok;
        };

        s.doc.onSaveReport();

        EXPECT_EQ(exists(report), c.reportWritten);
        EXPECT_EQ(exists(grid), c.gridWritten);
        if (c.reportWritten) {
            EXPECT_EQ(fileContents(report), withTextLineEnds(formatReport(s.state())));
        }
        if (c.gridWritten) {
            EXPECT_EQ(fileContents(grid), withTextLineEnds(formatSurferGrid(s.state())));
        }
        ASSERT_EQ(s.prompts->warnings.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(s.prompts->warnings[0].rfind("Not able to create file.\n", 0), 0u);
            // This part of the path fits both no/site.rep and no/site.grd, so one check serves
            // both failing rows and shows that the message names the file.
            EXPECT_NE(s.prompts->warnings[0].find("/no/site."), std::string::npos);
        }
    }
}

} // namespace
} // namespace wysk

namespace wysk {
namespace {

// The series dialog filled and closed with OK; the exceedance table's cells
// are kept, row by row, and the table is closed.
struct SeriesAnswers {
    SeriesRequestTexts texts;
    std::vector<std::vector<std::string>> table;
    int tables = 0;

    // One callable serves both dialogs that the command opens in turn. qobject_cast tells them
    // apart by giving null for a dialog of another class.
    bool operator()(QDialog& dialog) {
        if (auto* series = qobject_cast<CSeriesDlg*>(&dialog)) {
            const std::pair<const char*, const std::string*> fields[] = {
                {"startTime", &texts.start},
                {"endTime", &texts.end},
                {"timeCount", &texts.count},
                {"limit", &texts.limit},
                {"wellsFile", &texts.wellsFile}};
            for (const auto& [name, text] : fields) {
                // The fields are found by their object names, so the names in the table above must
                // match those that CSeriesDlg sets. findChild returns null for an unknown name,
                // and the result is used directly.
                series->findChild<QLineEdit*>(QLatin1String(name))
                    ->setText(QString::fromStdString(*text));
            }
            series->findChild<QCheckBox*>(QStringLiteral("logAxis"))->setChecked(texts.logAxis);
            series->accept();
            // The answer is the dialog's own result after accept(), so a dialog that did not close
            // with OK is not reported as accepted.
            return series->result() == QDialog::Accepted;
        }
        if (auto* exceedance = qobject_cast<CExceedanceDlg*>(&dialog)) {
            ++tables;
            const QTableWidget& t = exceedance->table();
            for (int r = 0; r < t.rowCount(); ++r) {
                std::vector<std::string>& row = table.emplace_back();
                for (int c = 0; c < t.columnCount(); ++c) {
                    row.push_back(t.item(r, c)->text().toStdString());
                }
            }
        }
        // Closes the exceedance table once its cells are copied, and cancels any other dialog.
        return false;
    }
};

TEST(DocumentSeries, CurvesAtTheWellsOfAFileAndTheTableOfFirstExceedances) {
    Session s;
    // Two wells at different distances from the source: x = 75, where the limit of 500 is
    // exceeded, and x = 600, where it is not within the 5475 asked for.
    std::ofstream(s.file("wells.csv")) << "well,x,y,z,c,t\n"
                                          "MW-1,75,0,0,9000,1000\n"
                                          "MW-2,600,0,0,30,5475\n";
    // The prompts keep the lambda, and the lambda shares this object with the test. The table
    // collected while the dialogs are open can therefore be read here afterwards.
    auto answers = std::make_shared<SeriesAnswers>();
    answers->texts = {"0", "5475", "20", "500", s.file("wells.csv"), true};
    s.prompts->dialogAnswer = [answers](QDialog& d) { return (*answers)(d); };
    s.layouts.clear();

    s.doc.onSeries();

    EXPECT_TRUE(s.prompts->warnings.empty()) << s.prompts->warnings.front();
    EXPECT_EQ(s.prompts->progressBoxes, 0) << "Domenico-Robins runs no solver";
    EXPECT_EQ(s.state().displayMode, kDisplaySeries);
    EXPECT_EQ(s.layouts.count(), 1);
    const BreakthroughDisplay& shown = s.state().breakthrough;
    EXPECT_EQ(shown.series.times.size(), 20u);
    ASSERT_EQ(shown.series.wells.size(), 2u);
    EXPECT_EQ(shown.series.wells[0].well.name, "MW-1");
    // The last two columns of the well's line, a concentration and its time, become one measured
    // sample.
    EXPECT_EQ(shown.series.wells[0].well.samples.size(), 1u);
    EXPECT_EQ(shown.limit, 500.0f);
    EXPECT_TRUE(shown.logAxis);
    ASSERT_EQ(answers->tables, 1);
    ASSERT_EQ(answers->table.size(), 2u);
    EXPECT_EQ(answers->table[0][0], "MW-1");
    EXPECT_EQ(answers->table[0][1], "75");
    // Column 4 holds the first time above the limit, or "never". The time itself is not fixed
    // here, just that there is one for the near well.
    EXPECT_NE(answers->table[0][4], "never");
    EXPECT_EQ(answers->table[1][0], "MW-2");
    EXPECT_EQ(answers->table[1][4], "never");

    // The dialog offers what was asked for last.
    CSeriesDlg again(s.doc.seriesRequest(), &s.window);
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("timeCount"))->text(),
              QStringLiteral("20"));
}

TEST(DocumentSeries, VelmorCurvesComeFromOneSolverRunUnderTheProgressBox) {
    // Takes the real solver from the directory the build gives. The deck and the results still go
    // to the session's scratch directory.
    Session s(std::filesystem::path(VELMORW_PATH).parent_path().string());
    s.state().solutionKind = kVelmor;
    auto answers = std::make_shared<SeriesAnswers>();
    answers->texts = {"0", "5475", "50", "", "", false};
    s.prompts->dialogAnswer = [answers](QDialog& d) { return (*answers)(d); };

    s.doc.onSeries();

    EXPECT_TRUE(s.prompts->warnings.empty()) << s.prompts->warnings.front();
    // All 50 output times come out of a single run; a run for each time would show 50 boxes.
    EXPECT_EQ(s.prompts->progressBoxes, 1);
    EXPECT_EQ(s.state().displayMode, kDisplaySeries);
    EXPECT_EQ(s.state().breakthrough.series.solutionKind, kVelmor);
    // The curves are drawn at the project's 14 start-up wells.
    EXPECT_EQ(s.state().breakthrough.series.wells.size(), 14u);
    EXPECT_EQ(answers->tables, 0) << "no table without a limit";
}

TEST(DocumentSeries, CancelOrUnreadableWellsChangeNothing) {
    Session s;
    // The start-up mode is read and not assumed, so the test depends only on the mode staying the
    // same.
    const int mode = s.state().displayMode;
    s.doc.onSeries(); // the dialog is cancelled
    EXPECT_EQ(s.state().displayMode, mode);

    auto answers = std::make_shared<SeriesAnswers>();
    answers->texts = {"0", "5475", "50", "", s.file("missing.csv"), false};
    s.prompts->dialogAnswer = [answers](QDialog& d) { return (*answers)(d); };
    s.doc.onSeries();
    // The one warning belongs to the second call, so the cancelled dialog before it passed without
    // a message.
    ASSERT_EQ(s.prompts->warnings.size(), 1u);
    EXPECT_EQ(s.prompts->warnings[0].rfind("Not able to read the wells.\n", 0), 0u);
    EXPECT_EQ(s.state().displayMode, mode);
    // The wells are read before anything is shown, so a file that cannot be read leaves no partial
    // series behind.
    EXPECT_TRUE(s.state().breakthrough.series.empty());
}

} // namespace
} // namespace wysk
