/*
 * Applies one FIELD=VALUE text to a ProjectState. applyFieldSetting splits the text, looks the
 * name up in a table of member pointers, and lets the pointer's type select the Setter overload
 * that parses and stores the value. A value that cannot be parsed or does not fit is turned into a
 * message before anything is stored, so the state stays as it was. Lists are measured against
 * counts already in the state, so a count has to be set before the list that depends on it.
 */
#include "frontend/app/batch_fields.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <variant>
#include <vector>

#include "frontend/model/measured.h"
#include "frontend/model/project_state.h"
#include "frontend/model/strict_number.h"

namespace wysk {

namespace {

using IntField = int ProjectState::*;
using RealField = float ProjectState::*;
using TextField = std::string ProjectState::*;
using ListField = std::vector<float> ProjectState::*;
using WorkField = std::array<int, 11> ProjectState::*;

struct Field {
    std::string_view name;
    // The alternative held here decides how the value text is parsed, because std::visit picks the
    // Setter overload from it. A further kind of member needs an alias, an alternative here and an
    // overload there.
    std::variant<IntField, RealField, TextField, ListField, WorkField> member;
};

// Turns the member's own identifier into the field name, so the two cannot drift apart. Renaming a
// member of ProjectState therefore also renames the field that users type after --set.
#define WYSK_FIELD(name)                                                                           \
    Field {                                                                                        \
#name, &ProjectState::name                                                                 \
    }

// The array's length and each entry's variant alternative are deduced, so adding a field takes one
// line. A member whose type is none of the five aliases does not compile. Fields that need more
// than a plain store are singled out inside Setter.
const std::array kFields = {
    WYSK_FIELD(nx),
    WYSK_FIELD(ny),
    WYSK_FIELD(xMin),
    WYSK_FIELD(xMax),
    WYSK_FIELD(yMin),
    WYSK_FIELD(yMax),
    WYSK_FIELD(gridDx),
    WYSK_FIELD(gridDy),
    WYSK_FIELD(cMin),
    WYSK_FIELD(cMax),
    WYSK_FIELD(zValue),
    WYSK_FIELD(simulationTime),
    WYSK_FIELD(dispersivityX),
    WYSK_FIELD(dispersivityY),
    WYSK_FIELD(dispersivityZ),
    WYSK_FIELD(solutionKind),
    WYSK_FIELD(drC0),
    WYSK_FIELD(drSourceWidth),
    WYSK_FIELD(drSourceHeight),
    WYSK_FIELD(drVelocity),
    WYSK_FIELD(drDecay),
    WYSK_FIELD(drRetardation),
    WYSK_FIELD(title),
    WYSK_FIELD(eigenvalueCount),
    WYSK_FIELD(beginStep),
    WYSK_FIELD(endStep),
    WYSK_FIELD(printIntervals),
    WYSK_FIELD(continuousRelease),
    WYSK_FIELD(sourceVarying),
    WYSK_FIELD(intermittentOutput),
    WYSK_FIELD(transportType),
    WYSK_FIELD(widthFinite),
    WYSK_FIELD(depthFinite),
    WYSK_FIELD(listSeries),
    WYSK_FIELD(aquiferDepth),
    WYSK_FIELD(aquiferWidth),
    WYSK_FIELD(sourceXBegin),
    WYSK_FIELD(sourceXEnd),
    WYSK_FIELD(sourceYBegin),
    WYSK_FIELD(sourceYEnd),
    WYSK_FIELD(sourceZBegin),
    WYSK_FIELD(sourceZEnd),
    WYSK_FIELD(porosity),
    WYSK_FIELD(hydraulicConductivity),
    WYSK_FIELD(hydraulicGradient),
    WYSK_FIELD(distributionCoefficient),
    WYSK_FIELD(heatExchangeCoefficient),
    WYSK_FIELD(diffusionCoefficient),
    WYSK_FIELD(decayConstant),
    WYSK_FIELD(bulkDensity),
    WYSK_FIELD(waterDensity),
    WYSK_FIELD(steadyTolerance),
    WYSK_FIELD(timeStep),
    WYSK_FIELD(releaseDuration),
    WYSK_FIELD(releaseRate),
    WYSK_FIELD(measuredCount),
    WYSK_FIELD(measuredX),
    WYSK_FIELD(measuredY),
    WYSK_FIELD(measuredZ),
    WYSK_FIELD(measuredC),
    WYSK_FIELD(calculatedC),
    WYSK_FIELD(meanError),
    WYSK_FIELD(meanAbsError),
    WYSK_FIELD(rmsError),
    WYSK_FIELD(displayMode),
    WYSK_FIELD(contourCount),
    WYSK_FIELD(contourValues),
    WYSK_FIELD(contourStep),
    WYSK_FIELD(contourFirst),
    WYSK_FIELD(contourLast),
    WYSK_FIELD(significantDigits),
    WYSK_FIELD(curveGradient),
    WYSK_FIELD(labelDistance),
    WYSK_FIELD(contourFrequency),
    WYSK_FIELD(scaleMode),
    WYSK_FIELD(yZoomFactor),
    WYSK_FIELD(viewXMin),
    WYSK_FIELD(viewXMax),
    WYSK_FIELD(viewYMin),
    WYSK_FIELD(viewYMax),
    WYSK_FIELD(xScale),
    WYSK_FIELD(yScale),
    WYSK_FIELD(bitmapXMin),
    WYSK_FIELD(bitmapXMax),
    WYSK_FIELD(bitmapYMin),
    WYSK_FIELD(bitmapYMax),
    WYSK_FIELD(metafileXMin),
    WYSK_FIELD(metafileXMax),
    WYSK_FIELD(metafileYMin),
    WYSK_FIELD(metafileYMax),
    WYSK_FIELD(bitmapFileName),
    WYSK_FIELD(dxfFileName),
    WYSK_FIELD(spareName),
    WYSK_FIELD(readoutEnabled),
    WYSK_FIELD(labelScale),
    WYSK_FIELD(labelWork),
    WYSK_FIELD(labelWork2),
    WYSK_FIELD(labelWork3),
    WYSK_FIELD(labelWork4),
    WYSK_FIELD(labelWork5),
    WYSK_FIELD(labelWork6),
    WYSK_FIELD(labelWork7),
    WYSK_FIELD(labelWork8),
    WYSK_FIELD(labelWork9),
    WYSK_FIELD(labelWork10),
    WYSK_FIELD(labelWork11),
    WYSK_FIELD(contourWork1),
    WYSK_FIELD(contourFontHeight),
    WYSK_FIELD(spareCount),
    WYSK_FIELD(spareReal1),
    WYSK_FIELD(spareReal2),
    WYSK_FIELD(spareReal3),
    WYSK_FIELD(spareReal4),
    WYSK_FIELD(spareReal5),
    WYSK_FIELD(spareReal6),
    WYSK_FIELD(spareReal7),
    WYSK_FIELD(spareReal8),
    WYSK_FIELD(spareReal9),
    WYSK_FIELD(spareReal10),
    WYSK_FIELD(spareReal11),
    WYSK_FIELD(hasSolution),
    WYSK_FIELD(hasResults),
    WYSK_FIELD(hasComparison),
    WYSK_FIELD(modified),
    WYSK_FIELD(fileOpened),
    WYSK_FIELD(untitled),
    WYSK_FIELD(headerWord),
    WYSK_FIELD(reportFileName),
    WYSK_FIELD(gridFileName),
};

#undef WYSK_FIELD

// These names are absent from kFields. They are listed only so that the refusal can give the
// reason instead of calling the field unknown.
constexpr std::array<std::string_view, 3> kComputedFields = {"gridX", "gridY", "gridC"};
constexpr std::array<std::string_view, 4> kInstallationFields = {"startDirectory", "solverPath",
                                                                 "deckPath", "concentrationPath"};

// The grid sizes the parameter dialogs accept.
constexpr int kMinNodes = 10;
// Both bounds are inclusive. The message in Setter spells out 10..100 as text, so it has to change
// together with these constants.
constexpr int kMaxNodes = 100;

// Cuts at every comma and keeps empty pieces: "75,,225" gives three items, the middle one empty,
// and an empty text gives one empty item, so the result is never empty. The items are views into
// the caller's text and are valid only as long as it is.
std::vector<std::string_view> splitList(std::string_view text) {
    std::vector<std::string_view> items;
    for (;;) {
        const auto comma = text.find(',');
        // Without a further comma the length is npos, which substr cuts to the rest of the text,
        // so the last item needs no separate case.
        items.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            return items;
        }
        text.remove_prefix(comma + 1);
    }
}

// Visitor for Field::member with one overload per alternative. Each returns an empty string once
// the value is stored, otherwise a message, and each parses completely before it writes to the
// state.
class Setter {
public:
    Setter(ProjectState& s, std::string_view name, std::string_view value)
        : s_(s), name_(name), value_(value) {}

    std::string operator()(IntField member) {
        const auto v = parseStrictInt(value_);
        if (!v) {
            return bad("an integer");
        }
        // Tested before the store, so a refused size leaves both the count and the grid untouched:
        // 9 and 101 are refused, 10 and 100 pass.
        if ((name_ == "nx" || name_ == "ny") && (*v < kMinNodes || *v > kMaxNodes)) {
            return std::string(name_) + " must lie in 10..100, not " + std::string(value_);
        }
        // Handed over before the plain store below, so the state still holds the old count when
        // changeMeasuredCount is called with the new one.
        if (member == &ProjectState::measuredCount) {
            changeMeasuredCount(s_, *v);
            return {};
        }
        s_.*member = *v;
        // The resize calls take no argument and work on the state, so the new count has to be
        // stored first.
        if (member == &ProjectState::nx || member == &ProjectState::ny) {
            s_.resizeGrid();
        } else if (member == &ProjectState::contourCount) {
            s_.resizeContourValues();
        }
        return {};
    }

    std::string operator()(RealField member) {
        const auto v = parseStrictFloat(value_);
        if (!v) {
            return bad("a number");
        }
        s_.*member = *v;
        return {};
    }

    // Text is stored exactly as given, with no trimming or unquoting; commas and further equals
    // signs belong to it, and an empty value clears the field.
    std::string operator()(TextField member) {
        s_.*member = std::string(value_);
        return {};
    }

    std::string operator()(ListField member) {
        std::vector<float>& target = s_.*member;
        const bool contour = member == &ProjectState::contourValues;
        // contourValues is measured against contourCount, and every other list against
        // measuredCount. A negative count is raised to 0 before the cast, which would otherwise
        // turn it into a huge unsigned number.
        const std::size_t expected =
            static_cast<std::size_t>(std::max(contour ? s_.contourCount : s_.measuredCount, 0));
        const auto items = splitList(value_);
        if (items.size() != expected) {
            return std::string(name_) + " needs " + std::to_string(expected) + " values (" +
                   (contour ? "contourCount" : "measuredCount") + "), not " +
                   std::to_string(items.size());
        }
        // Collected apart from the target, so that a bad item late in the list, such as the third
        // of "75,150,x", does not leave the first two already written.
        std::vector<float> values;
        for (const std::string_view item : items) {
            const auto v = parseStrictFloat(item);
            if (!v) {
                return std::string(name_) + ": \"" + std::string(item) + "\" is not a number";
            }
            values.push_back(*v);
        }
        // Overwrites elements in place and does not grow the list, so the target must already hold
        // at least the expected number of values. The resizing done when a count is set is what
        // provides them.
        std::copy(values.begin(), values.end(), target.begin());
        return {};
    }

    std::string operator()(WorkField member) {
        const auto items = splitList(value_);
        auto& target = s_.*member;
        // The length is fixed by the array type, so exactly 11 integers are needed, whatever the
        // counts in the state are.
        if (items.size() != target.size()) {
            return std::string(name_) + " needs " + std::to_string(target.size()) +
                   " integers, not " + std::to_string(items.size());
        }
        std::array<int, 11> values{};
        for (std::size_t k = 0; k < items.size(); ++k) {
            const auto v = parseStrictInt(items[k]);
            if (!v) {
                return std::string(name_) + ": \"" + std::string(items[k]) + "\" is not an integer";
            }
            values[k] = *v;
        }
        target = values;
        return {};
    }

private:
    std::string bad(const char* kind) const {
        return std::string(name_) + " must be " + kind + ", not \"" + std::string(value_) + "\"";
    }

    // A reference and two views, nothing owned: the state and the setting text must outlive the
    // Setter, which lives only for one visit.
    ProjectState& s_;
    std::string_view name_;
    std::string_view value_;
};

} // namespace

std::string applyFieldSetting(ProjectState& state, const std::string& setting) {
    const auto equals = setting.find('=');
    // Only the first equals sign separates, so "title=a=b" sets the title to "a=b". An empty name
    // is refused here, while an empty value, as in "title=", passes on to the field's own parser.
    if (equals == std::string::npos || equals == 0) {
        return "--set needs FIELD=VALUE, not \"" + setting + "\"";
    }
    const std::string_view name = std::string_view(setting).substr(0, equals);
    const std::string_view value = std::string_view(setting).substr(equals + 1);
    // The name must match exactly, including upper and lower case and any blanks.
    const auto field = std::find_if(kFields.begin(), kFields.end(),
                                    [name](const Field& f) { return f.name == name; });
    if (field != kFields.end()) {
        return std::visit(Setter(state, name, value), field->member);
    }
    // Reached only when the table has no such field; the two lists below choose the wording of the
    // refusal and never let a value through.
    if (std::find(kComputedFields.begin(), kComputedFields.end(), name) != kComputedFields.end()) {
        return std::string(name) + " cannot be set: a model run computes it";
    }
    if (std::find(kInstallationFields.begin(), kInstallationFields.end(), name) !=
        kInstallationFields.end()) {
        return std::string(name) +
               " cannot be set: the solver always runs beside wysk in the start-up directory";
    }
    return "unknown field " + std::string(name);
}

} // namespace wysk
