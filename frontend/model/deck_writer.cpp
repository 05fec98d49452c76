#include "frontend/model/deck_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <utility>

#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"

namespace wysk {

namespace {

// The largest begin step: the solver's rate array and its listing are laid
// out for about a hundred output steps.
constexpr int kMaxBeginStep = 100;

// value as "%10.4E" ("%10.3E" when negative) with a two-digit exponent, the
// form the solver's D10.3 fields read: 6.4e-5 is "6.4000E-05". Every finite
// float's exponent has two digits, so the text always fills 10 columns.
std::string exponentForm(float value) {
    char digits[32];
    const int precision = value < 0.0f ? 3 : 4;
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                   std::chars_format::scientific, precision)
                         .ptr;
    std::string text(digits, end);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

// A parameter of the aquifer and transport lines in its fixed form, unless
// that form neither reads back as the same float nor keeps the four
// significant digits a project file keeps: a distribution coefficient of
// 6.4e-5 would reach the solver as 0.00006 and a decay constant below 5e-6
// as 0. Such a value is written in the exponent form instead, and so is a
// value too wide for the fixed form's 10 columns: the heat flow of a heat
// pump, 2.592e6 kcal/d, would take 12.
std::string transportText(const char* fixedFormat, float value) {
    const std::string fixed = formatC(fixedFormat, static_cast<double>(value));
    if (fixed.size() > 10) {
        return exponentForm(value);
    }
    const double readBack = parseDouble(fixed);
    if (static_cast<float>(readBack) == value ||
        formatE(readBack, 12, 3) == formatE(static_cast<double>(value), 12, 3)) {
        return fixed;
    }
    return exponentForm(value);
}

// Collects the deck text and remembers the first field that would not be
// read back as written.
class DeckBuilder {
public:
    void integerField(const char* name, int value) { field(name, formatC("%5d", value), 5); }

    void realField(const std::string& name, const char* format, float value) {
        if (finite(name, value)) {
            field(name, formatC(format, static_cast<double>(value)), 10);
        }
    }

    // A transport parameter keeps its fixed form unless that loses the
    // value's digits; see transportText.
    void transportField(const std::string& name, const char* fixedFormat, float value) {
        if (finite(name, value)) {
            field(name, transportText(fixedFormat, value), 10);
        }
    }

    void endLine() { text_ += '\n'; }
    void append(const std::string& text) { text_ += text; }
    void refuse(const std::string& why) {
        if (error_.empty()) {
            error_ = why;
        }
    }

    Result<std::string> result() && {
        if (!error_.empty()) {
            return Result<std::string>::failure("The solver deck cannot be written: " + error_);
        }
        return std::move(text_);
    }

private:
    bool finite(const std::string& name, float value) {
        if (!std::isfinite(value)) {
            refuse(name + " is not a finite number");
            return false;
        }
        return true;
    }

    void field(const std::string& name, const std::string& text, std::size_t columns) {
        if (text.size() > columns) {
            refuse(name + " = " + trimmed(text) + " does not fit the " + std::to_string(columns) +
                   " columns of its deck field");
        }
        text_ += text;
    }

    static std::string trimmed(const std::string& text) {
        return text.substr(std::min(text.find_first_not_of(' '), text.size()));
    }

    std::string text_;
    std::string error_;
};

// Node coordinates first + k * d, k = 0..count-1, with the spacing d held as
// a float, eight fields of F10.2 to a line.
void nodeList(DeckBuilder& deck, const char* axis, const char* window, int count, float first,
              float last) {
    const float d = (last - first) / static_cast<float>(count - 1);
    for (int k = 0; k < count; ++k) {
        const float value = first + static_cast<float>(k) * d;
        deck.realField(std::string(axis) + " coordinate of grid node " + std::to_string(k + 1) +
                           " (from " + window + ")",
                       "%10.2f", value);
        if (k % 8 == 7 || k == count - 1) {
            deck.endLine();
        }
    }
}

} // namespace

Result<TimeSteps> computeTimeSteps(float simulationTime, float timeStep) {
    if (!(timeStep > 0.0f)) {
        return Result<TimeSteps>::failure("timeStep must be greater than 0");
    }
    TimeSteps steps;
    const float ratio = simulationTime / timeStep;
    if (ratio >= static_cast<float>(kMaxBeginStep + 1)) {
        steps.beginStep = kMaxBeginStep;
    } else if (ratio > -1.0e5f) {
        steps.beginStep = static_cast<int>(ratio);
    } else {
        return Result<TimeSteps>::failure(
            "simulationTime / timeStep gives no usable begin time step");
    }
    steps.endStep = steps.beginStep + 1;
    steps.timeStep = static_cast<float>(static_cast<double>(simulationTime) * 0.01);
    return steps;
}

Result<std::string> formatDeck(const ProjectState& s, SolverRunKind kind, const TimeSteps& steps) {
    DeckBuilder deck;
    deck.append(formatC("%5d\n", static_cast<int>(kind)));
    // A line break inside the title would end the title record early and
    // shift every record after it.
    if (s.title.find_first_of("\r\n") != std::string::npos) {
        deck.refuse("title contains a line break");
    }
    deck.append(formatC("%80s\n", s.title.c_str()));

    deck.integerField("nx", s.nx);
    deck.integerField("ny", s.ny);
    deck.integerField("the z node count", 1);
    deck.integerField("eigenvalueCount", s.eigenvalueCount);
    deck.integerField("beginStep", steps.beginStep);
    deck.integerField("endStep", steps.endStep);
    deck.integerField("printIntervals", s.printIntervals);
    deck.integerField("continuousRelease", s.continuousRelease);
    deck.integerField("sourceVarying", s.sourceVarying);
    deck.integerField("intermittentOutput", s.intermittentOutput);
    deck.integerField("transportType + 1", s.transportType + 1);
    deck.integerField("widthFinite", s.widthFinite);
    deck.integerField("depthFinite", s.depthFinite);
    deck.integerField("listSeries", s.listSeries);
    deck.endLine();

    deck.realField("aquiferDepth", "%10.2f", s.aquiferDepth);
    deck.realField("aquiferWidth", "%10.2f", s.aquiferWidth);
    deck.realField("sourceXBegin", "%10.2f", s.sourceXBegin);
    deck.realField("sourceXEnd", "%10.2f", s.sourceXEnd);
    deck.realField("sourceYBegin", "%10.2f", s.sourceYBegin);
    deck.realField("sourceYEnd", "%10.2f", s.sourceYEnd);
    deck.realField("sourceZBegin", "%10.2f", s.sourceZBegin);
    deck.realField("sourceZEnd", "%10.2f", s.sourceZEnd);
    deck.endLine();

    deck.transportField("porosity", "%10.2f", s.porosity);
    deck.transportField("hydraulicConductivity", "%10.2f", s.hydraulicConductivity);
    deck.transportField("hydraulicGradient", "%10.5f", s.hydraulicGradient);
    deck.transportField("dispersivityX", "%10.5f", s.dispersivityX);
    deck.transportField("dispersivityY", "%10.5f", s.dispersivityY);
    deck.transportField("dispersivityZ", "%10.5f", s.dispersivityZ);
    deck.transportField("distributionCoefficient", "%10.5f", s.distributionCoefficient);
    deck.transportField("heatExchangeCoefficient", "%10.5f", s.heatExchangeCoefficient);
    deck.endLine();

    deck.transportField("diffusionCoefficient", "%10.5f", s.diffusionCoefficient);
    deck.transportField("decayConstant", "%10.5f", s.decayConstant);
    deck.transportField("bulkDensity", "%10.2f", s.bulkDensity);
    deck.transportField("waterDensity", "%10.2f", s.waterDensity);
    deck.transportField("steadyTolerance", "%10.5f", s.steadyTolerance);
    deck.transportField("timeStep", "%10.2f", steps.timeStep);
    deck.transportField("releaseDuration", "%10.2f", s.releaseDuration);
    deck.transportField("releaseRate", "%10.4f", s.releaseRate);
    deck.endLine();

    if (kind == SolverRunKind::Grid) {
        if (s.nx < 2 || s.ny < 2) {
            deck.refuse("a grid needs at least 2 nodes along x and y (nx = " +
                        std::to_string(s.nx) + ", ny = " + std::to_string(s.ny) + ")");
        } else {
            nodeList(deck, "x", "xMin..xMax", s.nx, s.xMin, s.xMax);
            nodeList(deck, "y", "yMin..yMax", s.ny, s.yMin, s.yMax);
        }
        deck.realField("zValue", "%10.2f", s.zValue);
        deck.endLine();
    } else {
        if (s.measuredCount <= 0) {
            deck.refuse("there are no measured points to evaluate");
        }
        deck.append(formatC("%5d\n", s.measuredCount));
        for (int k = 0; k < s.measuredCount; ++k) {
            const auto p = static_cast<std::size_t>(k);
            const std::string point = "point " + std::to_string(k + 1);
            for (const auto& [name, value] :
                 {std::pair{"measuredX", s.measuredX[p]}, std::pair{"measuredY", s.measuredY[p]},
                  std::pair{"measuredZ", s.measuredZ[p]}}) {
                if (!std::isfinite(value)) {
                    deck.refuse(std::string(name) + " of " + point + " is not a finite number");
                }
            }
            deck.append(formatC("%12.5e %12.5e %12.5e\n", static_cast<double>(s.measuredX[p]),
                                static_cast<double>(s.measuredY[p]),
                                static_cast<double>(s.measuredZ[p])));
        }
    }
    return std::move(deck).result();
}

} // namespace wysk
