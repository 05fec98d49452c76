// The main window: its menus, toolbar, accelerators and status panes, and
// how commands are enabled, checked and carried out in the assembled window.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWhatsThis>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "assembled_window.h"
#include "frontend/app/command_ids.h"
#include "frontend/app/command_table.h"
#include "frontend/app/main_frame.h"
#include "frontend/app/wysk_view.h"
#include "frontend/model/project_file.h"

namespace wysk {
namespace {

// Must differ from kSeparator and from every command number, or a submenu row could compare equal
// to a separator or a command.
constexpr int kSubmenu = -1;

// One row of a menu as the tests compare it. The defaulted comparison lets whole vectors of rows
// be checked at once, order included.
struct Item {
    std::string text;
    int id; // kSeparator for a separator, kSubmenu for a submenu
    bool operator==(const Item&) const = default;
};

// GoogleTest finds this by the argument's namespace and uses it in failure messages, which would
// otherwise show the row as raw bytes.
void PrintTo(const Item& item, std::ostream* out) {
    *out << '"' << item.text << "\" " << item.id;
}

using MenuItems = std::map<std::string, std::vector<Item>>;

// GoogleTest builds a new fixture for each test, so each starts with its own window, document and
// scripted prompts, and may change the document's state without undoing it.
class MainFrameTest : public ::testing::Test {
protected:
    CMainFrame& frame() { return window_.app().frame(); }
    CWyskDoc& doc() { return window_.app().doc(); }
    CWyskView& view() { return window_.app().view(); }
    QAction& action(int id) {
        QAction* const found = frame().commandAction(id);
        EXPECT_NE(found, nullptr) << "command " << id;
        return *found;
    }
    // Searches the status bar's children by object name and gives null when there is no such
    // label, so a caller unsure of the name must check before using it.
    QLabel* pane(const char* name) {
        return frame().statusBar()->findChild<QLabel*>(QString::fromLatin1(name));
    }
    // The command number of an action of the frame.
    int idOf(const QAction* a) {
        // Searches backwards, from the action's address to its number, because the frame only
        // offers the lookup by number. Separators have no command to look up. An action outside
        // the table gives 0, which then shows as a mismatch in the caller's comparison.
        for (const CommandEntry& entry : commandTable()) {
            if (entry.id != kSeparator && frame().commandAction(entry.id) == a) {
                return entry.id;
            }
        }
        return 0;
    }
    // Walks a menu depth first and files its rows under the path of titles leading to it. The
    // submenu "Import Backdrop Map" of "&File" becomes a kSubmenu row under "&File", and its own
    // rows go under "&File/Import Backdrop Map".
    void collect(const QMenu& menu, const std::string& path, MenuItems& items) {
        for (const QAction* a : menu.actions()) {
            if (a->isSeparator()) {
                items[path].push_back({"-", kSeparator});
            } else if (a->menu() != nullptr) {
                items[path].push_back({a->text().toStdString(), kSubmenu});
                collect(*a->menu(), path + "/" + a->text().toStdString(), items);
            } else {
                items[path].push_back({a->text().toStdString(), idOf(a)});
            }
        }
    }
    // A project file saved from a fresh project, in the scratch directory.
    QString savedProject(const std::string& name) {
        ProjectState state;
        const std::string path = window_.directory() + "/" + name;
        // An expectation rather than an assertion, because GoogleTest's ASSERT macros can only be
        // used in functions that return void.
        EXPECT_TRUE(saveProject(state, path).ok());
        return QString::fromStdString(path);
    }
    // Key tests call this first: Qt delivers a window's shortcuts only while that window is
    // active, so showing it is not enough.
    void showActive() {
        frame().show();
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }

    AssembledWindow window_;
};

TEST_F(MainFrameTest, MenusHoldEveryItemWithItsTextAndCommand) {
    // The keys are the paths that collect() builds from the full item texts, so the tab and
    // shortcut in "&Copy As\tCtrl+C" are part of the submenu's key.
    const MenuItems expected = {
        {"&File",
         {{"&Open...\tCtrl+O", kCmdOpen},
          {"&Save\tCtrl+S", kCmdSave},
          {"Save &As...", kCmdSaveAs},
          {"-", kSeparator},
          {"Import Backdrop Map", kSubmenu},
          {"Export Graphics", kSubmenu},
          {"Export &GIS...", kCmdExportGis},
          {"-", kSeparator},
          {"&Print...\tCtrl+P", kCmdPrint},
          {"Print Pre&view", kCmdPrintPreview},
          {"P&rint Setup...", kCmdPrintSetup},
          {"-", kSeparator},
          {"E&xit", kCmdExit}}},
        {"&File/Import Backdrop Map",
         {{"BMP, or DIB File", kCmdImportBitmap},
          {"Enhanced Metafile", kCmdImportMetafile},
          {"DXF File", kCmdImportDxf}}},
        {"&File/Export Graphics",
         {{"BMP, or DIB File", kCmdExportBitmap}, {"Enhanced Metafile", kCmdExportMetafile}}},
        {"&Edit",
         {{"&Undo\tCtrl+Z", kCmdUndo},
          {"-", kSeparator},
          {"Cu&t\tCtrl+X", kCmdCut},
          {"&Copy As\tCtrl+C", kSubmenu},
          {"&Paste\tCtrl+V", kCmdPaste},
          {"Paste &Link", kCmdPasteLink},
          {"-", kSeparator},
          {"Insert &New Object...", kCmdInsertObject},
          {"Lin&ks...", kCmdLinks},
          {"-", kSeparator},
          {"<<OLE VERBS GO HERE>>", kCmdOleVerbs}}},
        {"&Edit/&Copy As\tCtrl+C",
         {{"Enhanced Metafile", kCmdCopyMetafile}, {"BMP format", kCmdCopyBitmap}}},
        {"Model",
         {{"Domenico-Robins", kCmdDomenicoRobins},
          {"VELMOR", kCmdVelmor},
          {"Measured concentration", kCmdMeasured}}},
        {"&View",
         {{"&Toolbar", kCmdViewToolbar},
          {"&Status Bar", kCmdViewStatusBar},
          {"-", kSeparator},
          {"zoom in", kCmdZoomIn},
          {"Zoom out", kCmdZoomOut},
          {"Zoom Grid", kCmdZoomGrid},
          {"-", kSeparator},
          {"ColorContour", kCmdColorContour},
          {"Contour", kCmdContour},
          {"Colormap", kCmdColormap},
          {"Measured and Calculated concentration", kCmdComparison},
          {"Concentration over time at wells", kCmdSeries},
          {"-", kSeparator},
          {"View Report", kCmdViewReport},
          {"Save report", kCmdSaveReport}}},
        {"Options",
         {{"Contour Font", kCmdContourFont},
          {"Legend Font", kCmdLegendFont},
          {"Label Font", kCmdLabelFont},
          {"Contour-Lines", kCmdContourLines},
          {"Concentration Label Font", kCmdConcLabelFont},
          {"Concentration Legend Font", kCmdConcLegendFont},
          {"Scale", kCmdScale}}},
        {"&Help",
         {{"&Index", kCmdHelpIndex},
          {"&Using Help", kCmdUsingHelp},
          {"-", kSeparator},
          {"&About WYSKz...", kCmdAbout}}},
    };
    MenuItems shown;
    std::vector<std::string> titles;
    for (const QAction* top : frame().menuBar()->actions()) {
        titles.push_back(top->text().toStdString());
        collect(*top->menu(), top->text().toStdString(), shown);
    }
    // The titles are compared separately because the map sorts its keys and so loses the order of
    // the menu bar.
    EXPECT_EQ(titles,
              (std::vector<std::string>{"&File", "&Edit", "Model", "&View", "Options", "&Help"}));
    for (const auto& [menu, items] : expected) {
        // Indexing adds an empty list for a menu that was not found, so a missing menu fails here
        // as a difference in its rows.
        EXPECT_EQ(shown[menu], items) << "menu " << menu;
    }
    // By now each expected path is in the map, so the sizes can differ only when the window has a
    // menu that is not expected.
    EXPECT_EQ(shown.size(), expected.size());
}

TEST_F(MainFrameTest, EveryAcceleratorBelongsToItsCommandAlone) {
    // Some commands have two keys, such as Ctrl+Z and Alt+Backspace for Undo, so the list is by
    // key and a command may recur in it.
    const std::vector<std::pair<const char*, int>> accelerators = {
        {"Ctrl+N", kCmdNew},    {"Ctrl+O", kCmdOpen},       {"Ctrl+S", kCmdSave},
        {"Ctrl+P", kCmdPrint},  {"Ctrl+Z", kCmdUndo},       {"Alt+Backspace", kCmdUndo},
        {"Ctrl+X", kCmdCut},    {"Shift+Del", kCmdCut},     {"Ctrl+C", kCmdCopy},
        {"Ctrl+Ins", kCmdCopy}, {"Ctrl+V", kCmdPaste},      {"Shift+Ins", kCmdPaste},
        {"F6", kCmdNextPane},   {"Shift+F6", kCmdPrevPane}, {"Shift+F1", kCmdContextHelp},
        {"F1", kCmdHelp},
    };
    std::map<QString, int> owners;
    for (const CommandEntry& entry : commandTable()) {
        if (entry.id == kSeparator) {
            continue;
        }
        for (const QKeySequence& key : action(entry.id).shortcuts()) {
            // emplace() refuses a key that is already present, so a false second member means that
            // the shortcut was met before.
            EXPECT_TRUE(owners.emplace(key.toString(), entry.id).second)
                << key.toString().toStdString() << " is on two commands";
        }
    }
    // Counted before the loop below, whose indexing would add an absent key and hide the
    // difference. A shortcut beyond the sixteen listed fails here.
    EXPECT_EQ(owners.size(), accelerators.size());
    for (const auto& [key, id] : accelerators) {
        // Both sides pass through QKeySequence::toString(), so the spelling in the list need not
        // be the one Qt prints. A key without an owner yields 0, which does not match its command.
        EXPECT_EQ(owners[QKeySequence(QString::fromLatin1(key)).toString()], id) << key;
    }
}

TEST_F(MainFrameTest, ToolbarHoldsItsButtonsInOrderDockableAndDockedAtTheTop) {
    const std::vector<int> expected = {kCmdNew,     kCmdOpen,     kCmdSave,        kSeparator,
                                       kCmdCut,     kCmdCopy,     kCmdPaste,       kSeparator,
                                       kCmdPrint,   kCmdAbout,    kCmdContextHelp, kCmdZoomIn,
                                       kCmdZoomOut, kCmdZoomGrid, kCmdPointer};
    std::vector<int> shown;
    for (const QAction* a : frame().toolBar()->actions()) {
        // A button whose action is not in the command table is recorded as 0 and breaks the
        // comparison of the order below.
        shown.push_back(a->isSeparator() ? kSeparator : idOf(a));
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->icon().isNull()) << idOf(a);
            EXPECT_FALSE(a->toolTip().isEmpty()) << idOf(a);
            EXPECT_FALSE(a->statusTip().isEmpty()) << idOf(a);
        }
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(action(kCmdNew).toolTip(), QStringLiteral("New"));
    EXPECT_EQ(action(kCmdContextHelp).toolTip(), QStringLiteral("Help"));
    EXPECT_EQ(frame().toolBar()->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_TRUE(frame().toolBar()->isMovable());
    EXPECT_EQ(frame().toolBarArea(frame().toolBar()), Qt::TopToolBarArea);
}

TEST_F(MainFrameTest, StatusPromptsAreThoseOfTheStringTable) {
    // The texts are compared character for character, including the two blanks after "of" in the
    // prompt for the label font. Commands not listed are not checked.
    const std::vector<std::pair<int, const char*>> prompts = {
        {kCmdNew, "Create a new document"},
        {kCmdOpen, "Open an existing document"},
        {kCmdSave, "Save the active document"},
        {kCmdSaveAs, "Save the active document with a new name"},
        {kCmdPrint, "Print the active document"},
        {kCmdPrintPreview, "Display full pages"},
        {kCmdPrintSetup, "Change the printer and printing options"},
        {kCmdExit, "Quit the application; prompts to save documents"},
        {kCmdAbout, "Display program information, version number and copyright"},
        {kCmdCopy, "Copy the selection and put it on the Clipboard"},
        {kCmdExportBitmap, "Export Graphics as a BMP or DIB File"},
        {kCmdExportMetafile, "Save the picture on screen as metafile on a disk"},
        {kCmdImportBitmap, "Import a BMP or DIB File"},
        {kCmdSaveReport, "Save simulation report in a file"},
        {kCmdContourLines, "Change Contour Lines Characteristics"},
        {kCmdLabelFont, "Change Font of  x and y axises for contour maps"},
        {kCmdContour, "Plot concentration as contour lines"},
        {kCmdWires, "Plot concentration using wires"},
        {kCmdScale, "Set scale for maps"},
        {kCmdColormap, "Plot concentration as a color map"},
        {kCmdViewReport, "View simulation report"},
        {kCmdContourFont, "Change contour font"},
        {kCmdLegendFont, "Change legend font"},
        {kCmdConcLabelFont,
         "Change the label font for the calculated and measured concentration plot"},
        {kCmdConcLegendFont,
         "Change the legend font for the calculated and measured concentration plot"},
    };
    for (const auto& [id, text] : prompts) {
        EXPECT_EQ(action(id).statusTip().toStdString(), text) << "command " << id;
    }
}

TEST_F(MainFrameTest, StatusBarShowsFivePanesInOrder) {
    frame().show();
    // The panes get their final positions only when the window is laid out, so their coordinates
    // are read after it has been exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
    std::vector<int> lefts;
    for (const char* name :
         {"messagePane", "readoutPane", "capsLockPane", "numLockPane", "scrollLockPane"}) {
        QLabel* const label = pane(name);
        ASSERT_NE(label, nullptr) << name;
        // Mapped to the status bar so that the left edges share one origin, even if a label sits
        // inside another widget.
        lefts.push_back(label->mapTo(frame().statusBar(), QPoint(0, 0)).x());
    }
    // Sorted order alone would allow two panes at the same place: 0, 40, 40 is sorted. Finding no
    // equal neighbours as well makes the left edges strictly increasing.
    EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end()) &&
                std::adjacent_find(lefts.begin(), lefts.end()) == lefts.end());
    EXPECT_EQ(pane("messagePane")->text(), QStringLiteral("For Help, press F1"));
    // The offscreen platform reports no lock keys: the indicators stay blank.
    for (const char* name : {"capsLockPane", "numLockPane", "scrollLockPane"}) {
        EXPECT_TRUE(pane(name)->text().isEmpty()) << name;
    }
}

TEST_F(MainFrameTest, TheViewWritesThePromptAndTheReadoutIntoTheirPanes) {
    action(kCmdZoomIn).trigger();
    EXPECT_EQ(frame().messageText(),
              QStringLiteral("Click to zoom in on point or drag a zoom box."));
    // The signal is emitted by hand, so this checks the connection from the view to the pane
    // without depending on mouse movement or on a computed grid.
    Q_EMIT view().readoutChanged(QStringLiteral("x=  100.00,y=    0.00,c=   12.50"));
    EXPECT_EQ(pane("readoutPane")->text(), QStringLiteral("x=  100.00,y=    0.00,c=   12.50"));
}

// Ctrl+O is enabled and opens the (cancelled) file dialog; the disabled
// commands' accelerators do nothing at all.
TEST_F(MainFrameTest, ADisabledCommandDoesNothingOnItsAccelerator) {
    // Without an active window no shortcut would fire, and the zero counts below would hold for
    // the wrong reason.
    showActive();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int id;
    };
    const std::vector<Key> disabled = {
        {Qt::Key_S, Qt::ControlModifier, kCmdSave},
        {Qt::Key_Z, Qt::ControlModifier, kCmdUndo},
        {Qt::Key_Backspace, Qt::AltModifier, kCmdUndo},
        {Qt::Key_X, Qt::ControlModifier, kCmdCut},
        {Qt::Key_Delete, Qt::ShiftModifier, kCmdCut},
        {Qt::Key_C, Qt::ControlModifier, kCmdCopy},
        {Qt::Key_Insert, Qt::ControlModifier, kCmdCopy},
        {Qt::Key_V, Qt::ControlModifier, kCmdPaste},
        {Qt::Key_Insert, Qt::ShiftModifier, kCmdPaste},
        {Qt::Key_F6, Qt::NoModifier, kCmdNextPane},
        {Qt::Key_F6, Qt::ShiftModifier, kCmdPrevPane},
    };
    for (const Key& k : disabled) {
        // The spy counts the action's own signal, so a key that got through would be noticed even
        // if its handler had no visible effect.
        QSignalSpy triggered(&action(k.id), &QAction::triggered);
        QTest::keyClick(&frame(), k.key, k.modifiers);
        EXPECT_EQ(triggered.count(), 0) << "command " << k.id;
    }
    EXPECT_TRUE(window_.prompts().proposedSaveNames.empty());

    // The counterpart of the loop above: the same kind of key press reaches an enabled command,
    // which shows that the zeros came from the disabled state and not from lost key events.
    QSignalSpy opened(&action(kCmdOpen), &QAction::triggered);
    QTest::keyClick(&frame(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(window_.prompts().openDialogs, 1);
}

// A cancelled Open still names the project (untitled = 0), so Save is
// enabled as soon as there is something to save; without a file it asks for
// a name.
TEST_F(MainFrameTest, SaveRunsOnItsAcceleratorOnceEnabled) {
    showActive();
    QTest::keyClick(&frame(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(window_.prompts().openDialogs, 1);
    // The project is named by now but still unmodified, and both conditions are needed.
    EXPECT_FALSE(action(kCmdSave).isEnabled());
    doc().state().modified = 1;
    // The state was written directly, so the actions have to be refreshed by hand. Until then the
    // Save action stays disabled and its shortcut would do nothing.
    frame().refreshCommandStates();
    ASSERT_TRUE(action(kCmdSave).isEnabled());
    QTest::keyClick(&frame(), Qt::Key_S, Qt::ControlModifier);
    // The scripted save path is unset, which counts as cancelling, so the proposed name is the
    // only trace this Save leaves.
    EXPECT_EQ(window_.prompts().proposedSaveNames.size(), 1U);
}

TEST_F(MainFrameTest, ChecksFollowTheDisplayAndTheToolAndZoomGridReverts) {
    // Two independent groups: the first four commands choose the display, the last four the mouse
    // tool. One of each is expected to be checked at a time.
    const std::set<int> checks = {kCmdColorContour, kCmdContour, kCmdColormap, kCmdComparison,
                                  kCmdZoomIn,       kCmdZoomOut, kCmdZoomGrid, kCmdPointer};
    // Returns the whole set of checked commands, so a comparison also catches an old choice that
    // stayed checked beside the new one.
    const auto checked = [&] {
        std::set<int> on;
        for (const int id : checks) {
            if (action(id).isChecked()) {
                on.insert(id);
            }
        }
        return on;
    };
    EXPECT_EQ(checked(), (std::set<int>{kCmdColorContour, kCmdPointer}));
    // Display and tool are changed together and then checked once: each must replace its own
    // predecessor and leave the other group alone.
    action(kCmdContour).trigger();
    action(kCmdZoomOut).trigger();
    EXPECT_EQ(checked(), (std::set<int>{kCmdContour, kCmdZoomOut}));
    action(kCmdColormap).trigger();
    action(kCmdZoomIn).trigger();
    EXPECT_EQ(checked(), (std::set<int>{kCmdColormap, kCmdZoomIn}));
    // Zoom Grid acts once, then the pointer is the tool again.
    action(kCmdZoomGrid).trigger();
    // The view's tool and the menu's check marks are verified separately, since one could go back
    // to the pointer without the other.
    EXPECT_EQ(view().activeTool(), kCmdPointer);
    EXPECT_EQ(checked(), (std::set<int>{kCmdColormap, kCmdPointer}));
}

TEST_F(MainFrameTest, ContextHelpEntersWhatsThisModeByKeyAndByButton) {
    showActive();
    QTest::keyClick(&frame(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    // What's This mode belongs to the whole application, not to this window. It is left here so
    // that the button is tested from a clean start, and again at the end so that later tests do
    // not inherit it.
    QWhatsThis::leaveWhatsThisMode();
    ASSERT_FALSE(QWhatsThis::inWhatsThisMode());
    // The toolbar creates the button for the action itself, so it is obtained through the action.
    // The cast fails if the toolbar shows another kind of widget.
    auto* const button =
        qobject_cast<QToolButton*>(frame().toolBar()->widgetForAction(&action(kCmdContextHelp)));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    QWhatsThis::leaveWhatsThisMode();
}

// Print Setup is followed by a new layout, which returns the view to zoom
// factor 1.
TEST_F(MainFrameTest, PrintSetupLaysTheViewOutAgain) {
    frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
    ASSERT_TRUE(view().zoomAtPoint(std::nullopt, 2.0f));
    // Guards the final check: if the zoom had not moved away from 1, the test would pass without
    // any new layout.
    ASSERT_NE(view().zoom().zoomFactor(), 1.0f);
    // Queued before the command because the setup dialog is modal: trigger() returns only after it
    // closes, and this callback closes it from within its event loop.
    QTimer::singleShot(0, [] {
        if (auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->accept();
        }
    });
    action(kCmdPrintSetup).trigger();
    EXPECT_EQ(view().zoom().zoomFactor(), 1.0f);
}

TEST_F(MainFrameTest, ViewMenuShowsAndHidesTheBars) {
    frame().show();
    for (const int id : {kCmdViewToolbar, kCmdViewStatusBar}) {
        // The cast gives both branches of the conditional one type, since a toolbar pointer and a
        // status bar pointer do not convert to each other.
        QWidget* const bar =
            id == kCmdViewToolbar ? static_cast<QWidget*>(frame().toolBar()) : frame().statusBar();
        ASSERT_TRUE(action(id).isChecked());
        action(id).trigger();
        // isHidden() reports the bar's own hidden flag, whereas isVisible() would also depend on
        // whether the frame is on the screen.
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(action(id).isChecked());
        action(id).trigger();
        EXPECT_FALSE(bar->isHidden());
        EXPECT_TRUE(action(id).isChecked());
    }
}

// Every command that has a function is connected in the assembled window,
// and enabled once there is something to act on.
TEST_F(MainFrameTest, EveryCommandWithAFunctionIsConnected) {
    // Sets all the conditions together, since different commands depend on different ones:
    // something unsaved, a named project, a solution and results.
    doc().state().modified = 1;
    doc().state().untitled = 0;
    doc().state().hasSolution = 1;
    doc().state().hasResults = 1;
    frame().refreshCommandStates();
    for (const CommandEntry& entry : commandTable()) {
        if (entry.id != kSeparator) {
            // Works in both directions: a command with a handler must be enabled, and one whose
            // handler is None must stay disabled even in this most permissive state.
            const bool function = entry.handler != CommandHandler::None;
            EXPECT_EQ(action(entry.id).isEnabled(), function) << "command " << entry.id;
        }
    }
}

TEST_F(MainFrameTest, TitleNamesTheDocument) {
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("Untitled - WYSKz"));
    const QString project = savedProject("site.wtf");
    ASSERT_TRUE(window_.app().openCommandLineProject(project));
    // The title carries the full path as it was passed in, not just the file name.
    EXPECT_EQ(frame().windowTitle(), project + QStringLiteral(" - WYSKz"));
}

// One way of meeting unsaved work. The same row serves closing the window and dropping a file,
// because both are expected to ask the same question and to obey the same answer.
struct UnsavedWorkCase {
    const char* name;
    int modified;
    std::deque<SaveAnswer> answers;
    int questions;
    bool goesOn; // the window closes, or the dropped file is opened
};

// Prints the case by its name in test listings and failures, instead of as the bytes of the
// struct.
void PrintTo(const UnsavedWorkCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter to the window fixture, so each test below runs once per case, each time in a
// new window.
class MainFrameUnsavedWork : public MainFrameTest,
                             public ::testing::WithParamInterface<UnsavedWorkCase> {};

TEST_P(MainFrameUnsavedWork, ClosingTheWindowAsksFirst) {
    const UnsavedWorkCase& c = GetParam();
    // The frame must be visible first, or the check that a refused close leaves it on the screen
    // would fail for want of ever being shown.
    frame().show();
    doc().state().modified = c.modified;
    window_.prompts().saveAnswers = c.answers;
    // close() returns false when the close event is ignored, which is how Cancel keeps the window
    // open.
    EXPECT_EQ(frame().close(), c.goesOn);
    EXPECT_EQ(frame().isVisible(), !c.goesOn);
    EXPECT_EQ(window_.prompts().saveQuestions, c.questions);
}

TEST_P(MainFrameUnsavedWork, DroppingAProjectAsksFirst) {
    const UnsavedWorkCase& c = GetParam();
    // Saved from a separate fresh state, so the document in the window neither takes this path nor
    // counts as saved before the drop.
    const QString project = savedProject("dropped.wtf");
    doc().state().modified = c.modified;
    window_.prompts().saveAnswers = c.answers;
    // The events hold only a pointer to this data, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(project)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame(), &enter);
    // The drag is accepted whether or not there is unsaved work. The question belongs to the drop,
    // and its answer decides what happens then.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame(), &drop);
    EXPECT_EQ(window_.prompts().saveQuestions, c.questions);
    // Compares two truth values: after No the document must have the dropped file's path, and
    // after Cancel it must not.
    EXPECT_EQ(doc().filePath() == project.toStdString(), c.goesOn);
}

// NothingUnsaved scripts no answer, so a question asked by mistake would get Cancel from the fake
// prompts and fail both the count and the outcome. The last argument names each test after its
// case, so the names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Answers, MainFrameUnsavedWork,
    ::testing::Values(UnsavedWorkCase{"NothingUnsaved", 0, {}, 0, true},
                      UnsavedWorkCase{"No", 1, {SaveAnswer::No}, 1, true},
                      UnsavedWorkCase{"Cancel", 1, {SaveAnswer::Cancel}, 1, false}),
    [](const ::testing::TestParamInfo<UnsavedWorkCase>& info) { return info.param.name; });

} // namespace
} // namespace wysk
