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

struct FieldInfo {
    std::string_view name; // the ProjectState member name, as --set takes it
    std::string_view unit; // "L", "L/T", "1/T", "M/L3", ... or empty
    FieldKind kind;
    FieldMember member;
    std::optional<FieldRange> range; // values the models accept; none: any
    std::string_view dialog;         // caption of the dialog that edits it, or empty
};

// Every settable field, in ProjectState order.
std::span<const FieldInfo> allFields();

// The field called name, or nullptr.
const FieldInfo* findField(std::string_view name);

// The field whose member is m, or nullptr.
const FieldInfo* findField(FieldMember m);

// Whether value is allowed for field; otherwise the refusal, naming the
// field and its allowed range ("porosity must lie in (0, 1], not 0").
Status checkFieldValue(const FieldInfo& field, double value);

// Applies one "FIELD=VALUE" of the command line. Counts resize what depends
// on them, as the dialogs do (nx and ny the grid, measuredCount the wells,
// contourCount the levels).
Status applyFieldSetting(ProjectState& state, const std::string& setting);

} // namespace wysk
