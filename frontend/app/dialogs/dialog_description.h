#pragma once
// A parameter dialog described as data: its caption, its rows (edit fields,
// radio groups, notes and push buttons that open a sub-dialog), the order in
// which OK reads and checks the fields, and how it opens. One description
// per dialog; CParamDialog builds the widgets from it and the exchange
// functions (dialog_exchange.h) move the values between the texts shown and
// the project.
//
// Nothing here needs widgets: the exchange and its checks are plain code,
// and QWidget is only named as the owner of a sub-dialog.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontend/model/field_table.h"

class QWidget;

namespace wysk {

struct ProjectState;

enum class RowKind {
    Edit,   // one edit control: an int, a float or a text
    Radio,  // a group of radio buttons; the value is the index of the chosen one
    Note,   // static text
    Button, // a push button that opens a sub-dialog
};

// Opens a sub-dialog over owner. The sub-dialog writes the project on its
// own OK, so what it stores stays even if the dialog that opened it is
// then cancelled.
using SubDialogOpener = void (*)(ProjectState& state, QWidget* owner);

struct DialogRow {
    RowKind kind = RowKind::Edit;
    // Control numbers: one for an edit or a button, one per option of a
    // radio group (the first one names the group in the exchange order).
    std::vector<int> controls;
    // The edit's label, the radio group's title, the note's text or the
    // button's caption. An edit without a label is one of a block of boxes
    // laid out side by side.
    std::string_view label;
    // The field an edit or radio group shows. A list member names the entry
    // at index.
    FieldMember member{};
    std::size_t index = 0;
    // The radio buttons' texts, in group order.
    std::vector<std::string_view> options;
    // A field shown from the project but stored as this constant on OK,
    // whatever was chosen.
    std::optional<int> storedAs;
    // The sub-dialog a button opens.
    SubDialogOpener opener = nullptr;
    // The group box the row sits in (empty: none), and the layout column.
    std::string_view box;
    int column = 0;
    // What the field means, shown when the pointer rests on its control
    // (empty: no tip).
    std::string_view toolTip;

    DialogRow inBox(std::string_view name) const;
    DialogRow withToolTip(std::string_view text) const;
    DialogRow storedAsConstant(int value) const;
    DialogRow inColumn(int number) const;
};

// An edit of an int, float or text field.
DialogRow editRow(int control, std::string_view label, FieldMember member);
// An edit of entry index of a list of floats, shown without a label.
DialogRow entryRow(int control, RealListMember member, std::size_t index);
// A radio group over an int field, one control and one text per option.
DialogRow radioRow(std::vector<int> controls, std::string_view label, IntMember member,
                   std::vector<std::string_view> options);
DialogRow noteRow(std::string_view text);
DialogRow buttonRow(int control, std::string_view caption, SubDialogOpener opener);

// A rule across two fields: the grid window needs its maximum above its
// minimum. Checked as soon as both have been read; a refusal puts the
// focus on the maximum.
struct WindowRule {
    RealMember lower;
    RealMember upper;
};

struct DialogDescription {
    std::string_view caption;
    std::vector<DialogRow> rows; // in layout order
    // Control numbers in the order the fields are read and checked on OK;
    // empty means layout order.
    std::vector<int> exchangeOrder{};
    std::vector<WindowRule> windowRules{};
    // Whether the initial values are taken from the project when the dialog
    // opens (otherwise when it is constructed).
    bool copyAtOpening = false;
    // Whether the dialog opens centred on its owner (otherwise at the owner's
    // top-left corner).
    bool centred = true;
    // Run on the project each time the dialog opens, before the values are
    // taken from it.
    void (*onOpen)(ProjectState& state) = nullptr;
    // Run on the project once OK has stored the values: the lines it gives
    // are shown to the user in an information box over the dialog's owner.
    // They inform and refuse nothing; the command goes on after the box.
    std::vector<std::string> (*noticeAfterOk)(const ProjectState& state) = nullptr;
};

// The dialog's own copy of the values it edits, one per row: an int for a
// radio group or an int field, a float, a text, or nothing for notes,
// buttons and a radio group with no button chosen (which leaves the field
// as it was).
using DialogValue = std::variant<std::monostate, int, float, std::string>;
using DialogValues = std::vector<DialogValue>;

// What a row's controls hold: an edit's text, or the index of the chosen
// radio button (-1: none).
struct RowInput {
    std::string text;
    int choice = -1;
};
using DialogInputs = std::vector<RowInput>;

} // namespace wysk
