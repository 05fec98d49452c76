#include "frontend/model/bounded_aquifer.h"

#include <algorithm>

#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"

namespace wysk {

namespace {

// The bounded direction: its coordinate letter, its extent 0..limit and the
// words for the extent and for what lies between its boundaries.
struct Bound {
    const char* axis;   // "y" or "z"
    const char* extent; // "width" or "depth"
    const char* region; // "strip" or "layer"
    const char* points; // what lies outside it: "nodes" or "depths"
    const char* letter; // "W" or "H"
    float limit;

    bool outside(float low, float high) const {
        return std::min(low, high) < 0.0f || std::max(low, high) > limit;
    }
    std::string strip() const {
        return std::string("outside the aquifer's ") + extent + " 0.." + shortestText(limit);
    }
};

void warnSource(std::vector<std::string>& lines, const Bound& b, float begin, float end) {
    if (!b.outside(begin, end)) {
        return;
    }
    const std::string where = begin == end
                                  ? std::string("lies at ") + b.axis + " = " + shortestText(begin)
                                  : std::string("reaches from ") + b.axis + " = " +
                                        shortestText(begin) + " to " + shortestText(end);
    lines.push_back("The source " + where + ", " + b.strip() + ": the part outside folds back " +
                    "into the " + b.region + ", and " + b.points + " outside it show the " +
                    b.region + "'s periodic continuation.");
}

// A finite extent that is not above zero holds nothing: the solver refuses
// a zero one, and a negative one turns the walls around.
bool warnEmpty(std::vector<std::string>& lines, const Bound& b) {
    if (b.limit > 0.0f) {
        return false;
    }
    lines.push_back(std::string("The aquifer's ") + b.extent + " is " + shortestText(b.limit) +
                    " while the " + b.extent + " is finite: the " + b.region + " 0.." + b.letter +
                    " is empty; enter a " + b.extent + " above 0 or choose an infinite " +
                    b.extent + ".");
    return true;
}

} // namespace

std::vector<std::string> boundedAquiferWarnings(const ProjectState& s) {
    std::vector<std::string> lines;
    if (s.widthFinite != 0) {
        const Bound width{"y", "width", "strip", "nodes", "W", s.aquiferWidth};
        if (!warnEmpty(lines, width)) {
            warnSource(lines, width, s.sourceYBegin, s.sourceYEnd);
            if (width.outside(s.yMin, s.yMax)) {
                lines.push_back("The grid reaches from y = " + shortestText(s.yMin) + " to " +
                                shortestText(s.yMax) + ", " + width.strip() +
                                ": nodes outside the strip show its periodic continuation, "
                                "not concentrations in the aquifer.");
            }
        }
    }
    if (s.depthFinite != 0) {
        const Bound depth{"z", "depth", "layer", "depths", "H", s.aquiferDepth};
        if (!warnEmpty(lines, depth)) {
            warnSource(lines, depth, s.sourceZBegin, s.sourceZEnd);
            if (depth.outside(s.zValue, s.zValue)) {
                lines.push_back("The grid's depth z = " + shortestText(s.zValue) + " lies " +
                                depth.strip() +
                                ": the map shows the layer's periodic continuation, not "
                                "concentrations in the aquifer.");
            }
        }
    }
    return lines;
}

std::string widthStripLine(float width) {
    return "The aquifer lies between y = 0 and y = " + shortestText(width) + ".";
}

std::string depthStripLine(float depth) {
    return "The aquifer lies between z = 0 at the surface and z = " + shortestText(depth) +
           " below it.";
}

} // namespace wysk
