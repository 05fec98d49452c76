#include "frontend/app/batch_command.h"

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "frontend/gis/gis_export.h"
#include "frontend/model/bounded_aquifer.h"
#include "frontend/model/breakthrough_command.h"
#include "frontend/model/contour_levels.h"
#include "frontend/model/field_table.h"
#include "frontend/model/grid_file.h"
#include "frontend/model/measured.h"
#include "frontend/model/model_commands.h"
#include "frontend/model/points_csv.h"
#include "frontend/model/project_file.h"
#include "frontend/model/project_state.h"
#include "frontend/model/report.h"
#include "frontend/model/series_csv.h"
#include "frontend/model/solver_process_posix.h"
#include "frontend/plot/backdrop_store.h"
#include "frontend/plot/picture_export.h"

namespace wysk {

namespace {

// The document's page without a printer, in hundredths of an inch.
constexpr Size kDefaultPage{850, 1100};

// The signal that asked the job to stop while a solver ran, or 0.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void noteStopSignal(int signal) {
    stopSignal = signal;
}

// While the solver runs, SIGTERM and SIGINT are noted instead of ending wysk
// at once, so that the run can end its solver and say so. Outside a run
// they end wysk as usual; there is then no solver to leave behind.
class StopSignals {
public:
    StopSignals() {
        stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = noteStopSignal;
        sigemptyset(&action.sa_mask);
        take(SIGTERM, action, term_);
        take(SIGINT, action, interrupt_);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    ~StopSignals() {
        sigaction(SIGTERM, &term_, nullptr);
        sigaction(SIGINT, &interrupt_, nullptr);
    }

private:
    // A signal the job was started to ignore (as a background job ignores
    // SIGINT) stays ignored.
    static void take(int signal, const struct sigaction& action, struct sigaction& previous) {
        sigaction(signal, &action, &previous);
        if (previous.sa_handler == SIG_IGN) {
            sigaction(signal, &previous, nullptr);
        }
    }

    struct sigaction term_ {};
    struct sigaction interrupt_ {};
};

// Whether the measured points are still the example wells that a new
// project starts with: a comparison with them says nothing about a site.
bool hasStartUpExampleWells(const ProjectState& state) {
    const ProjectState startUp;
    if (state.measuredCount != startUp.measuredCount) {
        return false;
    }
    const auto count = static_cast<std::size_t>(std::max(startUp.measuredCount, 0));
    using Column = std::vector<float> ProjectState::*;
    for (const Column column : {&ProjectState::measuredX, &ProjectState::measuredY,
                                &ProjectState::measuredZ, &ProjectState::measuredC}) {
        if (!std::equal((state.*column).begin(), (state.*column).begin() + count,
                        (startUp.*column).begin())) {
            return false;
        }
    }
    return true;
}

std::string currentDirectory() {
    std::error_code error;
    const auto path = std::filesystem::current_path(error);
    return error ? std::string() : path.string();
}

// The picture is drawn by Qt; without a display it draws off screen. The
// message that the view would show in a box lands in notice.
Status exportWithQt(ProjectState& state, Size page, const std::string& path, Size clientSize,
                    double scale, const BackdropPictures& backdrops, std::string& notice) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "wysk";
    static char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    return exportPicture(state, page, path, clientSize, &notice, scale, backdrops);
}

class Batch {
public:
    Batch(const BatchOptions& options, std::ostream& errors)
        : options_(options), errors_(errors),
          directory_(currentDirectory()), setup_{programDirectory() + "/velmorw", directory_} {}

    int run() {
        // Without a start directory the batch job still does what needs no
        // solver; a solver run then fails with the same message.
        const Status started = state_.startUp(directory_, programDirectory());
        if (!started) {
            errors_ << started.message() << "\n";
        }
        if (options_.project && !succeeded(loadProject(state_, *options_.project))) {
            return kExitFailure;
        }
        for (const std::string& setting : options_.settings) {
            const Status applied = applyFieldSetting(state_, setting);
            if (!applied) {
                errors_ << "wysk: --set " << applied.message() << "\n";
                return kExitUsage;
            }
        }
        // Settings, or a VELMOR run, are told where they leave a bounded
        // aquifer. The bounded aquifer is VELMOR's: a Domenico-Robins run
        // ignores it and is told nothing.
        const bool velmorJob =
            options_.model ? *options_.model == BatchModel::Velmor : !options_.settings.empty();
        if (velmorJob) {
            for (const std::string& line : boundedAquiferWarnings(state_)) {
                errors_ << "wysk: " << line << "\n";
            }
        }
        if (!takeBackdrops()) {
            return kExitFailure;
        }
        if (options_.points && !replacePoints(*options_.points)) {
            return kExitFailure;
        }
        if (options_.model && !runModel(*options_.model)) {
            return failureStatus();
        }
        if (options_.levels && !setLevels(*options_.levels)) {
            return kExitFailure;
        }
        if (options_.measured && hasStartUpExampleWells(state_)) {
            errors_ << "wysk: the measured points are the start-up example wells; give your "
                       "wells with --points FILE.csv\n";
        }
        if (options_.measured &&
            !succeeded(solverRun([this](PosixSolverProcess& p, const SolverTick& tick) {
                return compareWithMeasured(state_, p, setup_, tick);
            }))) {
            return failureStatus();
        }
        if (options_.displayMode) {
            state_.displayMode = *options_.displayMode;
        }
        if (options_.wantsSeries() && !computeSeries()) {
            return failureStatus();
        }
        return writeOutputs() ? kExitSuccess : kExitFailure;
    }

private:
    bool succeeded(const Status& status) {
        const std::string& message = status.message();
        if (!status) {
            errors_ << message << (!message.empty() && message.back() == '\n' ? "" : "\n");
        }
        return status.ok();
    }

    // A job stopped by a signal ends with 128 + the signal, as a shell
    // reports a program the signal ended.
    int failureStatus() const { return stoppedBy_ != 0 ? 128 + stoppedBy_ : kExitFailure; }

    // Runs the solver, ending it when a stop signal arrives or the run
    // outlasts --timeout; either way the previous results are kept and the
    // message says why the solver was ended.
    template <typename Run> Status solverRun(Run run) {
        if (directory_.empty()) {
            return Status::failure("Cannot find current directory!");
        }
        const StopSignals signals;
        const auto begin = std::chrono::steady_clock::now();
        bool timedOut = false;
        const SolverTick tick = [this, begin, &timedOut] {
            if (stopSignal != 0) {
                return false;
            }
            if (options_.timeoutSeconds && std::chrono::steady_clock::now() - begin >=
                                               std::chrono::seconds(*options_.timeoutSeconds)) {
                timedOut = true;
                return false;
            }
            return true;
        };
        PosixSolverProcess process;
        const Status status = run(process, tick);
        if (stopSignal != 0) {
            stoppedBy_ = stopSignal;
            return Status::failure("wysk: stopped by signal " + std::to_string(stoppedBy_) +
                                   "; the solver was ended");
        }
        if (timedOut) {
            return Status::failure("wysk: the solver did not finish within " +
                                   std::to_string(*options_.timeoutSeconds) +
                                   " s and was ended; the previous results are kept");
        }
        return status;
    }

    // The backdrops named on the command line, each of which must be
    // readable: a job asked to draw a site plan fails without it.
    bool takeBackdrops() {
        const auto place = [](const BatchExtent& e, float& xMin, float& xMax, float& yMin,
                              float& yMax) {
            xMin = e.xMin;
            xMax = e.xMax;
            yMin = e.yMin;
            yMax = e.yMax;
        };
        if (options_.bitmapExtent) {
            place(*options_.bitmapExtent, state_.bitmapXMin, state_.bitmapXMax, state_.bitmapYMin,
                  state_.bitmapYMax);
        }
        if (options_.metafileExtent) {
            place(*options_.metafileExtent, state_.metafileXMin, state_.metafileXMax,
                  state_.metafileYMin, state_.metafileYMax);
        }
        if (options_.backdropBitmap) {
            state_.bitmapFileName = *options_.backdropBitmap;
            const std::vector<ImportMessage> messages =
                backdrops_.importBitmap(*options_.backdropBitmap);
            for (const ImportMessage& message : messages) {
                errors_ << message.text << "\n";
            }
            if (!messages.empty()) {
                return false;
            }
        }
        if (options_.backdropMetafile && !backdrops_.importMetafile(*options_.backdropMetafile)) {
            errors_ << "wysk: " << *options_.backdropMetafile
                    << " cannot be read as an enhanced metafile\n";
            return false;
        }
        if (options_.dxf) {
            state_.dxfFileName = *options_.dxf;
            if (backdrops_.dxf(state_.dxfFileName).missing) {
                errors_ << kCannotOpenDxfMessage << " " << state_.dxfFileName << "\n";
                return false;
            }
        }
        return true;
    }

    // The pictures under the exported map. A DXF file that the project
    // names but that cannot be opened is told, and the map drawn without it.
    BackdropPictures backdropPictures() {
        const DxfLookup dxf = backdrops_.dxf(state_.dxfFileName);
        if (dxf.firstReport) {
            errors_ << kCannotOpenDxfMessage << " " << state_.dxfFileName << "\n";
        } else if (dxf.drawing != nullptr && dxf.drawing->cutShort && !dxfCutShortTold_) {
            errors_ << "wysk: " << dxfCutShortMessage(state_.dxfFileName) << "\n";
            dxfCutShortTold_ = true;
        }
        return backdrops_.pictures(dxf);
    }

    bool replacePoints(const std::string& path) {
        const Result<std::vector<MeasuredPoint>> read = readPointsCsv(path);
        if (!succeeded(read.status())) {
            return false;
        }
        Result<std::vector<ObservationWell>> wells = wellsFromPoints(*read);
        if (!wells) {
            errors_ << path << ": " << wells.message() << "\n";
            return false;
        }
        replaceMeasuredPoints(state_, *read);
        wells_ = std::move(*wells);
        return true;
    }

    // The curves of the current model at the wells of --points, or else at
    // the project's measured points.
    bool computeSeries() {
        const std::vector<ObservationWell> wells = wells_ ? *wells_ : wellsFromProject(state_);
        const SeriesTimes times =
            options_.times.value_or(defaultSeriesTimes(state_.simulationTime));
        Breakthrough series;
        if (!succeeded(solverRun([&](PosixSolverProcess& p, const SolverTick& tick) {
                Result<Breakthrough> run =
                    computeBreakthrough(state_, wells, times, p, setup_, tick);
                if (run) {
                    series = std::move(*run);
                }
                return run.status();
            }))) {
            return false;
        }
        state_.breakthrough = {std::move(series), options_.limit, options_.logAxis};
        return true;
    }

    bool runModel(BatchModel model) {
        if (model == BatchModel::DomenicoRobins) {
            runDomenicoRobinsModel(state_);
            return true;
        }
        return succeeded(solverRun([this](PosixSolverProcess& p, const SolverTick& tick) {
            return runVelmorModel(state_, p, setup_, tick);
        }));
    }

    // After the model run, which lays out equal steps between cMin and cMax.
    bool setLevels(const BatchLevels& levels) {
        if (!levels.logarithmic) {
            return succeeded(setContourLevels(state_, levels.values));
        }
        const std::vector<float> powers = powerOfTenLevels(state_.cMin, state_.cMax);
        if (powers.empty()) {
            errors_ << "wysk: --levels log: no power of ten lies between cMin = " << state_.cMin
                    << " and cMax = " << state_.cMax << "\n";
            return false;
        }
        return succeeded(setContourLevels(state_, powers));
    }

    bool writeOutputs() {
        if (options_.report && !succeeded(writeReport(state_, *options_.report))) {
            return false;
        }
        if (options_.grid && !succeeded(writeSurferGrid(state_, *options_.grid))) {
            return false;
        }
        if (options_.series &&
            !succeeded(writeSeriesCsv(state_.breakthrough.series, *options_.series))) {
            return false;
        }
        if (options_.exportPath) {
            std::string notice;
            const Size page = options_.page.value_or(kDefaultPage);
            if (!succeeded(exportWithQt(
                    state_, page, *options_.exportPath, options_.exportSize.value_or(page),
                    options_.exportScale.value_or(1.0), backdropPictures(), notice))) {
                return false;
            }
            if (!notice.empty()) {
                errors_ << notice << "\n";
            }
        }
        if ((options_.geotiff || options_.contours) && !succeeded(exportMaps())) {
            return false;
        }
        return !options_.save || succeeded(saveProject(state_, *options_.save));
    }

    Status exportMaps() const {
        GisExportRequest request{options_.geotiff, options_.contours, {}};
        if (options_.origin) {
            request.placement.originX = options_.origin->x;
            request.placement.originY = options_.origin->y;
        }
        request.placement.crs = options_.crs.value_or(std::string());
        return exportGis(state_, request);
    }

    const BatchOptions& options_;
    std::ostream& errors_;
    std::string directory_;
    SolverSetup setup_;
    ProjectState state_;
    // The wells of --points, named and with their samples.
    std::optional<std::vector<ObservationWell>> wells_;
    BackdropStore backdrops_;
    bool dxfCutShortTold_ = false;
    int stoppedBy_ = 0;
};

} // namespace

std::string programDirectory() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

int runBatch(const BatchOptions& options, std::ostream& errors, std::ostream& output) {
    if (options.fields) {
        output << fieldListing(options.allFields);
        return kExitSuccess;
    }
    return Batch(options, errors).run();
}

} // namespace wysk
