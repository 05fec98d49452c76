#include "frontend/app/batch_command.h"

#include <QGuiApplication>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "frontend/model/bounded_aquifer.h"
#include "frontend/model/field_table.h"
#include "frontend/model/grid_file.h"
#include "frontend/model/measured.h"
#include "frontend/model/model_commands.h"
#include "frontend/model/points_csv.h"
#include "frontend/model/project_file.h"
#include "frontend/model/project_state.h"
#include "frontend/model/report.h"
#include "frontend/model/solver_process_posix.h"
#include "frontend/plot/picture_export.h"

namespace wysk {

namespace {

// The document's page without a printer, in hundredths of an inch.
constexpr Size kDefaultPage{850, 1100};

std::string currentDirectory() {
    std::error_code error;
    const auto path = std::filesystem::current_path(error);
    return error ? std::string() : path.string();
}

// The picture is drawn by Qt; without a display it draws off screen. The
// message that the view would show in a box lands in notice.
Status exportWithQt(ProjectState& state, const std::string& path, Size clientSize,
                    std::string& notice) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "wysk";
    static char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    return exportPicture(state, kDefaultPage, path, clientSize, &notice);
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
        if (options_.points && !replacePoints(*options_.points)) {
            return kExitFailure;
        }
        if (options_.model && !runModel(*options_.model)) {
            return kExitFailure;
        }
        if (options_.measured && !succeeded(solverRun([this](PosixSolverProcess& p) {
                return compareWithMeasured(state_, p, setup_);
            }))) {
            return kExitFailure;
        }
        if (options_.displayMode) {
            state_.displayMode = *options_.displayMode;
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

    template <typename Run> Status solverRun(Run run) {
        if (directory_.empty()) {
            return Status::failure("Cannot find current directory!");
        }
        PosixSolverProcess process;
        return run(process);
    }

    bool replacePoints(const std::string& path) {
        const Result<std::vector<MeasuredPoint>> read = readPointsCsv(path);
        if (!succeeded(read.status())) {
            return false;
        }
        replaceMeasuredPoints(state_, *read);
        return true;
    }

    bool runModel(BatchModel model) {
        if (model == BatchModel::DomenicoRobins) {
            runDomenicoRobinsModel(state_);
            return true;
        }
        return succeeded(
            solverRun([this](PosixSolverProcess& p) { return runVelmorModel(state_, p, setup_); }));
    }

    bool writeOutputs() {
        if (options_.report && !succeeded(writeReport(state_, *options_.report))) {
            return false;
        }
        if (options_.grid && !succeeded(writeSurferGrid(state_, *options_.grid))) {
            return false;
        }
        if (options_.exportPath) {
            std::string notice;
            if (!succeeded(exportWithQt(state_, *options_.exportPath,
                                        options_.exportSize.value_or(kDefaultPage), notice))) {
                return false;
            }
            if (!notice.empty()) {
                errors_ << notice << "\n";
            }
        }
        return !options_.save || succeeded(saveProject(state_, *options_.save));
    }

    const BatchOptions& options_;
    std::ostream& errors_;
    std::string directory_;
    SolverSetup setup_;
    ProjectState state_;
};

} // namespace

std::string programDirectory() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

int runBatch(const BatchOptions& options, std::ostream& errors, std::ostream& output) {
    if (options.fields) {
        output << fieldListing();
        return kExitSuccess;
    }
    return Batch(options, errors).run();
}

} // namespace wysk
