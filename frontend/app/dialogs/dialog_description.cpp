/*
 * Builds the rows of dialog descriptions: a free function makes a row of one kind, and the member
 * functions each return a changed copy, so calls can be chained in one expression.
 */
#include "frontend/app/dialogs/dialog_description.h"

#include <utility>

namespace wysk {

DialogRow DialogRow::inBox(std::string_view name) const {
    DialogRow row = *this;
    row.box = name;
    return row;
}

DialogRow DialogRow::withToolTip(std::string_view text) const {
    DialogRow row = *this;
    row.toolTip = text;
    return row;
}

// Zero is a valid constant too, as the optional itself tells whether one is set.
DialogRow DialogRow::storedAsConstant(int value) const {
    DialogRow row = *this;
    row.storedAs = value;
    return row;
}

DialogRow DialogRow::inColumn(int number) const {
    DialogRow row = *this;
    row.column = number;
    return row;
}

DialogRow editRow(int control, std::string_view label, FieldMember member) {
    DialogRow row;
    row.kind = RowKind::Edit;
    row.controls = {control};
    row.label = label;
    row.member = member;
    return row;
}

// The empty label marks the box as part of a block; index picks the list entry.
DialogRow entryRow(int control, RealListMember member, std::size_t index) {
    DialogRow row = editRow(control, {}, member);
    row.index = index;
    return row;
}

// Controls and options must run in the same order, because the field stores the index of the
// chosen button.
DialogRow radioRow(std::vector<int> controls, std::string_view label, IntMember member,
                   std::vector<std::string_view> options) {
    DialogRow row;
    row.kind = RowKind::Radio;
    row.controls = std::move(controls);
    row.label = label;
    row.member = member;
    row.options = std::move(options);
    return row;
}

DialogRow noteRow(std::string_view text) {
    DialogRow row;
    row.kind = RowKind::Note;
    row.label = text;
    return row;
}

DialogRow buttonRow(int control, std::string_view caption, SubDialogOpener opener) {
    DialogRow row;
    row.kind = RowKind::Button;
    row.controls = {control};
    row.label = caption;
    row.opener = opener;
    return row;
}

} // namespace wysk
