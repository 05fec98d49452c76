// The "Concentration Input" dialog driven as a user drives it: the table's
// texts, in-place editing of a cell, OK and Cancel, and the count change.

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "frontend/app/dialogs/concentration_grid.h"
#include "frontend/app/dialogs/concentration_input_dlg.h"
#include "frontend/model/project_state.h"

namespace wysk {
namespace {

// The start-up project's first well is at x = 75.
const QString kFirstX = QStringLiteral("  75.00000");

// The dialog shown and active, as exec() would leave it, but without a
// nested event loop so that the test can drive it.
class ShownDialog {
public:
    // Shows the dialog, waits for it to become active, looks up its controls and gives the table
    // the focus, so that a test can send keys at once.
    explicit ShownDialog(ProjectState& state) : dialog(state, nullptr) {
        dialog.show();
        dialog.activateWindow();
        // Keys are sent to the focus widget, which exists only while a window of the application
        // is active. The outcome is kept, and tests that type assert it first.
        active = QTest::qWaitForWindowActive(&dialog);
        // The controls are found by object name; findChild returns null when no child has that
        // name and type, so a renamed control breaks the tests at the first use of the pointer.
        grid = dialog.findChild<CConcentrationGrid*>(QStringLiteral("ctl1030"));
        countButton = dialog.findChild<QPushButton*>(QStringLiteral("ctl1001"));
        const auto* box = dialog.findChild<QDialogButtonBox*>();
        okButton = box->button(QDialogButtonBox::Ok);
        cancelButton = box->button(QDialogButtonBox::Cancel);
        grid->setFocus();
    }

    QString cell(int row, int column) const { return grid->item(row, column)->text(); }

    // The dialog is a member and owns the controls below, so the pointers are valid for as long as
    // this object lives and must not be deleted.
    CConcentrationInputDlg dialog;
    bool active = false;
    CConcentrationGrid* grid = nullptr;
    QPushButton* countButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

// What a user does, one step at a time; keys go where the keyboard focus is.
struct Step {
    // Key and Type send keys, the next two click in the table, and FocusCountButton moves the
    // focus without pressing the button.
    enum Kind { Key, Type, DoubleClick, ClickNextRow, FocusCountButton } kind;
    Qt::Key key = Qt::Key_unknown;
    const char* text = "";
};

Step key(Qt::Key k) {
    return {Step::Key, k};
}
// Only the pointer is kept, so the text must outlive the step; the tests pass string literals.
Step type(const char* text) {
    return {Step::Type, Qt::Key_unknown, text};
}
constexpr Step kDoubleClick{Step::DoubleClick};
constexpr Step kClickNextRow{Step::ClickNextRow};
constexpr Step kFocusElsewhere{Step::FocusCountButton};

// Carries out one step. The column matters only to the two mouse steps, which click in row 0 or
// row 1 of it; keys go to the current cell or its open editor.
void perform(ShownDialog& d, const Step& step, int column) {
    if (step.kind == Step::Key || step.kind == Step::Type) {
        // ASSERT leaves this function only, which is why it returns void; the calling test runs on
        // and then fails on its own checks.
        ASSERT_NE(QApplication::focusWidget(), nullptr) << "the dialog has lost the keyboard";
    }
    switch (step.kind) {
    case Step::Key:
        QTest::keyClick(QApplication::focusWidget(), step.key);
        break;
    case Step::Type:
        // The first character moves the focus into the cell's editor.
        for (const char* c = step.text; *c != '\0'; ++c) {
            QTest::keyClick(QApplication::focusWidget(), *c);
        }
        break;
    case Step::DoubleClick: {
        // Cell rectangles are in the coordinates of the viewport, so the clicks must go there and
        // not to the table widget around it.
        QWidget* cells = d.grid->viewport();
        const QPoint centre = d.grid->visualItemRect(d.grid->item(0, column)).center();
        QTest::mouseClick(cells, Qt::LeftButton, {}, centre);
        // A real double click comes after a first press and release, so a single click is sent
        // before it.
        QTest::mouseDClick(cells, Qt::LeftButton, {}, centre);
        break;
    }
    case Step::ClickNextRow: {
        const QPoint centre = d.grid->visualItemRect(d.grid->item(1, column)).center();
        QTest::mouseClick(d.grid->viewport(), Qt::LeftButton, {}, centre);
        break;
    }
    case Step::FocusCountButton:
        // Setting the focus does not press the button, so no count dialog opens and the step tests
        // just the loss of focus.
        d.countButton->setFocus();
        break;
    }
    // Enter in the editor hands its text to the cell through the event loop.
    QCoreApplication::processEvents();
}

TEST(ConcentrationInput, ShowsTheCountAndOneNumberedRowPerPoint) {
    ProjectState s;
    // Set before the dialog is built, so that the last row has a calculated value to show.
    s.calculatedC[13] = 2.5f;
    ShownDialog d(s);
    EXPECT_EQ(d.dialog.windowTitle(), QStringLiteral("Concentration Input"));
    EXPECT_EQ(d.countButton->text(), QStringLiteral("14"));
    bool labelled = false;
    for (const QLabel* label : d.dialog.findChildren<QLabel*>()) {
        labelled |= label->text() == QStringLiteral("No. of concentration measurements");
    }
    EXPECT_TRUE(labelled);

    ASSERT_EQ(d.grid->columnCount(), 6);
    ASSERT_EQ(d.grid->rowCount(), 14);
    const QStringList headers = {QStringLiteral("No."),         QStringLiteral("x"),
                                 QStringLiteral("y"),           QStringLiteral("z"),
                                 QStringLiteral("C(measured)"), QStringLiteral("C(calculated)")};
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(d.grid->horizontalHeaderItem(column)->text(), headers[column]);
    }
    // Rows count from 0 and the numbers shown from 1, so the last row, 13, shows 14.
    for (int row = 0; row < 14; ++row) {
        EXPECT_EQ(d.cell(row, 0), QString::number(row + 1));
    }
    EXPECT_EQ(d.cell(0, 1), kFirstX);
    EXPECT_EQ(d.cell(13, 1), QStringLiteral("1050.00000"));
    // Values have five decimals and are padded on the left to ten characters: 2.50000 has seven,
    // so three spaces come first, while 1050.00000 fills the width.
    EXPECT_EQ(d.cell(13, 5), QStringLiteral("   2.50000"));
    EXPECT_EQ(d.grid->currentRow(), 0);
    // The first current cell is x of the first point, not the number column, which cannot be
    // edited.
    EXPECT_EQ(d.grid->currentColumn(), 1);
}

// Columns are 1000 twips (the numbers) and 1200 twips wide, and wider where
// a header or a value would not fit: a text the item view cuts short loses
// its last digits.
TEST(ConcentrationInput, ColumnsKeepTheirStatedWidthsAndFitEveryText) {
    ProjectState s;
    // Both values need more than the usual ten characters: 5470000.00000 has 13. Such a column has
    // to grow beyond its stated width.
    s.measuredC[2] = 123456.7f;
    s.calculatedC[3] = 5470000.0f;
    ShownDialog d(s);
    const int dpi = d.grid->logicalDpiX();
    // The margins an item view leaves on either side of a cell's text.
    const int margins = 2 * (d.grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const QFontMetrics metrics(d.grid->font());
    for (int column = 0; column < 6; ++column) {
        const int width = d.grid->columnWidth(column);
        // A twip is 1/1440 inch, so at 96 dpi 1000 twips are 66 pixels after integer division and
        // 1200 twips are 80. The check is a lower bound, since columns may be wider.
        EXPECT_GE(width, (column == 0 ? 1000 : 1200) * dpi / 1440) << "column " << column;
        EXPECT_GE(width, d.grid->horizontalHeader()->sectionSizeHint(column))
            << "column " << column;
        for (int row = 0; row < d.grid->rowCount(); ++row) {
            // Measured in the table's own font, with the margins added, because a width equal to
            // the bare text would still be cut short.
            EXPECT_GE(width, metrics.horizontalAdvance(d.cell(row, column)) + margins)
                << "row " << row << ", column " << column;
        }
    }
    EXPECT_EQ(d.cell(3, 5), QStringLiteral("5470000.00000"));
    // The dialog shows every column whole, beside the vertical scroll bar.
    QCoreApplication::processEvents();
    // A maximum of 0 means there is nothing to scroll sideways.
    EXPECT_EQ(d.grid->horizontalScrollBar()->maximum(), 0);
}

TEST(ConcentrationInput, WithoutPointsTheTableIsEmptyAndOkStoresNothing) {
    // A negative count acts like zero for the table, but the button shows it as stored, -2
    // included.
    for (const int count : {0, -2}) {
        ProjectState s;
        s.measuredCount = count;
        // The coordinate array still holds its start-up wells although the count says there are
        // none, so OK has something it could wrongly overwrite.
        const std::vector<float> x = s.measuredX;
        ShownDialog d(s);
        EXPECT_EQ(d.countButton->text(), QString::number(count));
        EXPECT_EQ(d.grid->rowCount(), 0);
        // There is no current cell to edit, and the key must pass without effect.
        QTest::keyClick(d.grid, Qt::Key_5);
        d.dialog.accept();
        EXPECT_TRUE(d.dialog.okPressed());
        EXPECT_EQ(s.measuredX, x) << count;
    }
}

TEST(ConcentrationInput, EditingACell) {
    // An empty optional under a readable name: the cell must hold the text it had before the
    // steps.
    const std::optional<QString> unchanged;
    const struct {
        const char* what;
        int column;
        std::vector<Step> steps;
        std::optional<QString> text; // none: as before
        // Whether the cell's editor must still be open after the last step.
        bool editing;
    } cases[] = {
        {"Enter selects the whole text, typing replaces it",
         1,
         {key(Qt::Key_Return), type("80"), key(Qt::Key_Return)},
         QStringLiteral("80"),
         false},
        {"Enter on the keypad starts editing as well",
         2,
         {key(Qt::Key_Enter), key(Qt::Key_End), type("1"), key(Qt::Key_Enter)},
         QStringLiteral("   0.000001"),
         false},
        {"a character replaces the whole text",
         1,
         {type("8"), type("0"), key(Qt::Key_Return)},
         QStringLiteral("80"),
         false},
        {"Enter keeps the text, whole",
         1,
         {key(Qt::Key_Return), key(Qt::Key_End), type("1"), key(Qt::Key_Return)},
         QStringLiteral("  75.000001"),
         false},
        {"the editor stays open until Enter", 1, {type("80")}, unchanged, true},
        {"Escape after Enter leaves the cell",
         1,
         {key(Qt::Key_Return), type("80"), key(Qt::Key_Escape)},
         unchanged,
         false},
        {"Escape after a character leaves the cell",
         1,
         {type("9"), key(Qt::Key_Escape)},
         unchanged,
         false},
        {"a double click acts as Enter",
         1,
         {kDoubleClick, key(Qt::Key_End), type("1"), key(Qt::Key_Return)},
         QStringLiteral("  75.000001"),
         false},
        {"clicking another cell keeps the text",
         1,
         {type("80"), kClickNextRow},
         QStringLiteral("80"),
         false},
        {"moving down keeps the text",
         1,
         {type("80"), key(Qt::Key_Down)},
         QStringLiteral("80"),
         false},
        {"leaving the table keeps the text",
         4,
         {type("7"), kFocusElsewhere},
         QStringLiteral("7"),
         false},
        {"the calculated column is shown only",
         5,
         {type("8"), key(Qt::Key_Return), kDoubleClick, type("9")},
         QStringLiteral("   2.50000"),
         false},
        {"the point number is shown only",
         0,
         {type("8"), key(Qt::Key_Return)},
         QStringLiteral("1"),
         false},
        {"arrows move without editing",
         1,
         {key(Qt::Key_Down), key(Qt::Key_Up), key(Qt::Key_Right), key(Qt::Key_Left)},
         unchanged,
         false},
        {"Backspace does not start editing", 1, {key(Qt::Key_Backspace)}, unchanged, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectState s;
        s.calculatedC[0] = 2.5f;
        // Gives column 2 a known text for the keypad case: "   0.00000" with a 1 typed at its end
        // becomes "   0.000001". The text is kept as typed, neither trimmed nor rounded to five
        // decimals.
        s.measuredY[0] = 0.0f;
        ShownDialog d(s);
        ASSERT_TRUE(d.active);
        // Chooses the cell by code and not by a click, so the first step of a case is the first
        // input that the table sees.
        d.grid->setCurrentCell(0, c.column);
        const QString before = d.cell(0, c.column);
        for (const Step& step : c.steps) {
            perform(d, step, c.column);
        }
        // An open editor has not changed the cell yet, so the case that ends without Enter still
        // finds the old text here.
        EXPECT_EQ(d.cell(0, c.column), c.text.value_or(before));
        EXPECT_EQ(d.grid->openEditor() != nullptr, c.editing);
        EXPECT_TRUE(d.dialog.isVisible()) << "no key of the table closes the dialog";
    }
}

TEST(ConcentrationInput, EnterInTheEditorReturnsToTheTable) {
    ProjectState s;
    ShownDialog d(s);
    ASSERT_TRUE(d.active);
    perform(d, type("80"), 1);
    ASSERT_NE(d.grid->openEditor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), d.grid->openEditor());
    perform(d, key(Qt::Key_Return), 1);
    // If the focus went elsewhere, the next key would be lost or would press a button. That the
    // table takes it back is what lets a user type value after value.
    EXPECT_EQ(QApplication::focusWidget(), d.grid);
    // The next key edits the current cell again.
    perform(d, type("9"), 1);
    ASSERT_NE(d.grid->openEditor(), nullptr);
    // The new character replaces the 80 entered before; it is not added to it.
    EXPECT_EQ(d.grid->openEditor()->text(), QStringLiteral("9"));
}

TEST(ConcentrationInput, OkStoresTheEditedPoint) {
    ProjectState s;
    const ProjectState before = s;
    ShownDialog d(s);
    ASSERT_TRUE(d.active);
    for (const Step& step : {key(Qt::Key_Return), type("80"), key(Qt::Key_Return)}) {
        perform(d, step, 1);
    }
    // Row 2, column 4 is the measured concentration of the third point, measuredC[2].
    d.grid->setCurrentCell(2, 4);
    // Only the leading number counts when OK stores the cell: 12abc gives 12.
    for (const Step& step : {type("12abc"), key(Qt::Key_Return)}) {
        perform(d, step, 4);
    }
    // Puts the current cell in the calculated column, away from both edits, so OK has to store the
    // whole table and not just the current cell.
    d.grid->setCurrentCell(3, 5);
    QTest::mouseClick(d.okButton, Qt::LeftButton);
    EXPECT_TRUE(d.dialog.okPressed());
    EXPECT_FALSE(d.dialog.isVisible());
    // The expected arrays differ from the old ones in a single element each, which also catches a
    // value stored in the wrong row or column.
    std::vector<float> x = before.measuredX, c = before.measuredC;
    x[0] = 80.0f;
    c[2] = 12.0f;
    EXPECT_EQ(s.measuredX, x);
    EXPECT_EQ(s.measuredY, before.measuredY);
    EXPECT_EQ(s.measuredZ, before.measuredZ);
    EXPECT_EQ(s.measuredC, c);
    EXPECT_EQ(s.calculatedC, before.calculatedC);
    EXPECT_EQ(s.measuredCount, 14);
}

TEST(ConcentrationInput, OkKeepsTheValueOfACellStillBeingEdited) {
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the dialog comes
        // in as the argument.
        void (*ok)(ShownDialog&);
    } ways[] = {
        {"OK clicked", [](ShownDialog& d) { QTest::mouseClick(d.okButton, Qt::LeftButton); }},
        {"Enter on the OK button",
         [](ShownDialog& d) { QTest::keyClick(d.okButton, Qt::Key_Return); }},
        {"the dialog accepted", [](ShownDialog& d) { d.dialog.accept(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        ProjectState s;
        ShownDialog d(s);
        ASSERT_TRUE(d.active);
        perform(d, type("80"), 1);
        // Enter was not pressed, so 80 exists only in the editor. Without this check the test
        // could pass on a cell that was already filled.
        ASSERT_NE(d.grid->openEditor(), nullptr);
        // Clicking OK, pressing Enter on it and calling accept differ in how the focus leaves the
        // editor, and all three must store the value.
        way.ok(d);
        EXPECT_TRUE(d.dialog.okPressed());
        EXPECT_EQ(s.measuredX[0], 80.0f);
    }
}

TEST(ConcentrationInput, CancelStoresNothing) {
    const struct {
        const char* what;
        void (*cancel)(ShownDialog&);
    } ways[] = {
        {"Cancel clicked",
         [](ShownDialog& d) { QTest::mouseClick(d.cancelButton, Qt::LeftButton); }},
        {"Escape twice",
         [](ShownDialog&) {
             // The first Escape closes the editor, the second the dialog.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
         }},
        {"the dialog rejected", [](ShownDialog& d) { d.dialog.reject(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        ProjectState s;
        const std::vector<float> x = s.measuredX;
        ShownDialog d(s);
        ASSERT_TRUE(d.active);
        // Leaves one edit finished in the cell and a second one open in the editor, so that
        // cancelling has to drop both.
        for (const Step& step : {type("80"), key(Qt::Key_Return), type("90")}) {
            perform(d, step, 1);
        }
        way.cancel(d);
        EXPECT_FALSE(d.dialog.isVisible());
        EXPECT_FALSE(d.dialog.okPressed());
        EXPECT_EQ(s.measuredX, x);
    }
}

// Presses the count button and answers the count dialog it opens: OK with
// a count, or Cancel without one. Returns whether the table dialog is
// active again.
bool changeCount(ShownDialog& d, std::optional<int> count) {
    // Queued before the button is pressed, because click() does not return until the modal count
    // dialog closes. The dialog's own event loop runs this function, which answers and closes it;
    // queued afterwards, it would never be reached.
    QTimer::singleShot(0, [count] {
        // The count dialog is made by the code under test, so it can be reached only as the active
        // modal widget.
        auto* ask = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->windowTitle(), QStringLiteral("No. of measurement points"));
        // No count means Cancel, and the table's dialog must then keep its old number of points.
        if (!count) {
            ask->reject();
            return;
        }
        ask->findChild<QLineEdit*>()->setText(QString::number(*count));
        ask->accept();
    });
    // Pressed without taking the focus, so that an editor still open in the
    // table sees the count change.
    d.countButton->click();
    // The count dialog had the activation, and later steps need an active window again for their
    // keys.
    d.dialog.activateWindow();
    return QTest::qWaitForWindowActive(&d.dialog);
}

TEST(ConcentrationInput, CountChangeResizesAtOnceAndRefillsTheTable) {
    const QString zero = QStringLiteral("   0.00000");
    const struct {
        const char* what;
        std::optional<int> answer;
        int count;
    } cases[] = {
        {"raised", 16, 16},
        {"lowered", 3, 3},
        {"kept", 14, 14},
        {"count dialog cancelled", std::nullopt, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectState s;
        const ProjectState before = s;
        // Set after the copy was taken, so the old points are expected to have 1 here and not the
        // value in before. An added point shows 0, which tells the two apart.
        s.calculatedC.assign(14, 1.0f);
        ShownDialog d(s);
        ASSERT_TRUE(d.active);
        // One edit is in the cell and another still in the editor when the count changes; the
        // refill has to drop both, even when the count stays at 14.
        for (const Step& step : {type("80"), key(Qt::Key_Return), type("90")}) {
            perform(d, step, 1);
        }
        EXPECT_TRUE(changeCount(d, c.answer));
        EXPECT_TRUE(d.dialog.isVisible());

        EXPECT_EQ(s.measuredCount, c.count);
        EXPECT_EQ(d.countButton->text(), QString::number(c.count));
        ASSERT_EQ(d.grid->rowCount(), c.count);
        EXPECT_EQ(d.grid->openEditor(), nullptr);
        EXPECT_EQ(d.cell(0, 1), kFirstX) << "edits not confirmed with OK are dropped";
        for (int k = 0; k < c.count; ++k) {
            const auto p = static_cast<std::size_t>(k);
            // The start-up project has 14 points, so with a count of 16 the indexes 14 and 15 are
            // new and zero, and with 3 none are.
            const bool added = k >= 14;
            EXPECT_EQ(d.cell(k, 0), QString::number(k + 1));
            EXPECT_EQ(s.measuredX[p], added ? 0.0f : before.measuredX[p]) << k;
            EXPECT_EQ(s.measuredC[p], added ? 0.0f : before.measuredC[p]) << k;
            EXPECT_EQ(s.calculatedC[p], added ? 0.0f : 1.0f) << k;
            if (added) {
                for (int column = 1; column <= 5; ++column) {
                    EXPECT_EQ(d.cell(k, column), zero) << k << ", " << column;
                }
            }
        }

        // The table dialog's Cancel keeps the new count and its points.
        d.dialog.reject();
        EXPECT_EQ(s.measuredCount, c.count);
        // At least the count, not exactly: after lowering it the arrays may be longer than the
        // points in use.
        EXPECT_GE(s.measuredX.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(s.measuredX[0], before.measuredX[0]);
    }
}

TEST(ConcentrationInput, PointsAddedByTheCountAreStoredOnOk) {
    ProjectState s;
    ShownDialog d(s);
    ASSERT_TRUE(d.active);
    ASSERT_TRUE(changeCount(d, 15));
    ASSERT_EQ(d.grid->rowCount(), 15);
    // The count button's dialog has been in between, so the table is given the focus again before
    // typing.
    d.grid->setFocus();
    // Row 14 is the added fifteenth point and column 3 its z.
    d.grid->setCurrentCell(14, 3);
    perform(d, type("-2.5"), 3);
    d.dialog.accept();
    EXPECT_EQ(s.measuredCount, 15);
    EXPECT_EQ(s.measuredZ[14], -2.5f);
    // The cells of the new point that were not edited are stored as the zeros they were shown
    // with.
    EXPECT_EQ(s.measuredX[14], 0.0f);
}

} // namespace
} // namespace wysk
