#pragma once
// The project fields that a user can set, described once: name, unit, kind,
// allowed range and the dialog that edits it. The parameter dialogs and the
// batch command line's --set both read this table, so a field's name, unit
// and range are stated in one place.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontend/model/result.h"

namespace wysk {

struct ProjectState;

enum class FieldKind { Int, Real, Text, RealList, IntList };

using IntMember = int ProjectState::*;
using RealMember = float ProjectState::*;
using TextMember = std::string ProjectState::*;
using RealListMember = std::vector<float> ProjectState::*;
using IntListMember = std::array<int, 11> ProjectState::*;
using FieldMember = std::variant<IntMember, RealMember, TextMember, RealListMember, IntListMember>;

// The values a model can work with. An open end excludes the bound itself
// (porosity lies in (0, 1]).
struct FieldRange {
    double min;
    double max;
    bool minOpen = false;
    bool maxOpen = false;
    bool contains(double value) const;
    // "(0, 1]", "10..100", "above 0", "at least 1", as the refusal names it.
    std::string text() const;
};

// Which computation reads a field: a model run, both of them, the drawing
// and comparison (plot), or none of them (None: file names, results).
enum class FieldModel { None, DomenicoRobins, Velmor, Both, Plot };

// "Domenico-Robins", "VELMOR", "both", "plot" or "-", as the listing marks it.
std::string_view modelMark(FieldModel model);

struct FieldInfo {
    std::string_view name; // the ProjectState member name, as --set takes it
    std::string_view unit; // "L", "T", "L/T", "1/T", "M/L3", ... or empty
    FieldKind kind;
    FieldMember member;
    std::optional<FieldRange> range; // values the models accept; none: any
    // Caption of the dialog that edits the field, or empty. A field edited
    // by two dialogs names the first: the grid window, nx, ny, zValue and
    // simulationTime the control-parameters dialog (also the Domenico-Robins
    // one), the backdrop extents their size dialogs (also the scale dialog).
    std::string_view dialog;
    FieldModel model = FieldModel::None;
    // Scratch values, flags and values derived from others: settable, but
    // listed only on request.
    bool internal = false;
};

// Every settable field, in ProjectState order.
std::span<const FieldInfo> allFields();

// The field called name, or nullptr.
const FieldInfo* findField(std::string_view name);

// The fields, not internal ones, that a mistyped name most likely meant:
// those whose name contains it or starts with it (ignoring case), then
// those within a few edits of it, nearest first; at most five.
std::vector<std::string_view> closestFields(std::string_view name);

// The field whose member is m, or nullptr.
const FieldInfo* findField(FieldMember m);

// Whether value is allowed for field; otherwise the refusal, naming the
// field as shownName (a dialog's label; the field's own name when empty) and
// its allowed range ("porosity must lie in (0, 1], not 0", "Porosity must
// lie in (0, 1], not 0"). A field without a range takes
// any value. Ranges are checked one field at a time; rules across fields
// (a grid window with max above min) belong to the dialogs.
Status checkFieldValue(const FieldInfo& field, double value, std::string_view shownName = {});

// Applies one "FIELD=VALUE" of the command line (--set). Integers and reals
// are written as on the command line ("41", "0.001", "-12.5", "1e-4") and
// checked against the field's range, lists comma-separated ("75,150,225").
// Counts resize what depends on them, as the dialogs do (nx and ny the grid,
// measuredCount the wells, contourCount the levels). The grid itself is
// computed by a model run, and the start directory and solver paths belong
// to the installation; neither can be set. On failure the state is as it
// was and the message names the field or the value.
Status applyFieldSetting(ProjectState& state, const std::string& setting);

// The field's value in state as --set takes it: integers without a point,
// reals in their shortest form, lists comma-separated (a list of reals has
// as many entries as --set needs), texts as they stand.
std::string fieldValueText(const ProjectState& state, const FieldInfo& field);

} // namespace wysk
