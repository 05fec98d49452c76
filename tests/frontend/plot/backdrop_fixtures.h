#pragma once
// A map window for the backdrop tests: world 0..100 x 0..100 on the frame
// 100..1100 x 100..1100, ten logical units per world unit, so world (x, y)
// lands on logical (100 + 10x, 100 + 10y). A DXF text is written from its
// groups.

#include <string>
#include <utility>
#include <vector>

#include "frontend/model/project_state.h"
#include "frontend/plot/view_layout.h"

namespace wysk::testing {

struct BackdropWindow {
    ProjectState state;
    ViewLayout layout;

    BackdropWindow() {
        state.xMin = 0.0f;
        state.xMax = 100.0f;
        state.yMin = 0.0f;
        state.yMax = 100.0f;
        layout = layOutPage({1200, 1200});
        layout.plotFrame = {100, 100, 1100, 1100};
        computeScales(layout, state);
    }
};

using DxfGroups = std::vector<std::pair<int, std::string>>;

// The groups as a DXF file writes them: the code right-aligned in three
// columns, the value on the next line.
inline std::string dxfText(const DxfGroups& groups, const std::string& lineEnd = "\n") {
    std::string text;
    for (const auto& [code, value] : groups) {
        std::string c = std::to_string(code);
        text += std::string(c.size() < 3 ? 3 - c.size() : 0, ' ') + c + lineEnd + value + lineEnd;
    }
    return text;
}

// groups inside one ENTITIES section, with the file's EOF.
inline std::string entitiesText(const DxfGroups& groups) {
    DxfGroups all = {{0, "SECTION"}, {2, "ENTITIES"}};
    all.insert(all.end(), groups.begin(), groups.end());
    all.push_back({0, "ENDSEC"});
    all.push_back({0, "EOF"});
    return dxfText(all);
}

} // namespace wysk::testing
