/*
 * Keeps the project record consistent: it sizes the 1-based grid arrays and the 0-based well
 * arrays, derives node coordinates and contour levels, builds the solver paths and records a
 * finished model run. The counts nx, ny, contourCount and measuredCount are plain fields, so after
 * one changes the matching resize has to run before the arrays are indexed. Contour levels depend
 * on cMin and cMax, so the concentration scan comes before them.
 */
#include "frontend/model/project_state.h"

#include <algorithm>
#include <utility>

namespace wysk {

namespace {

// The measured concentrations of the start-up project: the Domenico-Robins
// plume of the start-up parameters sampled along the centre line at
// x = 75, 150, ... 1050; the last five wells lie beyond the plume front.
constexpr std::array<float, 14> kStartUpMeasuredC = {
    9987.064f, 9737.164f, 9203.199f, 8565.839f, 7933.059f, 7335.404f, 5126.769f,
    357.584f,  0.347f,    0.0f,      0.0f,      0.0f,      0.0f,      0.0f};

// A negative int cast straight to size_t would become a huge size, so it is clamped first: -3
// gives 0, 41 gives 41.
std::size_t countOrZero(int count) {
    return static_cast<std::size_t>(std::max(count, 0));
}

} // namespace

// The arrays are sized from the default counts before the loop writes its 14 wells. Well Y, Z and
// calculated values stay zero, as do the node coordinates until computeGridCoordinates runs.
ProjectState::ProjectState() {
    resizeGrid();
    resizeContourValues();
    resizeMeasured();
    for (std::size_t k = 0; k < kStartUpMeasuredC.size(); ++k) {
        measuredX[k] = 75.0f * static_cast<float>(k + 1);
        measuredC[k] = kStartUpMeasuredC[k];
    }
}

Status ProjectState::startUp(const std::string& workingDirectory,
                             const std::string& solverDirectory) {
    const auto inDirectory = [](const std::string& directory, const char* name) {
        return directory.empty() || directory.back() == '/' ? directory + name
                                                            : directory + '/' + name;
    };
    std::string solver =
        inDirectory(solverDirectory.empty() ? workingDirectory : solverDirectory, "velmorw");
    std::string deck = inDirectory(workingDirectory, "vm1.dat");
    std::string concentration = inDirectory(workingDirectory, "vm1.con");
    // Both default names have seven characters, so a start directory of 491 characters without a
    // trailing slash just fits: 491 + 1 + 7 = 499. The paths are built in locals and moved into
    // the fields only after this test.
    const bool fits = !workingDirectory.empty() && workingDirectory.size() <= kPathTextLimit &&
                      solver.size() <= kPathTextLimit && deck.size() <= kPathTextLimit &&
                      concentration.size() <= kPathTextLimit;
    if (!fits) {
        startDirectory.clear();
        solverPath.clear();
        deckPath.clear();
        concentrationPath.clear();
        return Status::failure("Cannot find current directory!");
    }
    startDirectory = workingDirectory;
    solverPath = std::move(solver);
    deckPath = std::move(deck);
    concentrationPath = std::move(concentration);
    return Status();
}

void ProjectState::resizeGrid() {
    const std::size_t columns = countOrZero(nx);
    const std::size_t rows = countOrZero(ny);
    gridX.resize(columns + 1);
    gridY.resize(rows + 1);
    // With 41 by 41 nodes this is 1682 entries. Resizing keeps the flat order, so after a change
    // of ny the old values sit at other nodes and must be recomputed.
    gridC.resize(columns * rows + 1);
}

void ProjectState::computeGridCoordinates() {
    // Each value is formed in double and rounded once to the stored float.
    gridDx = static_cast<float>((static_cast<double>(xMax) - xMin) / (nx - 1));
    gridDy = static_cast<float>((static_cast<double>(yMax) - yMin) / (ny - 1));
    const std::size_t columns = countOrZero(nx);
    const std::size_t rows = countOrZero(ny);
    // Grows the arrays if needed but never shrinks them; gridC is not touched.
    gridX.resize(std::max(gridX.size(), columns + 1));
    gridY.resize(std::max(gridY.size(), rows + 1));
    for (std::size_t i = 1; i <= columns; ++i) {
        // With 0..750 and nx = 41 the step is 750 / 40 = 18.75, so node 2 lies at 18.75 and node
        // 41 at 750.
        gridX[i] = static_cast<float>(static_cast<double>(i - 1) * gridDx + xMin);
    }
    for (std::size_t j = 1; j <= rows; ++j) {
        gridY[j] = static_cast<float>(static_cast<double>(j - 1) * gridDy + yMin);
    }
}

void ProjectState::scanConcentrationRange() {
    cMin = 1e20f;
    cMax = -1e20f;
    // Bounded by the storage too, in case nx or ny changed without a resize. With no nodes cMin
    // stays 1e20 and cMax -1e20.
    const std::size_t nodes = std::min(countOrZero(nx) * countOrZero(ny), gridC.size() - 1);
    for (std::size_t k = 1; k <= nodes; ++k) {
        const float c = gridC[k];
        if (c <= cMin) {
            cMin = c;
        }
        if (c >= cMax) {
            cMax = c;
        }
    }
}

void ProjectState::resizeContourValues() {
    contourValues.resize(std::max<std::size_t>(20, countOrZero(contourCount)));
}

void ProjectState::computeContourLevels() {
    resizeContourValues();
    // For cMin = 0, cMax = 1100 and ten levels the step is 1100 / 11 = 100, giving levels 100 to
    // 1000. Entries past contourCount keep their old values.
    contourStep = static_cast<float>((static_cast<double>(cMax) - cMin) / (contourCount + 1));
    contourFirst = static_cast<float>(static_cast<double>(cMin) + contourStep);
    contourLast = static_cast<float>(static_cast<double>(cMax) - contourStep);
    const std::size_t levels = countOrZero(contourCount);
    for (std::size_t k = 0; k < levels; ++k) {
        contourValues[k] = static_cast<float>(static_cast<double>(k) * contourStep + contourFirst);
    }
}

void ProjectState::resizeMeasured() {
    const std::size_t points = std::max<std::size_t>(1, countOrZero(measuredCount));
    for (std::vector<float>* column :
         {&measuredX, &measuredY, &measuredZ, &measuredC, &calculatedC}) {
        column->resize(points);
    }
}

void ProjectState::finishModelRun(int kind) {
    hasSolution = 1;
    hasResults = 1;
    modified = 1;
    solutionKind = kind;
    if (displayMode == kDisplayComparison || displayMode == kDisplaySeries) {
        displayMode = kDisplayColorContour;
    }
    // Curves of the previous model would no longer match the map.
    breakthrough = {};
    viewXMin = xMin;
    viewXMax = xMax;
    viewYMin = yMin;
    viewYMax = yMax;
    // Called last, so that the views read the new flags, display mode and window.
    if (onRedraw) {
        onRedraw();
    }
}

} // namespace wysk
