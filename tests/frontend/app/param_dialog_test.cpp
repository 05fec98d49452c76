// The parameter dialogs as widgets: their controls, what OK and Cancel
// store, a refusal's warning and focus, the sub-dialogs of the control
// parameters, the contour levels cleared on opening, when the initial
// values are taken, where a dialog opens, the notice after the control
// parameters' OK and the tips of the thermal fields.

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "dialog_fixtures.h"
#include "frontend/app/dialogs/dialog_exchange.h"

namespace wysk {
namespace {

using test_support::awkwardProject;
using test_support::everyDialogsValues;
using test_support::ProjectDialog;
using test_support::projectDialogs;
using test_support::sameValues;

// Finds a text box by the object name that controlName() gives its number. Numbers such as 1004
// recur from dialog to dialog, so the search must start at the dialog that owns the control. The
// result is null if there is no such box, and most callers use it unchecked.
QLineEdit* editOf(QWidget& dialog, int control) {
    return dialog.findChild<QLineEdit*>(controlName(control));
}

QRadioButton* radioOf(QWidget& dialog, int control) {
    return dialog.findChild<QRadioButton*>(controlName(control));
}

// Puts inputs into the dialog's controls, as a user would type and click.
void enter(QWidget& dialog, const DialogDescription& description, const DialogInputs& inputs) {
    // Inputs run parallel to the description's rows, so inputs[k] belongs to rows[k] even though
    // buttons and notes take nothing from it. An edit row uses its first control; in a radio row
    // the choice is an index into the row's controls, and a negative choice leaves the buttons as
    // they are.
    for (std::size_t k = 0; k < description.rows.size(); ++k) {
        const DialogRow& row = description.rows[k];
        if (row.kind == RowKind::Edit) {
            editOf(dialog, row.controls.front())->setText(QString::fromStdString(inputs[k].text));
        } else if (row.kind == RowKind::Radio && inputs[k].choice >= 0) {
            radioOf(dialog, row.controls.at(static_cast<std::size_t>(inputs[k].choice)))
                ->setChecked(true);
        }
    }
}

// Runs action, answering the first modal box it opens with answer.
void whileModal(const std::function<void()>& action, const std::function<void(QWidget&)>& answer) {
    // A modal box runs its own event loop inside action(), so action() does not return until the
    // box is closed. The zero timer fires in that loop and hands the box to answer, which must
    // close it. If no box opens and no events are processed, the timer dies unfired with this
    // function and answered stays false.
    QTimer timer;
    timer.setSingleShot(true);
    bool answered = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            answered = true;
            answer(*modal);
        }
    });
    // The timer has to be started first: once action() has opened a box, nothing after it runs
    // until the box is closed.
    timer.start(0);
    action();
    EXPECT_TRUE(answered) << "no modal box was opened";
}

// Presses OK on a dialog that refuses: returns the warning's text.
QString okRefused(CParamDialog& dialog) {
    QString warning;
    whileModal([&] { dialog.accept(); },
               [&](QWidget& modal) {
                   auto* box = qobject_cast<QMessageBox*>(&modal);
                   if (box == nullptr) {
                       ADD_FAILURE() << "no warning box";
                       // The unexpected window is closed all the same, because accept() would
                       // otherwise wait in it and the test would hang.
                       modal.close();
                       return;
                   }
                   EXPECT_EQ(box->icon(), QMessageBox::Warning);
                   // The text is copied out before accept() closes the box.
                   warning = box->text();
                   box->accept();
               });
    return warning;
}

// Presses OK and answers the notice that follows, if one is shown: returns
// its text (empty: none) and its owner.
struct Notice {
    QString text;
    // Stays null when no notice is shown.
    QWidget* owner = nullptr;
};

// Works like whileModal(), except that the absence of a box is no failure: accept() then returns
// at once and the notice stays empty. A refusal's warning would also be closed here, but its icon
// fails the check.
Notice okWithNotice(CParamDialog& dialog) {
    Notice notice;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(box->icon(), QMessageBox::Information);
            notice = {box->text(), box->parentWidget()};
            box->accept();
        }
    });
    timer.start(0);
    dialog.accept();
    return notice;
}

TEST(ParamDialog, BuildsEveryControlOfItsDescriptionAndFitsTheScreen) {
    // The captions stand in the order of projectDialogs() and are picked by the same index, so a
    // dialog added or moved there needs its caption added or moved here.
    const char* captions[] = {"VELMOR - Control parameters",
                              "Mass Release Rate",
                              "Soil and Waste Properties",
                              "Aquifer size and Source size",
                              "Domenico-Robins Solution",
                              "Contour Line Options",
                              "Bitmap size",
                              "Metafile size",
                              "Scale (x,and y, images)",
                              "Report"};
    for (std::size_t d = 0; d < projectDialogs().size(); ++d) {
        const ProjectDialog& named = projectDialogs()[d];
        SCOPED_TRACE(named.name);
        ProjectState state;
        const auto dialog = named.make(state, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(captions[d]));
        for (const DialogRow& row : named.describe().rows) {
            // In a radio row options[k] is the caption of the button controls[k].
            for (std::size_t option = 0; option < row.controls.size(); ++option) {
                const QString name = controlName(row.controls[option]);
                switch (row.kind) {
                case RowKind::Edit:
                    EXPECT_NE(dialog->findChild<QLineEdit*>(name), nullptr) << name.toStdString();
                    break;
                case RowKind::Radio: {
                    const auto* radio = dialog->findChild<QRadioButton*>(name);
                    // A missing button ends the test here, since the next line reads its text. The
                    // edit case needs no such stop, because it uses the pointer no further.
                    ASSERT_NE(radio, nullptr) << name.toStdString();
                    EXPECT_EQ(radio->text().toStdString(), row.options[option]);
                    break;
                }
                case RowKind::Button: {
                    const auto* button = dialog->findChild<QPushButton*>(name);
                    ASSERT_NE(button, nullptr) << name.toStdString();
                    EXPECT_EQ(button->text().toStdString(), row.label);
                    break;
                }
                case RowKind::Note:
                    break;
                }
            }
        }
        // The size hint is available without showing the dialog; 1024 by 768 is the smallest
        // screen the dialogs have to fit.
        EXPECT_LE(dialog->sizeHint().width(), 1024);
        EXPECT_LE(dialog->sizeHint().height(), 768);
    }
}

// OK stores what was typed into every control; Cancel stores none of it.
TEST(ParamDialog, OkStoresEveryControlAndCancelNone) {
    const ProjectState typed = awkwardProject();
    for (const ProjectDialog& named : projectDialogs()) {
        SCOPED_TRACE(named.name);
        const DialogDescription& description = named.describe();
        // The awkward project's values are turned into the texts and choices that would show them,
        // so OK has to read them back to the same values.
        const DialogInputs inputs = inputsShowing(description, valuesFrom(description, typed));
        for (const bool ok : {true, false}) {
            ProjectState state;
            const auto dialog = named.make(state, nullptr);
            dialog->show();
            // Taken after show(), because opening can itself change the project: the line options
            // clear the contour levels beyond the count. Typing also has to wait for show(), since
            // some dialogs fill their boxes only then and would overwrite the input.
            const std::vector<DialogValues> opened = everyDialogsValues(state);
            enter(*dialog, description, inputs);
            if (ok) {
                // The control parameters may follow OK with a notice, which would block a plain
                // accept().
                okWithNotice(*dialog);
            } else {
                dialog->reject();
            }
            EXPECT_EQ(dialog->okPressed(), ok);
            EXPECT_FALSE(dialog->isVisible());
            const DialogValues stored = valuesFrom(description, state);
            if (ok) {
                EXPECT_TRUE(sameValues({valuesFrom(description, typed)}, {stored}));
            } else {
                // After Cancel the values of all the dialogs are compared, not just this dialog's
                // own, so a stray write to another dialog's field is noticed too.
                EXPECT_TRUE(sameValues(opened, everyDialogsValues(state)));
            }
        }
    }
}

TEST(ParamDialog, OkWithoutAChangeKeepsEveryValueBitForBit) {
    for (const ProjectDialog& named : projectDialogs()) {
        SCOPED_TRACE(named.name);
        ProjectState state = awkwardProject();
        // Taken before the dialog is even constructed, so a change made by constructing or opening
        // it would fail the test as well as one made by OK.
        const std::vector<DialogValues> before = everyDialogsValues(state);
        const auto dialog = named.make(state, nullptr);
        dialog->show();
        okWithNotice(*dialog);
        EXPECT_TRUE(dialog->okPressed());
        EXPECT_TRUE(sameValues(before, everyDialogsValues(state)));
    }
}

// A refused text: the warning, then the focus on that control with its
// text selected; the dialog stays open and nothing is stored, not even a
// field changed beside it.
TEST(ParamDialog, ARefusalWarnsFocusesTheControlAndStoresNothing) {
    // Three of the replacement texts sit on a limit and must be taken: 10 for the grid count, 1
    // for the porosity and 20 for the contour count, so those limits belong to the range. In "1O"
    // the second character is the letter O, not a zero.
    const struct {
        const char* name;
        std::size_t dialog; // index in projectDialogs()
        int changed;        // a field changed beside the refused one
        int control;
        const char* text;
        const char* warning;
        const char* fix; // a text taken in its place
    } cases[] = {
        {"Nx of 5", 0, 1004, 1043, "5", "Please enter an integer between 10 and 100.", "10"},
        {"Ny not a number", 4, 1004, 1044, "1O", "Please enter a number.", "10"},
        {"porosity above 1", 2, 1015, 1004, "2", "Porosity must lie in (0, 1], not 2", "1"},
        {"reversed x window", 0, 1027, 1023, "-1",
         "Maximum x (xmax) (L) must be greater than Minimum x (xmin) (L) = 0, not -1", "1"},
        {"contour count", 5, 1004, 1022, "25", "Please enter an integer between 0 and 20.", "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectDialog& named = projectDialogs()[c.dialog];
        ProjectState state;
        const auto dialog = named.make(state, nullptr);
        dialog->show();
        const std::vector<DialogValues> opened = everyDialogsValues(state);
        // This field holds a valid new value when OK is refused. Code that stored field by field
        // while checking could already have written it, and the comparison with opened would show
        // that.
        editOf(*dialog, c.changed)->setText(QStringLiteral("3"));
        QLineEdit* refused = editOf(*dialog, c.control);
        refused->setText(QString::fromLatin1(c.text));

        EXPECT_EQ(okRefused(*dialog).toStdString(), c.warning);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->okPressed());
        // focusWidget() names the dialog's own focus child even when its window is not the active
        // one, so the check does not depend on the window system activating the dialog.
        EXPECT_EQ(dialog->focusWidget(), refused);
        EXPECT_EQ(refused->selectedText(), QString::fromLatin1(c.text));
        EXPECT_TRUE(sameValues(opened, everyDialogsValues(state)));

        // Putting the text right lets OK through.
        refused->setText(QString::fromLatin1(c.fix));
        dialog->accept();
        EXPECT_TRUE(dialog->okPressed());
        // The values now differ from those at opening, since both the replacement text and the
        // field changed beside it have been stored.
        EXPECT_FALSE(sameValues(opened, everyDialogsValues(state)));
    }
}

// OK accepts the choice "Change with time" but stores 0 for it, so a new dialog on the same
// project shows "Constant". The inner block destroys the first dialog before the second one is
// built.
TEST(ParamDialog, SourceStressIsStoredConstantAndShownSoOnReopening) {
    ProjectState state;
    {
        CVelmorParamsDlg dialog(state, nullptr);
        dialog.show();
        radioOf(dialog, 1036)->setChecked(true); // "Change with time"
        dialog.accept();
        ASSERT_TRUE(dialog.okPressed());
    }
    EXPECT_EQ(state.sourceVarying, 0);
    CVelmorParamsDlg reopened(state, nullptr);
    // No show() is needed, because the control parameters take their values at construction.
    EXPECT_TRUE(radioOf(reopened, 1035)->isChecked());
    EXPECT_EQ(radioOf(reopened, 1035)->text(), QStringLiteral("Constant"));
}

// After OK the control parameters tell where the source or the grid reach
// outside a bounded aquifer, in a box over the dialog's owner; the values
// are stored all the same. Inside the aquifer, or unbounded, no box opens.
TEST(ParamDialog, VelmorOkTellsWhereTheSourceLeavesABoundedAquifer) {
    // Control 1041 chooses the bounded aquifer and 1040 the unbounded one. The upper ends, 12.5
    // for the source and 50 for the grid, are not set here and come from the new project. If both
    // source and grid reach outside, one box carries both texts, the source first, with an empty
    // line between them.
    const struct {
        const char* name;
        int width;     // the control chosen for item 5
        float yBegin;  // of the source
        const char* y; // minimum y typed
        const char* notice;
    } cases[] = {
        {"source across the wall", 1041, -12.5f, "0",
         "The source reaches from y = -12.5 to 12.5, outside the aquifer's width 0..100: the "
         "part outside folds back into the strip, and nodes outside it show the strip's periodic "
         "continuation."},
        {"source and grid", 1041, -12.5f, "-50",
         "The source reaches from y = -12.5 to 12.5, outside the aquifer's width 0..100: the "
         "part outside folds back into the strip, and nodes outside it show the strip's periodic "
         "continuation.\n\nThe grid reaches from y = -50 to 50, outside the aquifer's width "
         "0..100: nodes outside the strip show its periodic continuation, not concentrations in "
         "the aquifer."},
        {"inside", 1041, 0.0f, "0", ""},
        {"unbounded", 1040, -12.5f, "-50", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        ProjectState state;
        state.aquiferWidth = 100.0f;
        // The source and the width are set before the dialog is constructed, since that is when it
        // reads the project.
        state.sourceYBegin = c.yBegin;
        CVelmorParamsDlg dialog(state, &owner);
        dialog.show();
        radioOf(dialog, c.width)->setChecked(true);
        editOf(dialog, 1024)->setText(QString::fromLatin1(c.y));
        editOf(dialog, 1006)->setText(QStringLiteral("2.5"));

        const Notice notice = okWithNotice(dialog);
        EXPECT_EQ(notice.text.toStdString(), c.notice);
        if (!notice.text.isEmpty()) {
            // The box belongs to the dialog's owner and not to the dialog, which is hidden once OK
            // has gone through.
            EXPECT_EQ(notice.owner, &owner);
        }
        EXPECT_TRUE(dialog.okPressed());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(state.widthFinite, c.width == 1041 ? 1 : 0);
        EXPECT_EQ(state.yMin, static_cast<float>(std::atof(c.y)));
        // Together with yMin this shows that the typed values are stored whether or not a notice
        // was shown.
        EXPECT_EQ(state.zValue, 2.5f);
    }
}

// The thermal fields explain in their tips what they mean for heat; the
// aquifer extents say where a bounded aquifer lies.
TEST(ParamDialog, ThermalFieldsAndAquiferExtentsCarryTips) {
    // The dialogs are never shown, so the tips must be in place after construction. Each case
    // looks for a fragment of the tip and leaves its remaining wording free.
    ProjectState state;
    CPropertiesDlg properties(state, nullptr);
    CMassReleaseDlg release(state, nullptr);
    CVelmorParamsDlg velmor(state, nullptr);
    const struct {
        QWidget* control;
        const char* says;
    } cases[] = {
        {editOf(properties, 1025), "he = U/(ρw·cw) in m/d"},
        {editOf(properties, 1024), "c_s/(ρw·cw) in m³/kg"},
        {editOf(properties, 1026), "λm/(ρw·cw) in m²/d"},
        {editOf(properties, 1029), "1 kcal/(kg·°C)"},
        {editOf(release, 1004), "= 2.592e6 kcal/d"},
        {radioOf(velmor, 1041), "the strip 0 ≤ y ≤ W"},
        {radioOf(velmor, 1033), "the layer 0 ≤ z ≤ H"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.control, nullptr);
        // The expected texts hold characters outside Latin-1, such as ρ and ≤, and so are read as
        // UTF-8.
        EXPECT_TRUE(c.control->toolTip().contains(QString::fromUtf8(c.says)))
            << c.control->objectName().toStdString() << ": " << c.control->toolTip().toStdString();
    }
    EXPECT_TRUE(editOf(properties, 1004)->toolTip().isEmpty()) << "porosity means the same";
}

// The sub-dialogs store on their own OK, so a cancelled control-parameters
// dialog keeps what they stored; a cancelled sub-dialog stores nothing.
TEST(ParamDialog, SubDialogChangesSurviveCancellingTheControlParameters) {
    // Each case names the button that opens the sub-dialog, the box to fill in there, and the
    // project member that box is stored in.
    const struct {
        int button;
        int control;
        const char* text;
        float ProjectState::*member;
        float expected;
    } cases[] = {
        {1001, 1004, "25", &ProjectState::releaseRate, 25.0f},
        {1002, 1004, "0.3", &ProjectState::porosity, 0.3f},
        {1003, 1006, "7.5", &ProjectState::sourceZEnd, 7.5f},
    };
    for (const auto& c : cases) {
        for (const bool subOk : {true, false}) {
            SCOPED_TRACE(std::to_string(c.button) + (subOk ? " OK" : " Cancel"));
            ProjectState state;
            const float before = state.*c.member;
            CVelmorParamsDlg dialog(state, nullptr);
            dialog.show();
            // click() returns only after the sub-dialog has closed, so the whole visit to it
            // happens inside the answer function.
            whileModal([&] { dialog.findChild<QPushButton*>(controlName(c.button))->click(); },
                       [&](QWidget& modal) {
                           EXPECT_EQ(modal.parentWidget(), &dialog);
                           auto* sub = qobject_cast<CParamDialog*>(&modal);
                           if (sub == nullptr) {
                               ADD_FAILURE() << "no sub-dialog";
                               modal.close();
                               return;
                           }
                           // The search starts at the sub-dialog and not at the control
                           // parameters, because the two share control numbers.
                           editOf(*sub, c.control)->setText(QString::fromLatin1(c.text));
                           if (subOk) {
                               sub->accept();
                           } else {
                               sub->reject();
                           }
                       });
            // Checked twice: here to show that the sub-dialog's OK stores at once, without waiting
            // for the outer dialog, and below to show that the outer Cancel does not undo it.
            EXPECT_EQ(state.*c.member, subOk ? c.expected : before) << "after the sub-dialog";
            dialog.reject();
            EXPECT_EQ(state.*c.member, subOk ? c.expected : before) << "after Cancel";
        }
    }
}

TEST(ParamDialog, LineOptionsClearTheLevelsBeyondTheCountOnOpening) {
    ProjectState state;
    state.contourCount = 10;
    for (std::size_t k = 0; k < 20; ++k) {
        // The twenty levels run from 7.5 to 26.5, so index 15 holds 22.5. Halves are exact in
        // float, which allows the exact comparisons below.
        state.contourValues[k] = 7.5f + static_cast<float>(k);
    }
    CLineOptionsDlg dialog(state, nullptr);
    // The boxes in the order of the levels. The numbers are not consecutive: the first four levels
    // have 1026 to 1029, and the rest start at 1005 and leave out 1015, which belongs to another
    // field.
    const int boxes[20] = {1026, 1027, 1028, 1029, 1005, 1006, 1007, 1008, 1009, 1010,
                           1011, 1012, 1013, 1014, 1016, 1017, 1018, 1019, 1020, 1021};
    // Construction alone neither clears the project nor fills the boxes; both happen in show().
    EXPECT_EQ(state.contourValues[15], 22.5f) << "cleared before the dialog opened";
    EXPECT_TRUE(editOf(dialog, 1026)->text().isEmpty()) << "values taken before opening";

    dialog.show();
    for (std::size_t k = 0; k < 20; ++k) {
        const QString expected =
            k < 10 ? QString::number(7.5 + static_cast<double>(k)) : QStringLiteral("0");
        EXPECT_EQ(editOf(dialog, boxes[k])->text(), expected) << k;
        // Opening writes to the project itself, not just to the boxes: the levels from index 10 on
        // become 0 before OK is pressed.
        EXPECT_EQ(state.contourValues[k], k < 10 ? 7.5f + static_cast<float>(k) : 0.0f) << k;
    }
    EXPECT_EQ(editOf(dialog, 1022)->text(), QStringLiteral("10"));

    // OK stores all twenty boxes, also those beyond the count.
    editOf(dialog, boxes[15])->setText(QStringLiteral("3.25"));
    dialog.accept();
    ASSERT_TRUE(dialog.okPressed());
    EXPECT_EQ(state.contourValues[15], 3.25f);
    EXPECT_EQ(state.contourValues[9], 16.5f);
}

// Some dialogs take their values from the project when they are
// constructed, others when they open.
TEST(ParamDialog, TakesTheInitialValuesAtConstructionOrAtOpening) {
    // The member is 11 while the dialog is constructed and 22 when it opens, so the text shown
    // tells which moment counted. Dialogs 6 and 8 show the same member, bitmapXMin, but one takes
    // it at construction and the other at opening.
    const struct {
        std::size_t dialog; // index in projectDialogs()
        int control;
        float ProjectState::*member;
        bool atOpening;
    } cases[] = {
        {0, 1015, &ProjectState::xMin, false},
        {4, 1004, &ProjectState::drC0, false},
        {6, 1004, &ProjectState::bitmapXMin, false},
        {7, 1004, &ProjectState::metafileXMin, true},
        {8, 1049, &ProjectState::bitmapXMin, true},
        {5, 1015, &ProjectState::curveGradient, true},
        {2, 1029, &ProjectState::waterDensity, false},
    };
    for (const auto& c : cases) {
        const ProjectDialog& named = projectDialogs()[c.dialog];
        SCOPED_TRACE(named.name);
        ProjectState state;
        state.*c.member = 11.0f;
        const auto dialog = named.make(state, nullptr);
        state.*c.member = 22.0f;
        dialog->show();
        EXPECT_EQ(editOf(*dialog, c.control)->text(),
                  c.atOpening ? QStringLiteral("22") : QStringLiteral("11"));
    }
}

// Where a centred dialog opens: over the owner's centre, moved only as far
// as it takes to keep it on the screen.
QPoint centredOn(const QWidget& owner, QSize size) {
    const QRect screen = owner.screen()->availableGeometry();
    QRect place(QPoint(0, 0), size);
    place.moveCenter(owner.frameGeometry().center());
    // QRect's right() and bottom() are the last pixel inside, hence the + 1. On a screen from 0 to
    // 1023, a dialog 300 wide that would start at 900 is moved to 1023 - 300 + 1 = 724. One wider
    // than the screen starts at the first pixel, because max() is applied last.
    const auto keepOn = [](int start, int length, int first, int last) {
        return std::max(first, std::min(start, last - length + 1));
    };
    return {keepOn(place.left(), size.width(), screen.left(), screen.right()),
            keepOn(place.top(), size.height(), screen.top(), screen.bottom())};
}

TEST(ParamDialog, OpensCentredOnItsOwnerUnlessTheDialogSaysOtherwise) {
    QWidget owner;
    owner.setGeometry(50, 60, 700, 680);
    owner.show();
    // One flag for each dialog, in the order of projectDialogs(). The two that are false, the
    // metafile size and the scale, open with their corner at the top left of the owner's client
    // area.
    const bool centred[] = {true, true, true, true, true, true, true, false, false, true};
    for (std::size_t d = 0; d < projectDialogs().size(); ++d) {
        const ProjectDialog& named = projectDialogs()[d];
        SCOPED_TRACE(named.name);
        ProjectState state;
        const auto dialog = named.make(state, &owner);
        dialog->show();
        if (centred[d]) {
            const QPoint offset = dialog->frameGeometry().topLeft() -
                                  centredOn(owner, dialog->frameGeometry().size());
            // The horizontal and vertical differences together may reach 4 pixels, which leaves
            // room for rounding and for the window frame.
            EXPECT_LE(offset.manhattanLength(), 4);
        } else {
            EXPECT_EQ(dialog->pos(), owner.mapToGlobal(QPoint(0, 0)));
        }
        dialog->reject();
    }
}

TEST(PointCountDlg, ShowsTheCountAndGivesTheOneEntered) {
    {
        CPointCountDlg dialog(14, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("No. of measurement points"));
        EXPECT_EQ(editOf(dialog, 1004)->text(), QStringLiteral("14"));
        // The leading blank is deliberate: it must not keep the number from being read.
        editOf(dialog, 1004)->setText(QStringLiteral(" 16"));
        dialog.accept();
        EXPECT_TRUE(dialog.okPressed());
        EXPECT_EQ(dialog.count(), 16);
    }
    {
        CPointCountDlg dialog(14, nullptr);
        editOf(dialog, 1004)->setText(QStringLiteral("16"));
        dialog.reject();
        EXPECT_FALSE(dialog.okPressed());
        // After Cancel count() still gives the number passed to the constructor, not the text left
        // in the box.
        EXPECT_EQ(dialog.count(), 14);
    }
    {
        CPointCountDlg dialog(14, nullptr);
        // Shown here, unlike in the blocks above, so that the last check can tell that the refusal
        // left the dialog open.
        dialog.show();
        editOf(dialog, 1004)->setText(QStringLiteral("20000"));
        EXPECT_EQ(okRefused(dialog),
                  QStringLiteral("Please enter an integer between 1 and 10000."));
        EXPECT_EQ(dialog.count(), 14);
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST(ReportFilesDlg, ProposesTheProjectsFileNames) {
    ProjectState state;
    state.reportFileName = "report.out";
    CReportFilesDlg dialog(state, nullptr);
    EXPECT_EQ(editOf(dialog, 1004)->text(), QStringLiteral("report.out"));
    // The test sets only the report's name; this second name is proposed for a new project without
    // being set here.
    EXPECT_EQ(editOf(dialog, 1015)->text(), QStringLiteral("test.grd"));
}

} // namespace
} // namespace wysk
