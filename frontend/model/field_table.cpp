/*
 * Keeps one constant table that ties each field name to its unit, model, dialog, allowed range and
 * a pointer to the ProjectState member. A FIELD=VALUE setting is split, its name looked up in the
 * table, and the row's member pointer chooses the Setter overload, which parses and checks the
 * value and only then writes the state. Printing a value goes through the same pointer. Names
 * without a row end in a refusal with its reason or in suggestions found by substring and edit
 * distance. Counts fix the length of the real lists, so a count has to be set before its list.
 */
#include "frontend/model/field_table.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <type_traits>

#include "frontend/model/input_limits.h"
#include "frontend/model/measured.h"
#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"
#include "frontend/model/strict_number.h"

namespace wysk {

namespace {

// Infinity works as an ordinary bound in contains, since every finite value lies below it, and
// also as a marker: text and checkFieldValue compare max with it to choose the wording for a range
// without an upper end.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// The ranges a model needs. nx and ny are the grid sizes the dialogs have
// always accepted; porosity divides the velocity and the retardation; the
// velocity, the simulation time, the time step and the dispersivities are
// divisors of the Domenico-Robins solution and the solver's time stepping;
// the contour drawing has room for 20 levels and draws every
// contourFrequency-th one; the measured table holds at most 10000 wells.
constexpr FieldRange kNodeCount{kMinGridNodes, kMaxGridNodes};
constexpr FieldRange kPorosity{0, 1, true, false};
constexpr FieldRange kAboveZero{0, kUnbounded, true, false};
constexpr FieldRange kContourCount{0, 20};
constexpr FieldRange kContourFrequency{1, kUnbounded};
constexpr FieldRange kMeasuredCount{1, kMaxMeasuredWells};

// The dialogs, by caption. A field edited by two dialogs names the first
// one in this order: the grid window, nx, ny, zValue and simulationTime
// are also edited by the Domenico-Robins dialog, the backdrop extents also
// by the scale dialog.
constexpr std::string_view kVelmorDialog = "VELMOR - Control parameters";
constexpr std::string_view kMassReleaseDialog = "Mass Release Rate";
constexpr std::string_view kPropertiesDialog = "Soil and Waste Properties";
constexpr std::string_view kGeometryDialog = "Aquifer size and Source size";
constexpr std::string_view kDomenicoRobinsDialog = "Domenico-Robins Solution";
constexpr std::string_view kLineOptionsDialog = "Contour Line Options";
constexpr std::string_view kBitmapSizeDialog = "Bitmap size";
constexpr std::string_view kMetafileSizeDialog = "Metafile size";
constexpr std::string_view kScaleDialog = "Scale (x,and y, images)";
constexpr std::string_view kReportDialog = "Report";
constexpr std::string_view kPointCountDialog = "No. of measurement points";
constexpr std::string_view kConcentrationInputDialog = "Concentration Input";

// The kind follows the member's type; the alternatives of FieldMember are
// in the order of FieldKind.
constexpr FieldKind kindOf(const FieldMember& member) {
    return static_cast<FieldKind>(member.index());
}
// One member of each of the five types pins its index to its enumerator, so reordering FieldMember
// or FieldKind alone stops the build instead of sending values through the wrong kind.
static_assert(kindOf(FieldMember(&ProjectState::nx)) == FieldKind::Int);
static_assert(kindOf(FieldMember(&ProjectState::porosity)) == FieldKind::Real);
static_assert(kindOf(FieldMember(&ProjectState::title)) == FieldKind::Text);
static_assert(kindOf(FieldMember(&ProjectState::measuredX)) == FieldKind::RealList);
static_assert(kindOf(FieldMember(&ProjectState::labelWork)) == FieldKind::IntList);

// The kind is derived from the member pointer, so a row cannot claim another type than its member
// has. A row without a range takes every value that parses, since checkFieldValue then has nothing
// to test against.
constexpr FieldInfo row(std::string_view name, FieldMember member, std::string_view unit = {},
                        std::string_view dialog = {}, std::optional<FieldRange> range = {}) {
    return FieldInfo{name, unit, kindOf(member), member, range, dialog};
}

constexpr FieldInfo readBy(FieldModel model, FieldInfo field) {
    field.model = model;
    return field;
}
constexpr FieldInfo both(FieldInfo field) {
    return readBy(FieldModel::Both, field);
}
constexpr FieldInfo domenicoRobins(FieldInfo field) {
    return readBy(FieldModel::DomenicoRobins, field);
}
constexpr FieldInfo velmor(FieldInfo field) {
    return readBy(FieldModel::Velmor, field);
}
constexpr FieldInfo plot(FieldInfo field) {
    return readBy(FieldModel::Plot, field);
}
// An internal field is left out of the suggestions of closestFields, but both findField overloads
// still find it, so its exact name works in a setting.
constexpr FieldInfo internal(FieldInfo field) {
    field.internal = true;
    return field;
}

// The name as --set takes it and the member it names, spelled once.
#define WYSK_FIELD(name) #name, &ProjectState::name

// Units as the dialogs and the report label them (L length, T time, M
// mass). Concentrations carry the output unit that the transport type
// sets (M/L3 for heat, 1000 M/L3 for chemicals, 10^6 M/L3 for
// radionuclides) and are left unlabelled, as are pure numbers, flags and
// the view's logical units.
constexpr std::array kFields = {
    both(row(WYSK_FIELD(nx), "", kVelmorDialog, kNodeCount)),
    both(row(WYSK_FIELD(ny), "", kVelmorDialog, kNodeCount)),
    both(row(WYSK_FIELD(xMin), "L", kVelmorDialog)),
    both(row(WYSK_FIELD(xMax), "L", kVelmorDialog)),
    both(row(WYSK_FIELD(yMin), "L", kVelmorDialog)),
    both(row(WYSK_FIELD(yMax), "L", kVelmorDialog)),
    internal(row(WYSK_FIELD(gridDx), "L")),
    internal(row(WYSK_FIELD(gridDy), "L")),
    internal(row(WYSK_FIELD(cMin))),
    internal(row(WYSK_FIELD(cMax))),
    both(row(WYSK_FIELD(zValue), "L", kVelmorDialog)),
    // VELMOR takes its output time steps from it (simulationTime / timeStep).
    both(row(WYSK_FIELD(simulationTime), "T", kVelmorDialog, kAboveZero)),
    both(row(WYSK_FIELD(dispersivityX), "L", kDomenicoRobinsDialog, kAboveZero)),
    both(row(WYSK_FIELD(dispersivityY), "L", kDomenicoRobinsDialog, kAboveZero)),
    both(row(WYSK_FIELD(dispersivityZ), "L", kDomenicoRobinsDialog, kAboveZero)),
    row(WYSK_FIELD(solutionKind)),
    domenicoRobins(row(WYSK_FIELD(drC0), "", kDomenicoRobinsDialog)),
    domenicoRobins(row(WYSK_FIELD(drSourceWidth), "L", kDomenicoRobinsDialog)),
    domenicoRobins(row(WYSK_FIELD(drSourceHeight), "L", kDomenicoRobinsDialog)),
    domenicoRobins(row(WYSK_FIELD(drVelocity), "L/T", kDomenicoRobinsDialog, kAboveZero)),
    domenicoRobins(row(WYSK_FIELD(drDecay), "1/T", kDomenicoRobinsDialog)),
    domenicoRobins(row(WYSK_FIELD(drRetardation), "", kDomenicoRobinsDialog)),
    velmor(row(WYSK_FIELD(title), "", kVelmorDialog)),
    velmor(row(WYSK_FIELD(eigenvalueCount), "", kVelmorDialog)),
    velmor(row(WYSK_FIELD(beginStep))),
    velmor(row(WYSK_FIELD(endStep))),
    velmor(row(WYSK_FIELD(printIntervals))),
    velmor(row(WYSK_FIELD(continuousRelease), "", kVelmorDialog)),
    velmor(row(WYSK_FIELD(sourceVarying), "", kVelmorDialog)),
    velmor(row(WYSK_FIELD(intermittentOutput))),
    velmor(row(WYSK_FIELD(transportType), "", kVelmorDialog)),
    velmor(row(WYSK_FIELD(widthFinite), "", kVelmorDialog)),
    velmor(row(WYSK_FIELD(depthFinite), "", kVelmorDialog)),
    velmor(row(WYSK_FIELD(listSeries))),
    velmor(row(WYSK_FIELD(aquiferDepth), "L", kGeometryDialog)),
    velmor(row(WYSK_FIELD(aquiferWidth), "L", kGeometryDialog)),
    velmor(row(WYSK_FIELD(sourceXBegin), "L", kGeometryDialog)),
    velmor(row(WYSK_FIELD(sourceXEnd), "L", kGeometryDialog)),
    velmor(row(WYSK_FIELD(sourceYBegin), "L", kGeometryDialog)),
    velmor(row(WYSK_FIELD(sourceYEnd), "L", kGeometryDialog)),
    velmor(row(WYSK_FIELD(sourceZBegin), "L", kGeometryDialog)),
    velmor(row(WYSK_FIELD(sourceZEnd), "L", kGeometryDialog)),
    velmor(row(WYSK_FIELD(porosity), "", kPropertiesDialog, kPorosity)),
    // The solver divides by neither the conductivity nor the gradient: a
    // zero velocity only matters when no diffusion is left either, which is
    // a rule across fields that the solver checks (a zero dispersion
    // coefficient); a negative one lets the water flow towards -x.
    velmor(row(WYSK_FIELD(hydraulicConductivity), "L/T", kPropertiesDialog)),
    velmor(row(WYSK_FIELD(hydraulicGradient), "", kPropertiesDialog)),
    velmor(row(WYSK_FIELD(distributionCoefficient), "L3/M", kPropertiesDialog)),
    velmor(row(WYSK_FIELD(heatExchangeCoefficient), "L/T", kPropertiesDialog)),
    velmor(row(WYSK_FIELD(diffusionCoefficient), "L2/T", kPropertiesDialog)),
    velmor(row(WYSK_FIELD(decayConstant), "1/T", kPropertiesDialog)),
    velmor(row(WYSK_FIELD(bulkDensity), "M/L3", kPropertiesDialog)),
    velmor(row(WYSK_FIELD(waterDensity), "M/L3", kPropertiesDialog)),
    velmor(row(WYSK_FIELD(steadyTolerance), "", kVelmorDialog)),
    velmor(row(WYSK_FIELD(timeStep), "T", kVelmorDialog, kAboveZero)),
    velmor(row(WYSK_FIELD(releaseDuration), "T", kVelmorDialog)),
    velmor(row(WYSK_FIELD(releaseRate), "M/T or M", kMassReleaseDialog)),
    both(row(WYSK_FIELD(measuredCount), "", kPointCountDialog, kMeasuredCount)),
    both(row(WYSK_FIELD(measuredX), "L", kConcentrationInputDialog)),
    both(row(WYSK_FIELD(measuredY), "L", kConcentrationInputDialog)),
    both(row(WYSK_FIELD(measuredZ), "L", kConcentrationInputDialog)),
    plot(row(WYSK_FIELD(measuredC), "", kConcentrationInputDialog)),
    row(WYSK_FIELD(calculatedC)),
    row(WYSK_FIELD(meanError)),
    row(WYSK_FIELD(meanAbsError)),
    row(WYSK_FIELD(rmsError)),
    plot(row(WYSK_FIELD(displayMode))),
    plot(row(WYSK_FIELD(contourCount), "", kLineOptionsDialog, kContourCount)),
    plot(row(WYSK_FIELD(contourValues), "", kLineOptionsDialog)),
    plot(row(WYSK_FIELD(contourStep))),
    plot(row(WYSK_FIELD(contourFirst))),
    plot(row(WYSK_FIELD(contourLast))),
    plot(row(WYSK_FIELD(significantDigits), "", kLineOptionsDialog)),
    plot(row(WYSK_FIELD(curveGradient), "", kLineOptionsDialog)),
    plot(row(WYSK_FIELD(labelDistance), "", kLineOptionsDialog)),
    plot(row(WYSK_FIELD(contourFrequency), "", kLineOptionsDialog, kContourFrequency)),
    plot(row(WYSK_FIELD(scaleMode), "", kScaleDialog)),
    plot(row(WYSK_FIELD(yZoomFactor), "", kScaleDialog)),
    plot(row(WYSK_FIELD(viewXMin), "L")),
    plot(row(WYSK_FIELD(viewXMax), "L")),
    plot(row(WYSK_FIELD(viewYMin), "L")),
    plot(row(WYSK_FIELD(viewYMax), "L")),
    internal(row(WYSK_FIELD(xScale))),
    internal(row(WYSK_FIELD(yScale))),
    plot(row(WYSK_FIELD(bitmapXMin), "L", kBitmapSizeDialog)),
    plot(row(WYSK_FIELD(bitmapXMax), "L", kBitmapSizeDialog)),
    plot(row(WYSK_FIELD(bitmapYMin), "L", kBitmapSizeDialog)),
    plot(row(WYSK_FIELD(bitmapYMax), "L", kBitmapSizeDialog)),
    plot(row(WYSK_FIELD(metafileXMin), "L", kMetafileSizeDialog)),
    plot(row(WYSK_FIELD(metafileXMax), "L", kMetafileSizeDialog)),
    plot(row(WYSK_FIELD(metafileYMin), "L", kMetafileSizeDialog)),
    plot(row(WYSK_FIELD(metafileYMax), "L", kMetafileSizeDialog)),
    row(WYSK_FIELD(bitmapFileName)),
    row(WYSK_FIELD(dxfFileName)),
    internal(row(WYSK_FIELD(spareName))),
    internal(row(WYSK_FIELD(readoutEnabled))),
    plot(row(WYSK_FIELD(labelScale))),
    internal(row(WYSK_FIELD(labelWork))),
    internal(row(WYSK_FIELD(labelWork2))),
    internal(row(WYSK_FIELD(labelWork3))),
    internal(row(WYSK_FIELD(labelWork4))),
    internal(row(WYSK_FIELD(labelWork5))),
    internal(row(WYSK_FIELD(labelWork6))),
    internal(row(WYSK_FIELD(labelWork7))),
    internal(row(WYSK_FIELD(labelWork8))),
    internal(row(WYSK_FIELD(labelWork9))),
    internal(row(WYSK_FIELD(labelWork10))),
    internal(row(WYSK_FIELD(labelWork11))),
    internal(row(WYSK_FIELD(contourWork1))),
    internal(row(WYSK_FIELD(contourFontHeight))),
    internal(row(WYSK_FIELD(spareCount))),
    internal(row(WYSK_FIELD(spareReal2))),
    internal(row(WYSK_FIELD(spareReal3))),
    internal(row(WYSK_FIELD(spareReal4))),
    internal(row(WYSK_FIELD(spareReal5))),
    internal(row(WYSK_FIELD(spareReal6))),
    internal(row(WYSK_FIELD(spareReal7))),
    internal(row(WYSK_FIELD(spareReal8))),
    internal(row(WYSK_FIELD(spareReal9))),
    internal(row(WYSK_FIELD(spareReal10))),
    internal(row(WYSK_FIELD(spareReal11))),
    internal(row(WYSK_FIELD(hasSolution))),
    internal(row(WYSK_FIELD(hasResults))),
    internal(row(WYSK_FIELD(hasComparison))),
    internal(row(WYSK_FIELD(modified))),
    internal(row(WYSK_FIELD(fileOpened))),
    internal(row(WYSK_FIELD(untitled))),
    internal(row(WYSK_FIELD(headerWord))),
    row(WYSK_FIELD(reportFileName), "", kReportDialog),
    row(WYSK_FIELD(gridFileName), "", kReportDialog),
};

#undef WYSK_FIELD

// The names in these two lists have no row in the table. applyFieldSetting looks here only after
// findField has failed, to give a reason instead of suggestions; a name added to kFields would be
// found there first and become settable.
constexpr std::array<std::string_view, 3> kComputedFields = {"gridX", "gridY", "gridC"};
constexpr std::array<std::string_view, 4> kInstallationFields = {"startDirectory", "solverPath",
                                                                 "deckPath", "concentrationPath"};

// A bound or a refused value as the user typed it: integers without a
// point, reals in their shortest form ("0.1", not the float's 0.100000001).
std::string valueText(double value, FieldKind kind) {
    // The range is tested before the cast, as converting a double outside the range of int is
    // undefined; such a value, or one that is not a number, is shown as a real instead.
    if (kind == FieldKind::Int && value >= std::numeric_limits<int>::min() &&
        value <= std::numeric_limits<int>::max()) {
        return std::to_string(static_cast<int>(value));
    }
    return shortestText(static_cast<float>(value));
}

// The items are views into the text, so the text must outlive them. Empty pieces are kept: "1,,2"
// gives three items and an empty text gives one empty item, so the number of items is the number
// of commas plus one.
std::vector<std::string_view> splitList(std::string_view text) {
    std::vector<std::string_view> items;
    for (;;) {
        const auto comma = text.find(',');
        items.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            return items;
        }
        text.remove_prefix(comma + 1);
    }
}

// How many entries a list of reals takes: the contour levels in use, or
// one per measured well.
std::size_t listLength(const ProjectState& s, RealListMember member) {
    const bool contour = member == &ProjectState::contourValues;
    // Clamped before the conversion, because a count of -1 would turn into the largest
    // std::size_t. A list whose length follows another count needs its own case here, or it is
    // taken to have one entry per measured well.
    return static_cast<std::size_t>(std::max(contour ? s.contourCount : s.measuredCount, 0));
}

template <typename Values> std::string joined(const Values& values, std::size_t count) {
    std::string text;
    // Stops at whichever is shorter, the count in use or the stored values, so spare entries stay
    // hidden and a count beyond the storage reads nothing past its end.
    for (std::size_t k = 0; k < count && k < values.size(); ++k) {
        text += (k == 0 ? "" : ",");
        if constexpr (std::is_same_v<typename Values::value_type, float>) {
            text += valueText(values[k], FieldKind::Real);
        } else {
            text += std::to_string(values[k]);
        }
    }
    return text;
}

std::string lowered(std::string_view text) {
    std::string low(text);
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the unsigned char parameter.
    std::transform(low.begin(), low.end(), low.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return low;
}

// The Levenshtein distance: insertions, deletions and substitutions.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // Only one row of the distance table is kept. Before the pass for i, row[j] is the distance
    // from the first i - 1 letters of a to the first j of b, and the pass overwrites it from left
    // to right. For an empty a that is j insertions.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // above comes from the previous pass, row[j - 1] already from this one, and diagonal
            // is the previous pass's value one place to the left, saved before it was overwritten.
            // The comparison adds 1 for differing letters: the last step from "nx" to "ny" is
            // min(2, 2, 0 + 1) = 1.
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The Domenico-Robins velocity is a field of its own; VELMOR works the
// seepage velocity out of the conductivity, the gradient and the porosity.
std::string unknownFieldMessage(std::string_view name) {
    // NX, for example, differs from a table name only in case and ends as "unknown field NX; did
    // you mean nx or ny?".
    std::string message = "unknown field " + std::string(name);
    const std::vector<std::string_view> closest = closestFields(name);
    if (closest.empty()) {
        return message + "; wysk --fields lists the fields";
    }
    message += "; did you mean ";
    for (std::size_t k = 0; k < closest.size(); ++k) {
        message += (k == 0 ? "" : k + 1 == closest.size() ? " or " : ", ");
        message += closest[k];
    }
    message += "?";
    // Typing velocity leads here: drVelocity contains it and is its only match, so the user of the
    // other model also learns which fields to set instead.
    if (std::find(closest.begin(), closest.end(), "drVelocity") != closest.end()) {
        message += " (drVelocity is the Domenico-Robins velocity; VELMOR takes K, i and n "
                   "instead: hydraulicConductivity, hydraulicGradient, porosity)";
    }
    return message;
}

// The visitor for one setting: std::visit picks the overload for the type of the row's member
// pointer. The overloads that can fail do all their parsing and checking before the first write,
// so a refused setting leaves the state as it was. It holds references and a view, so it must not
// outlive the call that made it.
class Setter {
public:
    Setter(ProjectState& s, const FieldInfo& field, std::string_view value)
        : s_(s), field_(field), value_(value) {}

    Status operator()(IntMember member) {
        const auto v = parseStrictInt(value_);
        if (!v) {
            return bad("an integer");
        }
        // The test runs on the parsed value before anything is stored, because a size outside its
        // range would go straight into the resizing below.
        if (Status allowed = checkFieldValue(field_, *v); !allowed) {
            return allowed;
        }
        // The count is not stored here; changeMeasuredCount gets the state and the new number.
        // Later settings of measuredX and the other measured lists are held against this count, so
        // measuredCount=3 belongs before measuredX=1,2,3.
        if (member == &ProjectState::measuredCount) {
            changeMeasuredCount(s_, *v);
            return Status();
        }
        s_.*member = *v;
        // The resize calls take no arguments and can learn the new size only from the state, so
        // the store above has to come first.
        if (member == &ProjectState::nx || member == &ProjectState::ny) {
            s_.resizeGrid();
        } else if (member == &ProjectState::contourCount) {
            s_.resizeContourValues();
        }
        return Status();
    }

    Status operator()(RealMember member) {
        const auto v = parseStrictFloat(value_);
        if (!v) {
            return bad("a number");
        }
        if (Status allowed = checkFieldValue(field_, *v); !allowed) {
            return allowed;
        }
        s_.*member = *v;
        return Status();
    }

    // The value is taken as typed, with no trimming and no check; "title=" leaves the title empty.
    Status operator()(TextMember member) {
        s_.*member = std::string(value_);
        return Status();
    }

    Status operator()(RealListMember member) {
        std::vector<float>& target = s_.*member;
        const bool contour = member == &ProjectState::contourValues;
        const std::size_t expected = listLength(s_, member);
        const auto items = splitList(value_);
        // A list is given whole: fewer or more items than the count in use are refused, and the
        // message names the count field it depends on. With contourCount at 3, contourValues=1,2
        // is refused for having 2 values.
        if (items.size() != expected) {
            return Status::failure(name() + " needs " + std::to_string(expected) + " values (" +
                                   (contour ? "contourCount" : "measuredCount") + "), not " +
                                   std::to_string(items.size()));
        }
        // Parsed into a scratch list so that a bad item halfway, as in 1,x,3, does not leave the
        // first ones already written.
        std::vector<float> values;
        for (const std::string_view item : items) {
            const auto v = parseStrictFloat(item);
            if (!v) {
                return Status::failure(name() + ": \"" + std::string(item) + "\" is not a number");
            }
            values.push_back(*v);
        }
        // The copy fills the front of the existing vector and does not resize it; entries beyond
        // the count keep their old values.
        std::copy(values.begin(), values.end(), target.begin());
        return Status();
    }

    Status operator()(IntListMember member) {
        const auto items = splitList(value_);
        auto& target = s_.*member;
        if (items.size() != target.size()) {
            return Status::failure(name() + " needs " + std::to_string(target.size()) +
                                   " integers, not " + std::to_string(items.size()));
        }
        // The length has to match the member's, as the assignment below copies the array whole,
        // and the size test above keeps k inside it. Unlike a real list, this one has no count in
        // use: all entries are needed.
        std::array<int, 11> values{};
        for (std::size_t k = 0; k < items.size(); ++k) {
            const auto v = parseStrictInt(items[k]);
            if (!v) {
                return Status::failure(name() + ": \"" + std::string(items[k]) +
                                       "\" is not an integer");
            }
            values[k] = *v;
        }
        target = values;
        return Status();
    }

private:
    std::string name() const { return std::string(field_.name); }

    Status bad(const char* kind) const {
        return Status::failure(name() + " must be " + kind + ", not \"" + std::string(value_) +
                               "\"");
    }

    ProjectState& s_;
    const FieldInfo& field_;
    std::string_view value_;
};

} // namespace

bool FieldRange::contains(double value) const {
    // A NaN fails every comparison here, so a field with a range refuses it. At an open end the
    // bound itself lies outside, as 0 does for a porosity.
    const bool aboveMin = minOpen ? value > min : value >= min;
    const bool belowMax = maxOpen ? value < max : value <= max;
    return aboveMin && belowMax;
}

std::string FieldRange::text() const {
    const std::string low = valueText(min, FieldKind::Real);
    // There are three forms: "at least 1" or "above 0" without an upper end, "0..20" when both
    // ends are closed, and brackets such as "(0, 1]" when one is open, which the dots could not
    // show.
    if (max == kUnbounded) {
        return (minOpen ? "above " : "at least ") + low;
    }
    const std::string high = valueText(max, FieldKind::Real);
    if (!minOpen && !maxOpen) {
        return low + ".." + high;
    }
    return (minOpen ? "(" : "[") + low + ", " + high + (maxOpen ? ")" : "]");
}

std::span<const FieldInfo> allFields() {
    return kFields;
}

const FieldInfo* findField(std::string_view name) {
    const auto field = std::find_if(kFields.begin(), kFields.end(),
                                    [name](const FieldInfo& f) { return f.name == name; });
    return field == kFields.end() ? nullptr : &*field;
}

std::string_view modelMark(FieldModel model) {
    switch (model) {
    case FieldModel::DomenicoRobins:
        return "Domenico-Robins";
    case FieldModel::Velmor:
        return "VELMOR";
    case FieldModel::Both:
        return "both";
    case FieldModel::Plot:
        return "plot";
    case FieldModel::None:
        break;
    }
    return "-";
}

std::vector<std::string_view> closestFields(std::string_view name) {
    constexpr std::size_t kMostSuggestions = 5;
    const std::string typed = lowered(name);
    // A name of one or two letters is contained in too many to say anything.
    const bool partOf = typed.size() >= 3;
    // Up to 8 letters two edits are allowed, from 9 on a third of the length, rounded down: 9
    // letters allow 3 and 12 allow 4.
    const std::size_t tolerance = std::max<std::size_t>(2, typed.size() / 3);
    std::vector<std::string_view> containing;
    std::vector<std::pair<std::size_t, std::string_view>> near;
    for (const FieldInfo& field : kFields) {
        if (field.internal) {
            continue;
        }
        const std::string candidate = lowered(field.name);
        if (partOf && candidate.find(typed) != std::string::npos) {
            // The table's own name is stored and not the lowered copy, which ends with this pass
            // of the loop while the returned views must outlive the function.
            containing.push_back(field.name);
        } else if (const std::size_t d = editDistance(typed, candidate); d <= tolerance) {
            near.emplace_back(d, field.name);
        }
    }
    // Names that start with the typed text come before those that only contain it.
    std::stable_partition(containing.begin(), containing.end(),
                          [&typed](std::string_view f) { return lowered(f).starts_with(typed); });
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string_view> closest = containing;
    for (const auto& [distance, field] : near) {
        closest.push_back(field);
    }
    // The cut comes after both groups are joined, so names found by edit distance are the first to
    // go. Typing contour matches six public names, and the sixth, contourFrequency, is dropped.
    if (closest.size() > kMostSuggestions) {
        closest.resize(kMostSuggestions);
    }
    return closest;
}

// Looks a row up by the member itself, for callers that have the pointer instead of the name. Two
// variants are equal only if they hold the same type and the same pointer; null means that no row
// names the member.
const FieldInfo* findField(FieldMember m) {
    const auto field = std::find_if(kFields.begin(), kFields.end(),
                                    [&m](const FieldInfo& f) { return f.member == m; });
    return field == kFields.end() ? nullptr : &*field;
}

Status checkFieldValue(const FieldInfo& field, double value, std::string_view shownName) {
    if (!field.range || field.range->contains(value)) {
        return Status();
    }
    const std::string range = field.range->text();
    // "above 0" and "at least 1" read as they stand; an interval needs "lie in".
    const bool interval = field.range->max != kUnbounded;
    const std::string_view name = shownName.empty() ? field.name : shownName;
    // A porosity of 1.5 gives "porosity must lie in (0, 1], not 1.5", and a timeStep of 0 gives
    // "timeStep must be above 0, not 0".
    return Status::failure(std::string(name) + (interval ? " must lie in " : " must be ") + range +
                           ", not " + valueText(value, field.kind));
}

Status applyFieldSetting(ProjectState& state, const std::string& setting) {
    // Split at the first equals sign, so that a title may itself contain one: title=a=b stores
    // a=b.
    const auto equals = setting.find('=');
    if (equals == std::string::npos || equals == 0) {
        return Status::failure("--set needs FIELD=VALUE, not \"" + setting + "\"");
    }
    // The view is made before substr is called: substr on the string itself would return
    // temporaries, and name and value would refer to text already gone.
    const std::string_view name = std::string_view(setting).substr(0, equals);
    const std::string_view value = std::string_view(setting).substr(equals + 1);
    if (const FieldInfo* field = findField(name)) {
        return std::visit(Setter(state, *field, value), field->member);
    }
    if (std::find(kComputedFields.begin(), kComputedFields.end(), name) != kComputedFields.end()) {
        return Status::failure(std::string(name) + " cannot be set: a model run computes it");
    }
    if (std::find(kInstallationFields.begin(), kInstallationFields.end(), name) !=
        kInstallationFields.end()) {
        return Status::failure(
            std::string(name) +
            " cannot be set: the solver always runs beside wysk in the start-up directory");
    }
    return Status::failure(unknownFieldMessage(name));
}

// Gives lists in the comma form that splitList takes apart. A real list is cut to the entries in
// use by listLength, so it is empty text when the count is 0, while an integer list is written
// whole.
std::string fieldValueText(const ProjectState& state, const FieldInfo& field) {
    struct Text {
        const ProjectState& s;
        std::string operator()(IntMember m) const { return std::to_string(s.*m); }
        std::string operator()(RealMember m) const { return valueText(s.*m, FieldKind::Real); }
        std::string operator()(TextMember m) const { return s.*m; }
        std::string operator()(RealListMember m) const { return joined(s.*m, listLength(s, m)); }
        std::string operator()(IntListMember m) const { return joined(s.*m, (s.*m).size()); }
    };
    // The visit needs an overload for each alternative, so a new type of member stops the build
    // here and at the Setter visit until both handle it.
    return std::visit(Text{state}, field.member);
}

} // namespace wysk
