// The mouse goes through the window system, as a user's does: a move with no
// button reaches the view only through its mouse tracking.
#define QTEST_QPA_MOUSE_HANDLING

#include "frontend/app/wysk_view.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QRubberBand>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/app/command_ids.h"
#include "frontend/app/dialogs/line_options_dlg.h"
#include "frontend/app/dialogs/scale_dlg.h"
#include "frontend/app/wysk_doc.h"
#include "frontend/model/project_state.h"
#include "frontend/plot/view_fonts.h"

namespace wysk {
namespace {

// Answers the modal dialogs a command opens: whenever one is up, respond
// gets it and closes it.
class ModalResponder {
public:
    // The timer runs in whatever event loop is spinning, including the one a modal dialog starts
    // inside exec(), so a test can call a blocking command and still have its dialog answered.
    // Responders must therefore be created before the command and stay alive until it returns.
    explicit ModalResponder(std::function<void(QWidget*)> respond) : respond_(std::move(respond)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // Counted before respond_ runs, so the number says how many dialogs were met, even
                // if an answer fails its own assertion. A failed ASSERT inside respond_ leaves
                // only that callback; the check below then closes the window so that the command
                // can return.
                ++answered;
                respond_(modal);
                // A window the test did not expect fails it instead of
                // waiting for an answer.
                if (QApplication::activeModalWidget() == modal && modal->isVisible()) {
                    ADD_FAILURE() << "left open: " << modal->metaObject()->className();
                    modal->close();
                }
            }
        });
        // Polls every 5 ms. The connection has no context object, but it ends with timer_, its
        // sender.
        timer_.start(5);
    }
    int answered = 0;

private:
    // Declared before timer_, so the timer is destroyed first and cannot fire into a respond_ that
    // is already gone.
    std::function<void(QWidget*)> respond_;
    QTimer timer_;
};

// Lets queued boxes open and repaints happen.
void settle() {
    // 100 ms is room for about twenty ticks of a ModalResponder, enough for a queued box to open,
    // be answered and trigger the repaint that follows its closing.
    QTest::qWait(100);
}

// Node (i, j) of a 21 x 21 grid on the start-up window holds 100 i + j, so
// node (11, 11) at (375, 0) holds 1111.
void fillGrid(ProjectState& state) {
    // The sizes come first because resizeGrid and computeGridCoordinates work from them. With 21
    // nodes over 0..750 and -50..50 the steps are 37.5 and 5, so node 11 lies ten steps in, at x =
    // 375 and y = 0.
    state.nx = 21;
    state.ny = 21;
    state.resizeGrid();
    state.computeGridCoordinates();
    for (int i = 1; i <= state.nx; ++i) {
        for (int j = 1; j <= state.ny; ++j) {
            // Indices are 1-based; nodeIndex turns the pair into an offset in gridC. The values
            // run from 101 at node (1, 1) to 2121 at node (21, 21), each one different, so a wrong
            // node shows in the value read.
            state.gridC[nodeIndex(i, j, state.ny)] = static_cast<float>(100 * i + j);
        }
    }
    // The range and then the levels are derived from gridC, so both are computed again after the
    // values change, in this order.
    state.scanConcentrationRange();
    state.computeContourLevels();
    state.hasResults = 1;
}

// The document and its view in a window larger than the page, so that at
// factor 1 the whole page is on the screen, centred.
class WyskViewTest : public ::testing::Test {
protected:
    // The window must be exposed before onInitialUpdate, which fits the page to the real window
    // size. The wait is checked with EXPECT because ASSERT macros return from the function and
    // cannot be used in a constructor.
    WyskViewTest() : doc(nullptr), view(doc) {
        view.resize(1000, 1200);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.onInitialUpdate();
    }

    ProjectState& state() { return doc.state(); }
    // Converts with the zoom as it is at the call, so a position must be asked for again after
    // every zoom or layout. The result is in viewport coordinates, which is what the QTest mouse
    // functions are given.
    QPoint onScreen(Point logical) const {
        const Point device = view.zoom().logicalToDevice(logical);
        return {device.x, device.y};
    }
    float factor() const { return view.zoom().zoomFactor(); }
    QWidget* viewport() const { return view.viewport(); }

    // The view is built on the document, so doc is declared first: it is constructed before view
    // and destroyed after it.
    CWyskDoc doc;
    CWyskView view;
};

// The start-up window is 750 wide and 100 high. The frame is 568 units wide, or 0.757 per unit of
// x, and 378 high, or 3.78 per unit of y, which is the fivefold exaggeration. Its centre is (425,
// 550), the centre of the page.
TEST_F(WyskViewTest, StartupWindowFrameKeepsTheWidthAndIsExaggeratedFiveTimes) {
    view.onUpdate();
    EXPECT_EQ(view.layout().pageRect, (Rect{0, 0, 850, 1100}));
    EXPECT_EQ(view.layout().plotFrame, (Rect{141, 361, 709, 739}));
}

TEST_F(WyskViewTest, InitialUpdateRestoresTheDefaultFontsAndFitsThePage) {
    ModalResponder chooser([](QWidget* modal) {
        auto* dialog = qobject_cast<QFontDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        QFont font = dialog->currentFont();
        font.setPointSize(30);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    // commandFont returns only after the chooser has accepted its dialog, so the new font can be
    // checked at once. 30 points become a height of 42, as 30 * 100 / 72 = 41.67 is rounded up.
    view.commandFont(kCmdContourFont);
    ASSERT_EQ(view.fonts().contourFont.height, 42);
    // Cleared so that the 11 expected below can only have been written by onInitialUpdate.
    state().contourFontHeight = 0.0f;

    // The second call must undo the font just chosen. It also fits the page again: in a window of
    // 1000 x 1200 the ratios are about 1.18 for the width and 1.09 for the height, so the height
    // decides the factor.
    view.onInitialUpdate();
    const ViewFonts defaults = createViewFonts(1100);
    EXPECT_EQ(view.fonts().labelFont, defaults.labelFont);
    EXPECT_EQ(view.fonts().contourFont, defaults.contourFont);
    EXPECT_EQ(view.fonts().legendFont, defaults.legendFont);
    EXPECT_EQ(view.fonts().concLabelFont, defaults.concLabelFont);
    EXPECT_EQ(view.fonts().concLegendFont, defaults.concLegendFont);
    EXPECT_EQ(state().contourFontHeight, 11.0f);
    // Zoom Grid: the tall page fills the height of the window.
    EXPECT_EQ(view.zoom().totalDeviceSize().height, view.maximumViewportSize().height());
    EXPECT_EQ(view.activeTool(), kCmdZoomGrid);
    // The initial update leaves Zoom Grid as the active tool; it is this separate call that hands
    // over to the pointer.
    view.revertOneShotTool();
    EXPECT_EQ(view.activeTool(), kCmdPointer);
}

// The program lays out its first page before the window is shown: Zoom Grid
// waits until the window has its size.
TEST(WyskViewStartup, ZoomGridBeforeTheFirstShowFitsOnceShown) {
    CWyskDoc doc(nullptr);
    CWyskView view(doc);
    view.onInitialUpdate();
    // The fit is still pending here, so the factor has not moved from 1.
    EXPECT_EQ(view.zoom().zoomFactor(), 1.0f);
    view.resize(700, 500); // as the frame lays out its central widget
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.zoom().totalDeviceSize().height, view.maximumViewportSize().height());
    // The height decides again: 500 / 1100 is about 0.45, while 700 / 850 would allow 0.82. The
    // bound shows that the fit used the size given by resize.
    EXPECT_LT(view.zoom().zoomFactor(), 0.5f);
}

// Answers a font, Scale or Contour-Lines dialog with OK; a font dialog gets
// a new size first.
void acceptDialog(QWidget* modal) {
    if (auto* fontDialog = qobject_cast<QFontDialog*>(modal)) {
        QFont font = fontDialog->currentFont();
        font.setPointSize(20);
        fontDialog->setCurrentFont(font);
    }
    // Not an else branch: a QFontDialog is a QDialog too and is accepted here after its size was
    // set. A modal widget that is no QDialog stays open, and the ModalResponder reports it.
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->accept();
    }
}

// The name becomes the last part of the test name, so it may hold only letters and digits and must
// be unique in the suite. The action runs once on a view that is already zoomed.
struct LayoutCase {
    const char* name;
    std::function<void(CWyskDoc&, CWyskView&)> action;
};

class LayoutReset : public WyskViewTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutReset, EveryLayoutReturnsToFactorOne) {
    // Moves the view away from factor 1 first; without this a command that made no new layout
    // could pass unnoticed.
    ASSERT_TRUE(view.zoomAtPoint(std::nullopt, 2.0f));
    ASSERT_NE(factor(), 1.0f);
    // Serves the font, Scale and Contour-Lines cases, whose commands wait for a dialog. In the
    // other cases no dialog is expected and it has nothing to do.
    ModalResponder answer(acceptDialog);
    GetParam().action(doc, view);
    EXPECT_EQ(factor(), 1.0f);
    EXPECT_EQ(view.zoom().totalDeviceSize(), (Size{850, 1100}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutReset,
    ::testing::Values(
        LayoutCase{"Update", [](CWyskDoc&, CWyskView& v) { v.onUpdate(); }},
        LayoutCase{"DocumentLayout", [](CWyskDoc& d, CWyskView&) { Q_EMIT d.layoutRequested(); }},
        LayoutCase{"ComparisonDisplay",
                   [](CWyskDoc& d, CWyskView& v) {
                       // Checks the mode as well, so the case fails if the command only makes a
                       // new layout without switching the display.
                       v.commandComparisonDisplay();
                       EXPECT_EQ(d.state().displayMode, kDisplayComparison);
                   }},
        LayoutCase{"Font", [](CWyskDoc&, CWyskView& v) { v.commandFont(kCmdLegendFont); }},
        LayoutCase{"Scale", [](CWyskDoc&, CWyskView& v) { v.commandScale(); }},
        LayoutCase{"ContourLines", [](CWyskDoc&, CWyskView& v) { v.commandContourLines(); }}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(WyskViewTest, EachFontCommandChangesItsOwnFont) {
    struct Case {
        int command;
        FontSpec ViewFonts::*font;
    };
    // Pairs each command with the member it may change, so the loop can set one field of the
    // expected fonts through the member pointer.
    const Case cases[] = {{kCmdLabelFont, &ViewFonts::labelFont},
                          {kCmdContourFont, &ViewFonts::contourFont},
                          {kCmdLegendFont, &ViewFonts::legendFont},
                          {kCmdConcLabelFont, &ViewFonts::concLabelFont},
                          {kCmdConcLegendFont, &ViewFonts::concLegendFont}};
    ModalResponder answer(acceptDialog);
    for (const Case& c : cases) {
        // Puts the default fonts back, so a change made for the previous command cannot hide or
        // cause a difference in this one.
        view.onInitialUpdate();
        // Copied before the command and altered in one height only. Comparing all five fonts shows
        // both a command that writes to the wrong font and one that changes more than the height
        // of its own. 20 points give 28, from 20 * 100 / 72 = 27.78.
        ViewFonts expected = view.fonts();
        (expected.*c.font).height = 28; // 20 points
        view.commandFont(c.command);
        EXPECT_EQ(view.fonts().labelFont, expected.labelFont) << c.command;
        EXPECT_EQ(view.fonts().contourFont, expected.contourFont) << c.command;
        EXPECT_EQ(view.fonts().legendFont, expected.legendFont) << c.command;
        EXPECT_EQ(view.fonts().concLabelFont, expected.concLabelFont) << c.command;
        EXPECT_EQ(view.fonts().concLegendFont, expected.concLegendFont) << c.command;
    }
}

TEST_F(WyskViewTest, CancelledFontDialogChangesNothingAndKeepsTheZoom) {
    ASSERT_TRUE(view.zoomAtPoint(std::nullopt, 2.0f));
    const float zoomed = factor();
    const ViewFonts before = view.fonts();
    ModalResponder cancel([](QWidget* modal) {
        auto* dialog = qobject_cast<QFontDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        QFont font = dialog->currentFont();
        // The size is changed before the rejection, so a view that took the dialog's font without
        // looking at its result would fail.
        font.setPointSize(40);
        dialog->setCurrentFont(font);
        dialog->reject();
    });
    view.commandFont(kCmdLabelFont);
    // Proves that the dialog did open; otherwise the unchanged fonts below would prove nothing.
    EXPECT_EQ(cancel.answered, 1);
    EXPECT_EQ(view.fonts().labelFont, before.labelFont);
    EXPECT_EQ(factor(), zoomed) << "no new layout";
}

// Commands are run in order, and the other fields give the state after the last one. zoomMode is 0
// for none, 1 for in and 2 for out. It is separate from activeTool, which can still name a zoom
// command when the mode is 0. A null lastMessage means that no status message may be sent.
struct ToolCase {
    const char* name;
    std::vector<void (CWyskView::*)()> commands;
    int zoomMode;
    int activeTool;
    QString lastMessage;
};

class ZoomTools : public WyskViewTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ZoomTools, CommandsSetModeToolAndPrompt) {
    const ToolCase& c = GetParam();
    // Both spies start after the fixture's onInitialUpdate, so they count only what the commands
    // of the case emit.
    QSignalSpy messages(&view, &CWyskView::statusMessage);
    QSignalSpy states(&view, &CWyskView::commandStatesChanged);
    for (const auto command : c.commands) {
        (view.*command)();
    }
    EXPECT_EQ(view.zoomMode(), c.zoomMode);
    EXPECT_EQ(view.activeTool(), c.activeTool);
    // Each command announces changed states exactly once, also when it only ends a mode.
    EXPECT_EQ(states.count(), static_cast<int>(c.commands.size()));
    if (c.lastMessage.isNull()) {
        EXPECT_EQ(messages.count(), 0);
    } else {
        ASSERT_GT(messages.count(), 0);
        EXPECT_EQ(messages.last().at(0).toString(), c.lastMessage);
    }
    const Qt::CursorShape cursor = viewport()->cursor().shape();
    // The viewport cursor follows the mode, not the tool: after Zoom In twice the tool is still
    // kCmdZoomIn but the cursor is the arrow.
    EXPECT_EQ(cursor, c.zoomMode == 0 ? Qt::ArrowCursor : Qt::BitmapCursor);
}

const QString kZoomInText = QStringLiteral("Click to zoom in on point or drag a zoom box.");
const QString kZoomOutText = QStringLiteral("Click to zoom out on point.");

// Repeating a zoom command ends its mode but keeps its tool, while the other zoom command switches
// directly. Pointer and Zoom Grid send no message of their own, so the zoom prompt is still the
// last one in their cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomTools,
    ::testing::Values(ToolCase{"ZoomIn", {&CWyskView::commandZoomIn}, 1, kCmdZoomIn, kZoomInText},
                      ToolCase{"ZoomInTwiceEndsIt",
                               {&CWyskView::commandZoomIn, &CWyskView::commandZoomIn},
                               0,
                               kCmdZoomIn,
                               QStringLiteral("")},
                      ToolCase{
                          "ZoomOut", {&CWyskView::commandZoomOut}, 2, kCmdZoomOut, kZoomOutText},
                      ToolCase{"ZoomOutTwiceEndsIt",
                               {&CWyskView::commandZoomOut, &CWyskView::commandZoomOut},
                               0,
                               kCmdZoomOut,
                               QStringLiteral("")},
                      ToolCase{"ZoomInThenOut",
                               {&CWyskView::commandZoomIn, &CWyskView::commandZoomOut},
                               2,
                               kCmdZoomOut,
                               kZoomOutText},
                      ToolCase{"PointerEndsTheZoomMode",
                               {&CWyskView::commandZoomIn, &CWyskView::commandPointer},
                               0,
                               kCmdPointer,
                               kZoomInText},
                      // Zoom Grid keeps the mode until the tool reverts.
                      ToolCase{"ZoomGridKeepsTheMode",
                               {&CWyskView::commandZoomIn, &CWyskView::commandZoomGrid},
                               1,
                               kCmdZoomGrid,
                               kZoomInText}),
    [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

TEST_F(WyskViewTest, OneShotZoomGridRevertsToThePointerAndEndsTheMode) {
    view.commandZoomIn();
    view.commandZoomGrid();
    // The revert ends the zoom mode that Zoom Grid had left running, along with the tool itself.
    view.revertOneShotTool();
    EXPECT_EQ(view.activeTool(), kCmdPointer);
    EXPECT_EQ(view.zoomMode(), 0);
    view.commandZoomOut();
    view.revertOneShotTool();
    EXPECT_EQ(view.activeTool(), kCmdZoomOut) << "only Zoom Grid is one-shot";
    EXPECT_EQ(view.zoomMode(), 2);
}

TEST_F(WyskViewTest, ClicksZoomAboutTheClickedPoint) {
    // Starts from factor 1, as the fixture leaves the page fitted to the window; the exact factors
    // below depend on it.
    view.onUpdate();
    view.commandZoomIn();
    // One click multiplies the factor by 1.25. The page is then 1062.5 x 1375, larger than the
    // window of 1000 x 1200.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, onScreen({425, 550}));
    EXPECT_EQ(factor(), 1.25f);
    // The client area has scroll bars now.
    const Size client = view.zoom().clientSize();
    // The clicked point moves to the middle of the client area, measured after the zoom because
    // the scroll bars have made that area smaller.
    EXPECT_EQ(view.zoom().logicalToDevice({425, 550}),
              (Point{client.width / 2, client.height / 2}));
    view.commandZoomOut();
    // onScreen is evaluated at factor 1.25 here. Zooming out undoes one step, 1.25 / 1.25, and
    // gives exactly 1 again.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, onScreen({500, 600}));
    EXPECT_EQ(factor(), 1.0f);
    // The pointer tool leaves the zoom alone.
    view.commandPointer();
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, onScreen({425, 550}));
    EXPECT_EQ(factor(), 1.0f);
}

TEST_F(WyskViewTest, DraggedBoxFillsTheWindow) {
    view.onUpdate();
    // Taken before the drag, since the box is fitted to the client area as it was before scroll
    // bars appeared.
    const Size client = view.zoom().clientSize();
    view.commandZoomIn();
    QTest::mousePress(viewport(), Qt::LeftButton, {}, onScreen({300, 400}));
    EXPECT_TRUE(view.dragging());
    EXPECT_EQ(viewport()->cursor().shape(), Qt::CrossCursor);
    QTest::mouseMove(viewport(), onScreen({500, 500}));
    // The box is kept in logical coordinates: the page is centred, so the device positions of the
    // mouse are shifted against these numbers.
    EXPECT_EQ(view.dragBox(), (Rect{300, 400, 500, 500}));
    const QRubberBand* band = viewport()->findChild<QRubberBand*>();
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->isVisible());
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, onScreen({500, 500}));
    EXPECT_FALSE(view.dragging());
    EXPECT_FALSE(band->isVisible());
    // The box is 200 x 100, and the smaller ratio wins so that all of it stays visible. For a
    // client area near 1000 x 1200 that is about 5 from the width against 12 from the height.
    const float expected = std::min(static_cast<float>(client.width + 1) / 200.0f,
                                    static_cast<float>(client.height + 1) / 100.0f);
    EXPECT_FLOAT_EQ(factor(), expected);
    EXPECT_EQ(viewport()->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(WyskViewTest, RightButtonDropsTheBoxThenEndsTheMode) {
    view.onUpdate();
    view.commandZoomIn();
    QTest::mousePress(viewport(), Qt::LeftButton, {}, onScreen({300, 400}));
    QTest::mouseMove(viewport(), onScreen({500, 500}));
    // The left button is still down at this point. Its release below must find no box to zoom to.
    QTest::mousePress(viewport(), Qt::RightButton, Qt::KeyboardModifiers(), onScreen({500, 500}));
    EXPECT_FALSE(view.dragging());
    EXPECT_FALSE(viewport()->findChild<QRubberBand*>()->isVisible());
    EXPECT_EQ(view.zoomMode(), 1) << "a dropped box keeps the zoom mode";
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, onScreen({500, 500}));
    EXPECT_EQ(factor(), 1.0f) << "the dropped box does not zoom";

    // Created only now, so the single message counted is the one sent when the second right click
    // ends the mode.
    QSignalSpy messages(&view, &CWyskView::statusMessage);
    QTest::mouseClick(viewport(), Qt::RightButton, {}, onScreen({500, 500}));
    EXPECT_EQ(view.zoomMode(), 0);
    EXPECT_EQ(view.activeTool(), kCmdZoomIn) << "the tool stays";
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), QString()) << "the zoom prompt goes";
    EXPECT_EQ(viewport()->cursor().shape(), Qt::ArrowCursor);
}

// An absent text means that the move must not emit readoutChanged at all, not that it emits an
// empty text.
struct ReadoutCase {
    const char* name;
    bool mapDrawn;
    Point logical;
    std::optional<std::string> text;
};

class Readout : public WyskViewTest, public ::testing::WithParamInterface<ReadoutCase> {};

// The frame is 141..709 x 361..739 for the window 0..750 x -50..50: node
// (375, 0) lies on logical (425, 550).
TEST_P(Readout, FollowsTheMouseInsideTheGridWindow) {
    const ReadoutCase& c = GetParam();
    // The grid is filled before onUpdate, so that the layout already finds a map. Without one the
    // readout stays disabled, even in the middle of the frame.
    if (c.mapDrawn) {
        fillGrid(state());
    }
    view.onUpdate();
    EXPECT_EQ(state().readoutEnabled, c.mapDrawn ? 1 : 0);
    // From elsewhere, as a move to where the mouse already is is no move.
    QTest::mouseMove(viewport(), onScreen({5, 5}));
    // Starts after the move to (5, 5), so only the move under test is counted.
    QSignalSpy readouts(&view, &CWyskView::readoutChanged);
    QTest::mouseMove(viewport(), onScreen(c.logical));
    // Checks that the logical point survives the rounding to a pixel and back; otherwise the text
    // would belong to a neighbouring point.
    ASSERT_EQ(view.deviceToLogical(onScreen(c.logical)), c.logical);
    if (c.text) {
        ASSERT_EQ(readouts.count(), 1);
        EXPECT_EQ(readouts.first().at(0).toString().toStdString(), *c.text);
    } else {
        EXPECT_EQ(readouts.count(), 0);
    }
}

// For (425, 550) the way across the frame is 284 / 568, half of 750, so x = 375; y is halfway
// between -50 and 50, and the node there holds 1111. Each number is padded to eight characters.
// Points on the frame line itself, x = 141 or y = 739, do not count as inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, Readout,
    ::testing::Values(ReadoutCase{"OnANode", true, {425, 550}, "x=  375.00,y=    0.00,c= 1111.00"},
                      ReadoutCase{"OnTheLeftEdge", true, {141, 550}, std::nullopt},
                      ReadoutCase{"OnTheBottomEdge", true, {425, 739}, std::nullopt},
                      ReadoutCase{"OutsideTheFrame", true, {100, 100}, std::nullopt},
                      ReadoutCase{"BeforeAnyMap", false, {425, 550}, std::nullopt}),
    [](const ::testing::TestParamInfo<ReadoutCase>& info) { return std::string(info.param.name); });

// All values zero: the map cannot show anything.
void zeroGrid(ProjectState& state) {
    // Gives the grid its size, coordinates and result flag. The range and the levels must be
    // computed again afterwards, as they still describe the values 101 to 2121.
    fillGrid(state);
    std::fill(state.gridC.begin(), state.gridC.end(), 0.0f);
    state.scanConcentrationRange();
    state.computeContourLevels();
}

TEST_F(WyskViewTest, NothingToPlotIsShownOnceForEachLayout) {
    // Declared before the responder, which refers to it, so it outlives the timer.
    std::vector<QString> shown;
    ModalResponder answer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown.push_back(box->text());
        box->accept();
    });
    zeroGrid(state());
    view.onUpdate();
    settle();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], QStringLiteral("Nothing to plot. All values are zero!"));
    // The repaints after the box closed, and any later ones, stay silent.
    viewport()->repaint();
    // A zoom repaints at another factor but is no new layout, so the notice must not come back.
    view.zoomAtPoint(std::nullopt, 2.0f);
    settle();
    EXPECT_EQ(shown.size(), 1u);
    // A new layout tells it again.
    view.onUpdate();
    settle();
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(WyskViewTest, WithoutAPrinterPrintWritesOnePdfPage) {
    // Only a machine without printers takes the way through a file dialog, so the test skips
    // itself elsewhere.
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        GTEST_SKIP() << "a printer is installed here";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.pdf"));
    std::vector<QString> notices;
    ModalResponder answer([&](QWidget* modal) {
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(path);
            // QFileDialog makes accept() protected, while QDialog has it public. The cast only
            // gets past the access check; the call is virtual and still runs the file dialog's own
            // accept.
            static_cast<QDialog*>(files)->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            notices.push_back(box->text());
            box->accept();
        }
    });
    zeroGrid(state());
    view.onUpdate();
    settle();
    // The notice of the layout has to be over before printing starts, so that the second one can
    // be put down to the print command.
    ASSERT_EQ(notices.size(), 1u);
    view.commandPrint();
    settle();
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The line end is part of the pattern, because the page tree entry "/Type /Pages" would be
    // counted as well without it.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1);
    // The printed picture has no map either; the box after printing is
    // not repeated by the repaint its closing causes.
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(WyskViewTest, PrintPreviewShowsOnePage) {
    // Stays -1 if the preview never opens, so that failure differs from a preview with no pages.
    int pages = -1;
    ModalResponder answer([&](QWidget* modal) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        ASSERT_NE(preview, nullptr);
        const auto* widget = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        pages = widget->pageCount();
        preview->reject();
    });
    fillGrid(state());
    view.onUpdate();
    // Blocks until the responder has read the page count and rejected the dialog, so pages can be
    // compared without settling first.
    view.commandPrintPreview();
    EXPECT_EQ(pages, 1);
}

TEST_F(WyskViewTest, AMissingDxfIsShownOnceAndThenToldInTheStatusBar) {
    std::vector<QString> shown;
    ModalResponder answer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown.push_back(box->text());
        box->accept();
    });
    QSignalSpy status(&view, &CWyskView::statusMessage);
    QTemporaryDir dir;
    // The name is given without an extension; the file written later is plan.dxf, so the view has
    // to add it.
    state().dxfFileName = dir.filePath(QStringLiteral("plan")).toStdString();
    view.onUpdate();
    settle();
    ASSERT_EQ(shown, (std::vector<QString>{QStringLiteral("Cannot open input file!")}));
    // Repaints, a zoom and a new layout draw without the file and say so in
    // the status bar only.
    viewport()->repaint();
    view.zoomAtPoint(std::nullopt, 2.0f);
    // Even a new layout must not bring the box back, unlike the notice about an empty map.
    view.onUpdate();
    settle();
    EXPECT_EQ(shown.size(), 1u);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last().at(0).toString().contains(QStringLiteral("cannot be opened")));

    // Once the file is there it is read once and drawn at every repaint.
    QFile plan(dir.filePath(QStringLiteral("plan.dxf")));
    ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
    // A smallest drawing of one LINE entity, from (0, 0) to (750, 0), along the middle of the
    // start-up window.
    plan.write("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n0\n 20\n0\n 11\n750\n"
               " 21\n0\n  0\nEOF\n");
    plan.close();
    // No new layout is asked for: a plain repaint must notice that the file now exists.
    for (int repaint = 0; repaint < 3; ++repaint) {
        viewport()->repaint();
    }
    settle();
    EXPECT_EQ(shown.size(), 1u);
    // One read for three repaints shows that the parsed drawing is reused, and that the earlier
    // failed attempts are not counted as reads.
    EXPECT_EQ(doc.backdrops().dxfCache().reads(), 1);
}

} // namespace
} // namespace wysk
