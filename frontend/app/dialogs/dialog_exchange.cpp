/*
 * Carries values between a ProjectState and a dialog's controls, guided by the rows of a
 * DialogDescription. valuesFrom and inputsShowing lead from the project to the screen, readInputs
 * and storeValues lead back. What passes between them is DialogValues, with one slot per row and
 * std::monostate where there is nothing to show or store. Slots are found by row position, not by
 * control number. readInputs never touches the project, so a caller that stores only after ok()
 * leaves it unchanged by a refusal.
 */
#include "frontend/app/dialogs/dialog_exchange.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "frontend/model/project_state.h"
#include "frontend/model/strict_number.h"

namespace wysk {

namespace {

const std::string kNotANumber = "Please enter a number.";

// Reads and writes the field a row shows, whatever kind of member names it.
struct RowField {
    // Held by reference, so a RowField must not outlive its row; the callers here use it as a
    // temporary within one expression.
    const DialogRow& row;

    DialogValue get(const ProjectState& state) const {
        // The type of the member pointer picks the read overload. A further kind of member in the
        // variant would not compile until read and write each had an overload for it.
        return std::visit([&](auto member) { return read(state, member); }, row.member);
    }

    void set(ProjectState& state, const DialogValue& value) const {
        std::visit([&](auto member) { write(state, member, value); }, row.member);
    }

private:
    DialogValue read(const ProjectState& state, IntMember member) const {
        const int value = state.*member;
        // A stored number that names no option becomes "nothing". With three options and a stored
        // 5, inputsShowing sets choice -1, readInputs leaves the slot empty and storeValues skips
        // it, so the 5 survives an OK without a choice.
        if (row.kind == RowKind::Radio &&
            (value < 0 || static_cast<std::size_t>(value) >= row.options.size())) {
            return std::monostate{};
        }
        return value;
    }
    DialogValue read(const ProjectState& state, RealMember member) const { return state.*member; }
    DialogValue read(const ProjectState& state, TextMember member) const { return state.*member; }
    DialogValue read(const ProjectState& state, RealListMember member) const {
        const std::vector<float>& list = state.*member;
        // A list that is too short reads as 0 here and is not grown; only write extends it.
        return row.index < list.size() ? list[row.index] : 0.0f;
    }
    // std::visit needs an overload for every alternative, even for one that no dialog row may use.
    DialogValue read(const ProjectState&, IntListMember) const {
        assert(!"a dialog edits no list of ints");
        return std::monostate{};
    }

    void write(ProjectState& state, IntMember member, const DialogValue& value) const {
        // With storedAs set, the value passed in is ignored and the constant is written, whatever
        // the user entered.
        state.*member = row.storedAs ? *row.storedAs : std::get<int>(value);
    }
    void write(ProjectState& state, RealMember member, const DialogValue& value) const {
        state.*member = std::get<float>(value);
    }
    void write(ProjectState& state, TextMember member, const DialogValue& value) const {
        state.*member = std::get<std::string>(value);
    }
    void write(ProjectState& state, RealListMember member, const DialogValue& value) const {
        std::vector<float>& list = state.*member;
        // Writing index 4 into a list of two grows it to five, and the skipped entries 2 and 3
        // become 0. Longer lists keep their size.
        if (list.size() <= row.index) {
            list.resize(row.index + 1);
        }
        list[row.index] = std::get<float>(value);
    }
    void write(ProjectState&, IntListMember, const DialogValue&) const {
        assert(!"a dialog edits no list of ints");
    }
};

// Rows of other kinds keep their slot, so that indices match the description, but the slot stays
// empty and is neither read nor stored.
bool holdsData(const DialogRow& row) {
    return row.kind == RowKind::Edit || row.kind == RowKind::Radio;
}

// The rows in exchange order.
std::vector<std::size_t> exchangeOrder(const DialogDescription& dialog) {
    std::vector<std::size_t> order;
    // Without an explicit order the data rows are read from top to bottom.
    if (dialog.exchangeOrder.empty()) {
        for (std::size_t k = 0; k < dialog.rows.size(); ++k) {
            if (holdsData(dialog.rows[k])) {
                order.push_back(k);
            }
        }
        return order;
    }
    for (const int control : dialog.exchangeOrder) {
        const auto row =
            std::find_if(dialog.rows.begin(), dialog.rows.end(), [&](const DialogRow& r) {
                // A row is found by its first control, so a radio group is listed by its first
                // button, and each data row needs at least one control. A data row missing from
                // the order is never read, and its field keeps its stored value.
                return holdsData(r) && r.controls.front() == control;
            });
        assert(row != dialog.rows.end());
        order.push_back(static_cast<std::size_t>(row - dialog.rows.begin()));
    }
    return order;
}

std::string intText(double value) {
    // The cast drops the decimals that std::to_string would print for a double: 10.0 gives "10",
    // not "10.000000".
    return std::to_string(static_cast<int>(value));
}

// How a refusal names a row's field: its label without the item number in
// front and the blanks and equals sign behind ("13. Nx = " reads "Nx").
std::string shownName(std::string_view label) {
    const auto digits = label.find_first_not_of("0123456789");
    // For "13. Nx = " digits is 2, the next two characters are ". ", and four characters go. A
    // label such as "2D" keeps its digit because no ". " follows. The npos test must come before
    // substr, which throws for a position beyond the end.
    if (digits != 0 && digits != std::string_view::npos && label.substr(digits, 2) == ". ") {
        label.remove_prefix(digits + 2);
    }
    // In "Nx = " the last character to keep is at 1, so two characters remain. A label of blanks
    // and equals signs alone gives an empty name.
    const auto end = label.find_last_not_of(" =");
    return std::string(label.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// The refusal of value for the row's field, or empty.
std::string rangeRefusal(const DialogRow& row, double value) {
    const FieldInfo* field = findField(row.member);
    // A member without an entry in the field table has no range to check, so any parsed value
    // passes.
    if (field == nullptr) {
        return {};
    }
    const Status allowed = checkFieldValue(*field, value, shownName(row.label));
    if (allowed) {
        return {};
    }
    const std::optional<FieldRange>& range = field->range;
    // "Between a and b" is only true when both bounds are finite and themselves allowed. A
    // half-open or one-sided range therefore falls through to the message of checkFieldValue.
    const bool closedInts = field->kind == FieldKind::Int && !range->minOpen && !range->maxOpen &&
                            std::isfinite(range->min) && std::isfinite(range->max);
    if (closedInts) {
        return "Please enter an integer between " + intText(range->min) + " and " +
               intText(range->max) + ".";
    }
    return allowed.message();
}

// Parses one edit's text into the kind its field holds; the refusal when it
// does not parse or lies outside the field's range.
struct EditReading {
    DialogValue value;
    std::string refusal;
};

EditReading readEdit(const DialogRow& row, const std::string& text) {
    // Text is taken as typed, with no parsing and no range check, so an empty edit is accepted
    // here.
    if (std::holds_alternative<TextMember>(row.member)) {
        return {text, {}};
    }
    if (std::holds_alternative<IntMember>(row.member)) {
        const std::optional<int> value = parseStrictInt(text);
        if (!value) {
            return {{}, kNotANumber};
        }
        // The value is returned even beside a refusal; readInputs looks at the refusal first and
        // then drops the value.
        return {*value, rangeRefusal(row, *value)};
    }
    // Whatever is neither text nor int is read as a float, which covers both single floats and
    // entries of a float list.
    const std::optional<float> value = parseStrictFloat(text);
    if (!value) {
        return {{}, kNotANumber};
    }
    return {*value, rangeRefusal(row, *value)};
}

std::size_t rowOf(const DialogDescription& dialog, RealMember member) {
    const auto row = std::find_if(dialog.rows.begin(), dialog.rows.end(), [&](const DialogRow& r) {
        // Wrapping the member in FieldMember compares kind and pointer together, so a row of
        // another kind never matches. Every member named in a window rule needs a data row in the
        // same dialog.
        return holdsData(r) && r.member == FieldMember(member);
    });
    assert(row != dialog.rows.end());
    return static_cast<std::size_t>(row - dialog.rows.begin());
}

// The refusal of the first window rule that row completes, or empty.
std::string windowRefusal(const DialogDescription& dialog, const DialogValues& values,
                          std::size_t row, int& focus) {
    for (const WindowRule& rule : dialog.windowRules) {
        const std::size_t lower = rowOf(dialog, rule.lower);
        const std::size_t upper = rowOf(dialog, rule.upper);
        // Only rules that involve the row just read are checked, so a window is judged as soon as
        // its second end arrives, whichever end that is.
        if (row != lower && row != upper) {
            continue;
        }
        const DialogValue& low = values[lower];
        const DialogValue& high = values[upper];
        if (!std::holds_alternative<float>(low) || !std::holds_alternative<float>(high)) {
            continue; // the other end is read later
        }
        if (std::get<float>(high) > std::get<float>(low)) {
            continue;
        }
        // The upper end gets the focus even when the lower one was read last. If xmax is read as 5
        // and then xmin as 8, the refusal appears while reading xmin but points to the xmax edit.
        // Equal ends are refused too.
        focus = dialog.rows[upper].controls.front();
        return shownName(dialog.rows[upper].label) + " must be greater than " +
               shownName(dialog.rows[lower].label) + " = " + floatText(std::get<float>(low)) +
               ", not " + floatText(std::get<float>(high));
    }
    return {};
}

} // namespace

DialogValues valuesFrom(const DialogDescription& dialog, const ProjectState& state) {
    DialogValues values(dialog.rows.size());
    for (std::size_t k = 0; k < dialog.rows.size(); ++k) {
        if (holdsData(dialog.rows[k])) {
            values[k] = RowField{dialog.rows[k]}.get(state);
        }
    }
    return values;
}

DialogInputs inputsShowing(const DialogDescription& dialog, const DialogValues& values) {
    assert(values.size() == dialog.rows.size());
    DialogInputs inputs(dialog.rows.size());
    for (std::size_t k = 0; k < dialog.rows.size(); ++k) {
        const DialogValue& value = values[k];
        RowInput& input = inputs[k];
        if (dialog.rows[k].kind == RowKind::Radio) {
            // -1 stands for no button chosen; readInputs treats any negative choice the same way.
            input.choice = std::holds_alternative<int>(value) ? std::get<int>(value) : -1;
        } else if (std::holds_alternative<int>(value)) {
            input.text = std::to_string(std::get<int>(value));
        } else if (std::holds_alternative<float>(value)) {
            input.text = floatText(std::get<float>(value));
        } else if (std::holds_alternative<std::string>(value)) {
            input.text = std::get<std::string>(value);
        }
    }
    return inputs;
}

Exchange readInputs(const DialogDescription& dialog, const DialogInputs& inputs) {
    assert(inputs.size() == dialog.rows.size());
    Exchange exchange;
    exchange.values.resize(dialog.rows.size());
    for (const std::size_t k : exchangeOrder(dialog)) {
        const DialogRow& row = dialog.rows[k];
        if (row.kind == RowKind::Radio) {
            const int choice = inputs[k].choice;
            // No choice is not an error: the slot stays empty and storeValues leaves the field
            // alone.
            if (choice >= 0) {
                exchange.values[k] = choice;
            }
            continue;
        }
        EditReading reading = readEdit(row, inputs[k].text);
        int focus = row.controls.front();
        if (reading.refusal.empty()) {
            // The value must be in its slot before windowRefusal runs, because that reads both
            // ends of the window from exchange.values.
            exchange.values[k] = std::move(reading.value);
            reading.refusal = windowRefusal(dialog, exchange.values, k, focus);
        }
        if (!reading.refusal.empty()) {
            // ok() tests this number against 0, so a data row's first control must not be numbered
            // 0.
            exchange.failedControl = focus;
            exchange.message = std::move(reading.refusal);
            return exchange;
        }
    }
    return exchange;
}

void storeValues(const DialogDescription& dialog, const DialogValues& values, ProjectState& state) {
    assert(values.size() == dialog.rows.size());
    // The old sizes are kept because the loop below overwrites them, and only a real change may
    // trigger a resize.
    const int nx = state.nx;
    const int ny = state.ny;
    const int contourCount = state.contourCount;
    for (std::size_t k = 0; k < dialog.rows.size(); ++k) {
        if (holdsData(dialog.rows[k]) && !std::holds_alternative<std::monostate>(values[k])) {
            RowField{dialog.rows[k]}.set(state, values[k]);
        }
    }
    // Resizing waits until all rows are stored, so a change of both nx and ny leads to one resize
    // with both new values.
    if (state.nx != nx || state.ny != ny) {
        state.resizeGrid();
    }
    if (state.contourCount != contourCount) {
        state.resizeContourValues();
    }
}

std::string floatText(float value) {
    char text[32];
    // Tries six digits, then one more each round until the text reads back as the same float.
    // 16777216 fails as "1.67772e+07" and "1.677722e+07" and is shown with eight digits as
    // "16777216". Infinity and NaN leave in the first round, since NaN would never compare equal.
    // At nine digits the text has at most 15 characters, so the buffer suffices.
    for (int digits = 6;; ++digits) {
        const auto [end, ec] =
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
        assert(ec == std::errc());
        std::string shown(text, end);
        // Nine significant digits tell every float apart.
        if (digits == std::numeric_limits<float>::max_digits10 || !std::isfinite(value) ||
            parseStrictFloat(shown) == value) {
            return shown;
        }
    }
}

} // namespace wysk
