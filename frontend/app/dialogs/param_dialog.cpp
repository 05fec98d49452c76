/*
 * Turns a dialog description into a form and carries values between the project state and the
 * widgets. The constructor builds the widgets row by row; values go from the state through
 * valuesFrom and showValues to the screen, and on OK back through inputs, readInputs and
 * storeValues. The vectors edits_ and groups_ run parallel to the description's rows and serve
 * both directions. A dialog can instead edit values handed in by its caller; state_ is then null
 * and the steps that need a project are skipped.
 */
#include "frontend/app/dialogs/param_dialog.h"
#include "frontend/app/qt_text.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

#include <cassert>
#include <utility>

#include "frontend/app/dialogs/dialog_exchange.h"
#include "frontend/app/dialogs/dialog_layout.h"

namespace wysk {

namespace {

// Room for the widest number a float field shows, and for a title or a file
// name.
constexpr int kNumberChars = 14;
constexpr int kTextChars = 36;

// A tip as a paragraph, so that a long one wraps instead of running across
// the screen.
QString toolTipText(std::string_view tip) {
    // Without this test an empty tip would become an empty paragraph, which is not an empty string
    // and so would still count as a tool tip.
    if (tip.empty()) {
        return {};
    }
    // The tag makes Qt read the tip as rich text, so characters such as < and & in it have to be
    // escaped to appear as typed.
    return QStringLiteral("<p>%1</p>").arg(qtText(tip).toHtmlEscaped());
}

} // namespace

QString controlName(int control) {
    return QStringLiteral("ctl%1").arg(control);
}

CParamDialog::CParamDialog(const DialogDescription& description, ProjectState& state,
                           QWidget* parent)
    : QDialog(parent), description_(description), state_(&state), values_(description.rows.size()) {
    build();
    // With copyAtOpening the values wait for setVisible; until then values_ holds one default
    // value per row and the widgets stay blank.
    if (!description_.copyAtOpening) {
        values_ = valuesFrom(description_, state);
        showValues();
    }
}

CParamDialog::CParamDialog(const DialogDescription& description, DialogValues values,
                           QWidget* parent)
    : QDialog(parent), description_(description), state_(nullptr), values_(std::move(values)) {
    // Values are matched to rows by index, so there must be one for each row, notes included.
    assert(values_.size() == description_.rows.size());
    build();
    showValues();
}

void CParamDialog::build() {
    setWindowTitle(qtText(description_.caption));
    auto* outer = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns);
    DialogLayout layout(columns);
    QHBoxLayout* subDialogs = nullptr;

    // Both vectors get one slot per row. A null slot tells showValues and inputs that the row has
    // no such widget.
    edits_.assign(description_.rows.size(), nullptr);
    groups_.assign(description_.rows.size(), nullptr);
    for (std::size_t k = 0; k < description_.rows.size(); ++k) {
        const DialogRow& row = description_.rows[k];
        switch (row.kind) {
        case RowKind::Edit: {
            auto* edit = new QLineEdit;
            edit->setObjectName(controlName(row.controls.front()));
            const bool text = std::holds_alternative<TextMember>(row.member);
            const int chars = text ? kTextChars : kNumberChars;
            // The width follows the font: with an average character of 7 pixels a number field is
            // at least 98 wide and a text field 252.
            edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * chars);
            edit->setToolTip(toolTipText(row.toolTip));
            edits_[k] = edit;
            if (row.label.empty()) {
                layout.addEntry(row.column, row.box, edit);
            } else {
                layout.addRow(row.column, row.box, row.label, edit);
            }
            break;
        }
        case RowKind::Radio: {
            auto* group = new QButtonGroup(this);
            groups_[k] = group;
            // A group of its own is a titled box with the buttons side by
            // side; inside a shared box the buttons stand one below the other.
            QBoxLayout* buttons = nullptr;
            if (row.box.empty()) {
                auto* box = new QGroupBox(qtText(row.label));
                buttons = new QHBoxLayout(box);
                layout.addRow(row.column, row.box, {}, box);
            } else {
                buttons = new QVBoxLayout;
                layout.addRow(row.column, row.box, row.label, buttons);
            }
            for (std::size_t option = 0; option < row.options.size(); ++option) {
                auto* button = new QRadioButton(qtText(row.options[option]));
                // at() throws if a description lists fewer control numbers than options.
                button->setObjectName(controlName(row.controls.at(option)));
                button->setToolTip(toolTipText(row.toolTip));
                // The button's id is the index of its option; showValues and inputs use that id as
                // the row's choice.
                group->addButton(button, static_cast<int>(option));
                buttons->addWidget(button);
            }
            break;
        }
        case RowKind::Note: {
            auto* note = new QLabel(qtText(row.label));
            note->setWordWrap(true);
            layout.addRow(row.column, row.box, {}, note);
            break;
        }
        case RowKind::Button: {
            // An opener works on the project state, so a button row is not allowed in a dialog
            // that edits its caller's values.
            assert(state_ != nullptr && row.opener != nullptr);
            // The line for these buttons is made when the first one turns up, which puts it below
            // the columns and above OK and Cancel.
            if (subDialogs == nullptr) {
                subDialogs = new QHBoxLayout;
                outer->addLayout(subDialogs);
            }
            auto* button = new QPushButton(qtText(row.label));
            button->setObjectName(controlName(row.controls.front()));
            // Push buttons in a QDialog are auto-default unless told otherwise, and could then
            // take the Enter key from OK.
            button->setAutoDefault(false);
            const SubDialogOpener opener = row.opener;
            connect(button, &QPushButton::clicked, this, [this, opener] { opener(*state_, this); });
            subDialogs->addWidget(button);
            break;
        }
        }
    }

    auto* okCancel = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(okCancel, &QDialogButtonBox::accepted, this, &CParamDialog::accept);
    connect(okCancel, &QDialogButtonBox::rejected, this, &CParamDialog::reject);
    outer->addWidget(okCancel);
}

void CParamDialog::showValues() {
    const DialogInputs inputs = inputsShowing(description_, values_);
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        if (edits_[k] != nullptr) {
            edits_[k]->setText(QString::fromStdString(inputs[k].text));
        } else if (QButtonGroup* group = groups_[k]) {
            if (QAbstractButton* chosen = group->button(inputs[k].choice)) {
                chosen->setChecked(true);
            } else {
                // A value that names no option leaves every button clear.
                group->setExclusive(false);
                // An exclusive group does not let its checked button be cleared, hence the switch
                // off before this loop and on again after it.
                for (QAbstractButton* button : group->buttons()) {
                    button->setChecked(false);
                }
                group->setExclusive(true);
            }
        }
    }
}

DialogInputs CParamDialog::inputs() const {
    DialogInputs inputs(description_.rows.size());
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        if (edits_[k] != nullptr) {
            inputs[k].text = edits_[k]->text().toStdString();
        } else if (groups_[k] != nullptr) {
            // checkedId is -1 when no button is checked.
            inputs[k].choice = groups_[k]->checkedId();
        }
    }
    return inputs;
}

QLineEdit* CParamDialog::edit(int control) const {
    // Finds line edits only: the number of a radio button gives null, and accept then leaves the
    // focus alone.
    return findChild<QLineEdit*>(controlName(control));
}

void CParamDialog::accept() {
    // All rows are read into a separate result first, so a refusal at a late field leaves values_
    // and the state untouched.
    Exchange exchange = readInputs(description_, inputs());
    if (!exchange.ok()) {
        QMessageBox::warning(this, programName(), QString::fromStdString(exchange.message));
        if (QLineEdit* refused = edit(exchange.failedControl)) {
            refused->setFocus(Qt::OtherFocusReason);
            refused->selectAll();
        }
        return;
    }
    values_ = std::move(exchange.values);
    if (state_ != nullptr) {
        storeValues(description_, values_, *state_);
    }
    // Set before QDialog::accept, which emits the signals of a closing dialog, so that a slot
    // asking okPressed already gets the new answer.
    okPressed_ = true;
    QDialog::accept();
    if (state_ != nullptr && description_.noticeAfterOk != nullptr) {
        // The notice is worked out after storeValues and so from the accepted values.
        showNotice(description_.noticeAfterOk(*state_));
    }
}

void CParamDialog::showNotice(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return;
    }
    QStringList paragraphs;
    for (const std::string& line : lines) {
        paragraphs.append(QString::fromStdString(line));
    }
    // The dialog is closed by now; the box belongs to the window it was
    // opened over.
    QMessageBox::information(parentWidget(), programName(),
                             paragraphs.join(QStringLiteral("\n\n")));
}

void CParamDialog::reject() {
    // Clears what an earlier OK left behind when the same dialog object is opened again.
    okPressed_ = false;
    QDialog::reject();
}

void CParamDialog::setVisible(bool visible) {
    // Showing a dialog that is already visible must not run the opening steps again, as they would
    // overwrite what the user has typed.
    if (visible && !isVisible()) {
        if (state_ != nullptr && description_.onOpen != nullptr) {
            description_.onOpen(*state_);
        }
        // Comes after onOpen, so that changes the opening action makes to the state are part of
        // what is copied and shown.
        if (state_ != nullptr && description_.copyAtOpening) {
            values_ = valuesFrom(description_, *state_);
            showValues();
        }
        // Moving the dialog keeps it where it is put; otherwise it opens
        // centred on its owner.
        if (!description_.centred && parentWidget() != nullptr) {
            move(parentWidget()->window()->mapToGlobal(QPoint(0, 0)));
        }
    }
    QDialog::setVisible(visible);
}

} // namespace wysk
