/*
 * Builds the plain-text report of a project as one string and writes it to a file. The text runs
 * in a fixed order: grid window, parameters of the model that produced the grid, node coordinates,
 * measured wells with their error statistics, concentration table and exceedance section. The
 * helpers append to the same string and read the state without changing it, so grid, comparison
 * and curves must be computed beforehand; the report prints what is stored.
 */
#include "frontend/model/report.h"

#include <cstddef>

#include "frontend/model/bounded_aquifer.h"
#include "frontend/model/grid_file.h"
#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"
#include "frontend/model/series_report.h"
#include "frontend/model/text_file.h"

namespace wysk {

namespace {

double wide(float value) {
    return static_cast<double>(value);
}

// The three dispersivities and the simulation time and depth are shared by both models; the other
// values here belong to this model alone and are separate from the VELMOR fields, so drDecay and
// decayConstant can differ.
void appendDomenicoRobins(std::string& t, const ProjectState& s) {
    t += formatC("Source width:  %10.6f\n", wide(s.drSourceWidth));
    t += formatC("Source length:  %10.6f\n", wide(s.drSourceHeight));
    // The width in the format is a minimum, not a limit: the default 10000 prints as 10000.000000,
    // twelve characters, and pushes the line two places wider rather than losing digits.
    t += formatC("Source concentration:  %10.6f\n", wide(s.drC0));
    t += formatC("Linear groundwater velocity:  %10.6f\n", wide(s.drVelocity));
    t += formatC("Retardation factor:  %10.6f\n", wide(s.drRetardation));
    t += formatC("Logitudinal dispersivity:  %10.6f\n", wide(s.dispersivityX));
    t += formatC("Transverse dispersivity:  %10.6f\n", wide(s.dispersivityY));
    t += formatC("Vertical dispersivity:  %10.6f\n", wide(s.dispersivityZ));
    t += formatC("Decay constant: %10.6f\n", wide(s.drDecay));
}

void appendVelmor(std::string& t, const ProjectState& s) {
    t += formatC("Simulation title: %s\n", s.title.c_str());
    t += formatC("Number of eigenvalues required for series evaluation: %10d\n", s.eigenvalueCount);
    t += formatC("Number of beginning time in terms of dt when solution is desired: %10d\n",
                 s.beginStep);
    t += formatC("Number of endinning time in terms of dt when solution is desired: %10d\n",
                 s.endStep);
    t += formatC("Source release mood(=0:instantaneous release;=1:continuous release): %10d\n",
                 s.continuousRelease);
    t += formatC("Source strength(=0:costant;=1:change with time): %10d\n", s.sourceVarying);
    // The stored type counts from 0 while the printed legend counts from 1, so the default 1
    // appears as 2, chemical.
    t += formatC("Source type(=1:heat;=2:chemical;=3:radwaste): %10d\n", s.transportType + 1);
    t += formatC("Aquifer width(=0:infinite;=2:finite): %10d\n", s.widthFinite);
    t += formatC("Aquifer depth(=0:infinite;=2:finite): %10d\n", s.depthFinite);
    // A bounded aquifer is the strip 0 <= y <= W and the layer 0 <= z <= H:
    // the source and the grid are measured from its wall and its surface.
    if (s.depthFinite > 0) {
        t += formatC("Aquifer depth: %10.3f\n", wide(s.aquiferDepth));
        t += depthStripLine(s.aquiferDepth) + "\n";
    }
    if (s.widthFinite > 0) {
        t += formatC("Aquifer width: %10.3f\n", wide(s.aquiferWidth));
        t += widthStripLine(s.aquiferWidth) + "\n";
    }
    t += formatC("Beginning coordinate of the source in x direction: %10.3f\n",
                 wide(s.sourceXBegin));
    t += formatC("Ending coordinate of the source in x direction: %10.3f\n", wide(s.sourceXEnd));
    t += formatC("Beginning coordinate of the source in y direction: %10.3f\n",
                 wide(s.sourceYBegin));
    t += formatC("Ending coordinate of the source in y direction: %10.3f\n", wide(s.sourceYEnd));
    t += formatC("Beginning coordinate of the source in z direction: %10.3f\n",
                 wide(s.sourceZBegin));
    t += formatC("Ending coordinate of the source in z direction: %10.3f\n", wide(s.sourceZEnd));
    t += formatC("Soil porosity: %10.3f\n", wide(s.porosity));
    t += formatC("Soil hydraulic conductivity: %10.3f\n", wide(s.hydraulicConductivity));
    t += formatC("Hydraulic gradient: %10.3f\n", wide(s.hydraulicGradient));
    t += formatC("Logitudinal dispersivity:  %10.6f\n", wide(s.dispersivityX));
    t += formatC("Transverse dispersivity:  %10.6f\n", wide(s.dispersivityY));
    t += formatC("Vertical dispersivity:  %10.6f\n", wide(s.dispersivityZ));
    t += formatC("Modified heat exchange coefficient: %10.6f\n", wide(s.heatExchangeCoefficient));
    t += formatC("Molecular diffusion coefficient: %10.6f\n", wide(s.diffusionCoefficient));
    t += formatC("Decay constant: %10.6f\n", wide(s.decayConstant));
    t += formatC("Soil bulk density: %10.6f\n", wide(s.bulkDensity));
    t += formatC("Water density: %10.6f\n", wide(s.waterDensity));
    // Six decimals matter here: the default tolerance 0.0001 prints as 0.000100, whereas the three
    // decimals used for the coordinates above would show it as 0.000.
    t += formatC("Accuracy tolorance if steady state solution is desired: %10.6f\n",
                 wide(s.steadyTolerance));
    t += formatC("Time step size for which the solution is desired: %10.6f\n", wide(s.timeStep));
    t += formatC("Time duration of waste release: %10.6f\n", wide(s.releaseDuration));
    t += formatC("Waste release rate: %10.6f\n", wide(s.releaseRate));
}

void appendMeasured(std::string& t, const ProjectState& s) {
    // Without wells the table and its heading are left out, but the three error lines below are
    // still printed from the stored values; nothing is recomputed here.
    if (s.measuredCount > 0) {
        t += "          X           Y             Z    C-measured    C-calculated \n\n";
        for (int k = 0; k < s.measuredCount; ++k) {
            // Wells are 0-based, unlike the grid nodes. All five arrays need at least
            // measuredCount entries, which resizeMeasured provides; raising the count without it
            // would read past their ends.
            const auto p = static_cast<std::size_t>(k);
            t += formatC("%13.3f%13.3f%13.3f%13.3f%13.3f\n", wide(s.measuredX[p]),
                         wide(s.measuredY[p]), wide(s.measuredZ[p]), wide(s.measuredC[p]),
                         wide(s.calculatedC[p]));
        }
    }
    t += "\n";
    t += formatC("Mean error:   %13.3f\n\n\n", wide(s.meanError));
    t += formatC("Mean absolute error:   %13.3f\n\n\n", wide(s.meanAbsError));
    t += formatC("Root mean square error:   %13.3f\n\n\n", wide(s.rmsError));
}

} // namespace

std::string formatReport(const ProjectState& s) {
    std::string t = "         REPORT FOR THE CALCULATION OF CONCENTRATIONS\n\n";
    t += formatC("No. of intervals in x direction: %10d\n\n", s.nx);
    t += formatC("No. of intervals in y direction: %10d\n\n", s.ny);
    t += formatC("Minimum  X: %10.2f \n\n", wide(s.xMin));
    t += formatC("Maximum  X: %10.6f \n\n", wide(s.xMax));
    t += formatC("Minimum  Y: %10.2f \n\n", wide(s.yMin));
    t += formatC("Maximum  Y: %10.6f \n\n", wide(s.yMax));
    // Only kDomenicoRobins selects the first branch; every other kind is reported as VELMOR. The
    // same flag picks both the heading and the parameter block, so the two cannot disagree.
    const bool domenicoRobins = s.solutionKind == kDomenicoRobins;
    t += formatC("Solution type:  %s\n\n",
                 domenicoRobins ? "Domenico-Robin Solution" : "VELMOR Solution");
    if (domenicoRobins) {
        appendDomenicoRobins(t, s);
    } else {
        appendVelmor(t, s);
    }
    t += formatC("Simulation time: %10.6f\n", wide(s.simulationTime));
    t += formatC("Simulation depth: %10.6f\n", wide(s.zValue));
    t += "\n";

    t += "       no.         X\n\n";
    // Entry 0 of the coordinate arrays is unused, so the loop runs from 1 through nx and needs nx
    // + 1 entries. With the default window, once computeGridCoordinates has run, row 2 shows
    // 18.750. A count of zero or less prints the heading alone.
    for (int i = 1; i <= s.nx; ++i) {
        t += formatC("%10d%13.3f\n", i, wide(s.gridX[static_cast<std::size_t>(i)]));
    }
    t += "\n";
    t += "       no.         Y\n\n";
    for (int j = 1; j <= s.ny; ++j) {
        t += formatC("%10d%13.3f\n", j, wide(s.gridY[static_cast<std::size_t>(j)]));
    }
    t += "\n";

    appendMeasured(t, s);

    t += "Concentration table\n\n";
    appendConcentrationRows(t, s);
    t += "\n\n";
    // finishModelRun resets the breakthrough data, so curves wanted in this section have to be
    // computed after the last model run and before the report is made.
    t += formatExceedanceSection(s.breakthrough);
    return t;
}

Status writeReport(const ProjectState& s, const std::string& path) {
    // The whole text is formatted in memory before the write starts, and the status of the write
    // goes to the caller unchanged.
    return writeTextFile(path, formatReport(s));
}

} // namespace wysk
