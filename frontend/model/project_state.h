#pragma once
// The one record of a wysk project: the parameters of both transport models,
// the evaluation grid and its concentrations, the measured wells and their
// error statistics, the plot settings, the bookkeeping flags and the names of
// the files exchanged with the solver.
//
// Units are consistent but free: L (length), T (time), M (mass). Reals are
// 32-bit floats and integers 32-bit ints, as the project file stores them.
//
// The grid arrays are 1-based (entry 0 unused); node (i, j), i = 1..nx along
// x and j = 1..ny along y, is entry (i - 1) * ny + j of gridC (x-major).
// Invariants kept by the resize functions: gridX has at least nx + 1 entries,
// gridY ny + 1, gridC nx * ny + 1; the measured arrays at least measuredCount
// (and never fewer than one); contourValues at least max(20, contourCount).

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "frontend/model/breakthrough.h"
#include "frontend/model/result.h"

namespace wysk {

// Which model produced the grid (solutionKind).
inline constexpr int kDomenicoRobins = 1;
inline constexpr int kVelmor = 2;

// Display modes (displayMode).
inline constexpr int kDisplayContourLines = 1;
inline constexpr int kDisplayWireframe = 2;
inline constexpr int kDisplayComparison = 3;
inline constexpr int kDisplayColorMap = 4;
inline constexpr int kDisplayColorContour = 5;
inline constexpr int kDisplaySeries = 6; // concentration over time at the wells

// The start directory and the three solver paths live in 500-byte buffers:
// at most this many characters plus the terminator.
inline constexpr std::size_t kPathTextLimit = 499;

// Index of grid node (i, j) in gridC for a grid of ny nodes along y.
constexpr std::size_t nodeIndex(int i, int j, int ny) {
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(ny) +
           static_cast<std::size_t>(j);
}

struct ProjectState {
    ProjectState();

    // Grid and evaluation window (shared by both models and by the view).
    int nx = 41;
    int ny = 41;
    float xMin = 0.0f;
    float xMax = 750.0f;
    float yMin = -50.0f;
    float yMax = 50.0f;
    float gridDx = 0.0f;
    float gridDy = 0.0f;
    std::vector<float> gridX;
    std::vector<float> gridY;
    std::vector<float> gridC;
    float cMin = 1e20f;
    float cMax = -1e20f;
    float zValue = 0.0f;
    float simulationTime = 5475.0f;
    float dispersivityX = 1.0f;
    float dispersivityY = 0.1f;
    float dispersivityZ = 0.01f;
    int solutionKind = kDomenicoRobins;

    // Domenico-Robins parameters.
    float drC0 = 10000.0f;
    float drSourceWidth = 25.0f;
    float drSourceHeight = 5.0f;
    float drVelocity = 0.1f;
    float drDecay = 0.0f;
    float drRetardation = 1.0f;

    // VELMOR parameters.
    std::string title = "TCE Contamination at X Site";
    int eigenvalueCount = 1000;
    int beginStep = 100;
    int endStep = 101;
    int printIntervals = 1;
    int continuousRelease = 1;
    int sourceVarying = 0;
    int intermittentOutput = 0;
    int transportType = 1;
    int widthFinite = 0;
    int depthFinite = 0;
    int listSeries = 0;
    float aquiferDepth = 0.0f;
    float aquiferWidth = 0.0f;
    float sourceXBegin = 0.0f;
    float sourceXEnd = 1.0f;
    float sourceYBegin = -12.5f;
    float sourceYEnd = 12.5f;
    float sourceZBegin = 0.0f;
    float sourceZEnd = 5.0f;
    float porosity = 0.1f;
    float hydraulicConductivity = 10.0f;
    float hydraulicGradient = 0.001f;
    float distributionCoefficient = 0.0f;
    float heatExchangeCoefficient = 0.0f;
    float diffusionCoefficient = 0.0f;
    float decayConstant = 0.0f;
    float bulkDensity = 1600.0f;
    float waterDensity = 1000.0f;
    float steadyTolerance = 0.0001f;
    float timeStep = 54.75f;
    float releaseDuration = 5475.0f;
    float releaseRate = 12.5f;

    // Measured points (0-based) and the error statistics of the last comparison.
    int measuredCount = 14;
    std::vector<float> measuredX;
    std::vector<float> measuredY;
    std::vector<float> measuredZ;
    std::vector<float> measuredC;
    std::vector<float> calculatedC;
    float meanError = 0.0f;
    float meanAbsError = 0.0f;
    float rmsError = 0.0f;

    // Plot settings.
    int displayMode = kDisplayColorContour;
    int contourCount = 10;
    std::vector<float> contourValues;
    float contourStep = 0.0f;
    float contourFirst = 0.0f;
    float contourLast = 0.0f;
    int significantDigits = 5;
    float curveGradient = 0.1f;
    float labelDistance = 100.0f;
    int contourFrequency = 2;
    int scaleMode = 1;
    float yZoomFactor = 5.0f;
    float viewXMin = 0.0f;
    float viewXMax = 750.0f;
    float viewYMin = -50.0f;
    float viewYMax = 50.0f;
    float xScale = 0.0f;
    float yScale = 0.0f;
    float bitmapXMin = 0.0f;
    float bitmapXMax = 750.0f;
    float bitmapYMin = -50.0f;
    float bitmapYMax = 50.0f;
    float metafileXMin = 0.0f;
    float metafileXMax = 750.0f;
    float metafileYMin = -50.0f;
    float metafileYMax = 50.0f;
    std::string bitmapFileName = "abddefg.123";
    std::string dxfFileName = "abcdefg.123";
    std::string spareName = "abcdefg.123";
    int readoutEnabled = 0;

    // Values the contour and label drawing keeps between draws; carried
    // through the project file only.
    int labelScale = 1;
    std::array<int, 11> labelWork{};
    int labelWork2 = 0;
    int labelWork3 = 0;
    float labelWork4 = 0.0f;
    float labelWork5 = 0.0f;
    float labelWork6 = 0.0f;
    float labelWork7 = 0.0f;
    float labelWork8 = 0.0f;
    float labelWork9 = 0.0f;
    float labelWork10 = 0.0f;
    float labelWork11 = 0.0f;
    float contourWork1 = 0.0f;
    float contourFontHeight = 0.0f;

    // Carried through the project file, never used.
    int spareCount = 10;
    float spareReal2 = 60.0f;
    float spareReal3 = 10.0f;
    float spareReal4 = 1.0f;
    float spareReal5 = 1.0f;
    float spareReal6 = 0.0f;
    float spareReal7 = 0.0f;
    float spareReal8 = 0.0f;
    float spareReal9 = 0.0f;
    float spareReal10 = 0.0f;
    float spareReal11 = 0.0f;

    // Bookkeeping flags (0 or 1).
    int hasSolution = 0;
    int hasResults = 0;
    int hasComparison = 0;
    int modified = 0;
    int fileOpened = 0;
    int untitled = 1;

    // First word of the project file: 1000000 (stored as its low 16 bits,
    // 16960) until a file is loaded, then the word that file held.
    int headerWord = 1000000;

    // File names.
    std::string reportFileName = "test.rep";
    std::string gridFileName = "test.grd";
    std::string startDirectory;
    std::string solverPath;
    std::string deckPath;
    std::string concentrationPath;

    // The breakthrough curves at the wells, their limit and axis; computed on
    // request from the current model, never saved, cleared by a model run.
    BreakthroughDisplay breakthrough;

    // Called by finishModelRun so that every view redraws; the model itself
    // knows no views. May be empty.
    std::function<void()> onRedraw;

    // Sets startDirectory and builds solverPath ("velmorw"), deckPath
    // ("vm1.dat") and concentrationPath ("vm1.con") from it, with "/" as the
    // separator (none is added after a trailing one). The solver is looked for in solverDirectory,
    // or in the start directory when that is empty. Fails with "Cannot find current directory!",
    // leaving all four empty, when the directory is empty or a path does not fit its 500-byte
    // buffer.
    Status startUp(const std::string& workingDirectory, const std::string& solverDirectory = {});

    // gridX to nx + 1, gridY to ny + 1, gridC to nx * ny + 1 entries; counts
    // below zero are treated as zero so that the storage stays in bounds.
    void resizeGrid();
    // gridDx, gridDy and the node coordinates gridX[1..nx], gridY[1..ny]
    // from the grid window.
    void computeGridCoordinates();
    // cMin and cMax over gridC[1..nx*ny].
    void scanConcentrationRange();
    // contourValues to max(20, contourCount) entries.
    void resizeContourValues();
    // contourCount levels that split cMin..cMax into contourCount + 1 equal
    // parts, leaving out both ends.
    void computeContourLevels();
    // The five measured arrays to measuredCount entries (at least one).
    void resizeMeasured();
    // Bookkeeping after a model run of the given kind; shows the grid window
    // and asks the views to redraw.
    void finishModelRun(int kind);
};

} // namespace wysk
