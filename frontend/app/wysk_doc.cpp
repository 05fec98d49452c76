/*
 * Carries out the document's commands on one shared ProjectState. A typical command shows a dialog
 * or prompt, calls a model function that works on the state, warns if that fails, and ends in
 * commandDone, whose signals tell the views and the frame what to refresh. Solver commands all
 * pass through runWithProgressBox, and New and Open first pass through settleUnsavedWork. The file
 * path changes only after a successful load or save, or when New clears it.
 */
#include "frontend/app/wysk_doc.h"
#include "frontend/app/paper_page.h"
#include "frontend/app/qt_text.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>

#include <utility>

#include "frontend/app/batch_command.h"
#include "frontend/app/dialogs/bitmap_size_dlg.h"
#include "frontend/app/dialogs/concentration_input_dlg.h"
#include "frontend/app/dialogs/domenico_robins_dlg.h"
#include "frontend/app/dialogs/exceedance_dlg.h"
#include "frontend/app/dialogs/metafile_size_dlg.h"
#include "frontend/app/dialogs/report_files_dlg.h"
#include "frontend/app/dialogs/series_dlg.h"
#include "frontend/app/dialogs/velmor_params_dlg.h"
#include "frontend/app/document_prompts.h"
#include "frontend/app/progress_box_process.h"
#include "frontend/app/qt_solver_process.h"
#include "frontend/app/report_viewer.h"
#include "frontend/model/breakthrough_command.h"
#include "frontend/model/grid_file.h"
#include "frontend/model/measured.h"
#include "frontend/model/model_commands.h"
#include "frontend/model/points_csv.h"
#include "frontend/model/project_file.h"
#include "frontend/model/report.h"
#include "frontend/model/text_file.h"

namespace wysk {

namespace {

// The page without a printer: 8.5 x 11 inches in hundredths of an inch.
constexpr Size kDefaultPage{850, 1100};

// The name proposed for a project that has none yet.
const char* const kProposedProjectName = "test.wtf";

// The report that "View Report" writes and shows.
const char* const kViewedReportName = "report.out";

// Paths are kept in std::string as bytes in the file system's encoding; displayName turns them
// back into text for the user.
std::string currentDirectory() {
    return QFile::encodeName(QDir::currentPath()).toStdString();
}

QString displayName(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

} // namespace

CWyskDoc::CWyskDoc(QWidget* window, QObject* parent)
    : CWyskDoc(window, makeWindowPrompts(window), currentDirectory(), programDirectory(), parent) {}

CWyskDoc::CWyskDoc(QWidget* window, std::unique_ptr<DocumentPrompts> prompts,
                   const std::string& workingDirectory, const std::string& solverDirectory,
                   QObject* parent)
    : QObject(parent), window_(window), prompts_(std::move(prompts)), pageSize_(kDefaultPage) {
    // The document stays usable after this warning; runWithProgressBox checks the directory again
    // and refuses to start the solver without one.
    if (!state_.startUp(workingDirectory, solverDirectory)) {
        prompts_->warn("Cannot find current directory!");
    }
}

CWyskDoc::~CWyskDoc() {
    // The pointer turns null by itself if the viewer has already been destroyed, and deleting null
    // does nothing.
    delete reportViewer_.data();
}

QString CWyskDoc::title() const {
    return filePath_.empty() ? QStringLiteral("Untitled") : displayName(filePath_);
}

// Created at the first request and then kept, so that the choices made in Print Setup last as long
// as the document.
QPrinter& CWyskDoc::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>();
    }
    return *printer_;
}

void CWyskDoc::updatePageSize() {
    // Tested before printer() is called, so that without a default printer this function creates
    // no printer object.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        pageSize_ = kDefaultPage;
        return;
    }
    // The printable area in whole millimetres, as hundredths of an inch.
    const QRectF page = printer().pageLayout().paintRect(QPageLayout::Millimeter);
    // The casts drop the fraction: a printable width of 203.9 mm counts as 203.
    pageSize_ = pageOfMillimetres(static_cast<int>(page.width()), static_cast<int>(page.height()));
}

// ---- File commands ----

void CWyskDoc::onFileNew() {
    const UnsavedWork work = settleUnsavedWork();
    if (work == UnsavedWork::Stop) {
        commandDone(false);
        return;
    }
    // Only a refused save needs the flags cleared here; with Kept, the work was either unmodified
    // or has just been saved.
    if (work == UnsavedWork::Discarded) {
        state_.modified = 0;
        state_.fileOpened = 0;
    }
    // The new document has no file yet; the project's values carry over.
    filePath_.clear();
    documentReplaced();
}

void CWyskDoc::onFileOpen() {
    // Answered No, the unsaved work stays marked until a file replaces it:
    // if the open dialog is cancelled or the file cannot be read, the work
    // is still there and still asks to be saved.
    if (settleUnsavedWork() == UnsavedWork::Stop) {
        commandDone(false);
        return;
    }
    bool opened = false;
    if (const auto path = prompts_->chooseOpenPath()) {
        // The file is read straight into the current state, but the path follows only on success,
        // so a failed Open keeps the old title.
        const Status loaded = loadProject(state_, *path);
        if (loaded) {
            filePath_ = *path;
            opened = true;
        } else {
            prompts_->warn(loaded.message());
        }
    }
    // Whether a file was read or not, the project now counts as named, so a
    // modified project can be saved in place.
    state_.untitled = 0;
    if (opened) {
        documentReplaced();
    } else {
        commandDone(false);
    }
}

void CWyskDoc::onFileSave() {
    save();
    commandDone(false);
}

void CWyskDoc::onFileSaveAs() {
    saveAsking();
    commandDone(false);
}

bool CWyskDoc::openDocumentFile(const QString& path) {
    const std::string name = QFile::encodeName(path).toStdString();
    const Result<std::string> bytes = readTextFile(name);
    // A file that cannot be read and one that cannot be parsed end in the same Status, and so in
    // the same warning below. The path is replaced only after both steps have succeeded.
    const Status read = bytes ? readProjectBytes(state_, *bytes, name) : bytes.status();
    if (!read) {
        prompts_->warn("Not able to open file.\n" + read.message());
        commandDone(false);
        return false;
    }
    filePath_ = name;
    documentReplaced();
    return true;
}

bool CWyskDoc::saveModifiedIfNeeded() {
    const bool goOn = settleUnsavedWork() != UnsavedWork::Stop;
    // Sent in either case, because the save may have given the project a new name and changed its
    // flags.
    commandDone(false);
    return goOn;
}

// Asks only when modified is exactly 1. Kept means there is nothing left to lose, Discarded that
// the user gave the work up, and Stop that the caller must leave the project alone; a Yes whose
// save is cancelled or fails becomes Stop as well.
CWyskDoc::UnsavedWork CWyskDoc::settleUnsavedWork() {
    if (state_.modified != 1) {
        return UnsavedWork::Kept;
    }
    switch (prompts_->askSaveExisting()) {
    case SaveAnswer::Yes:
        return save() ? UnsavedWork::Kept : UnsavedWork::Stop;
    case SaveAnswer::No:
        return UnsavedWork::Discarded;
    case SaveAnswer::Cancel:
        break;
    }
    return UnsavedWork::Stop;
}

bool CWyskDoc::save() {
    // Both tests are needed: a cancelled Open clears untitled even when there is still no path,
    // and such a project must be asked for a name.
    if (state_.untitled == 1 || filePath_.empty()) {
        return saveAsking();
    }
    return saveTo(filePath_);
}

bool CWyskDoc::saveAsking() {
    const std::string proposed =
        state_.untitled == 1 || filePath_.empty() ? kProposedProjectName : filePath_;
    const auto path = prompts_->chooseSavePath(proposed);
    // A cancelled prompt returns false without a message; a failed write has already been reported
    // by saveTo.
    return path && saveTo(*path);
}

bool CWyskDoc::saveTo(const std::string& path) {
    const Status saved = saveProject(state_, path);
    if (!saved) {
        prompts_->warn(saved.message());
        return false;
    }
    // Set only after the write succeeded, so a failed Save As leaves the document tied to its
    // former file.
    filePath_ = path;
    return true;
}

// ---- Model and measured-data commands ----

void CWyskDoc::onDomenicoRobins() {
    CDomenicoRobinsDlg dialog(state_, window_);
    const bool ok = prompts_->runDialog(dialog);
    // The grid is sized and its coordinates computed after Cancel too, but the model runs and a
    // new layout is requested only after OK. The model comes last because it works on the grid
    // prepared here.
    state_.resizeGrid();
    state_.computeGridCoordinates();
    if (ok) {
        runDomenicoRobinsModel(state_);
    }
    commandDone(ok);
}

void CWyskDoc::onVelmor() {
    CVelmorParamsDlg dialog(state_, window_);
    if (!prompts_->runDialog(dialog)) {
        commandDone(false);
        return;
    }
    // The progress box run decides about the layout: a failed or cancelled run returns false, and
    // the picture is left as it is.
    commandDone(runWithProgressBox(
        [this](SolverProcess& process, const SolverSetup& setup, const SolverTick& tick) {
            return runVelmorModel(state_, process, setup, tick);
        }));
}

void CWyskDoc::onMeasured() {
    CConcentrationInputDlg dialog(state_, window_);
    // The points are compared with the model whether the table was closed
    // with OK or Cancel.
    prompts_->runDialog(dialog);
    commandDone(runWithProgressBox(
        [this](SolverProcess& process, const SolverSetup& setup, const SolverTick& tick) {
            return compareWithMeasured(state_, process, setup, tick);
        }));
}

SeriesRequest CWyskDoc::seriesRequest() const {
    // The default is built afresh at each call, so until a first request is accepted it follows
    // the current simulation time.
    return seriesRequest_.value_or(defaultSeriesRequest(state_.simulationTime));
}

void CWyskDoc::onSeries() {
    CSeriesDlg dialog(seriesRequest(), window_);
    if (!prompts_->runDialog(dialog)) {
        commandDone(false);
        return;
    }
    const SeriesRequest& request = dialog.request();
    // Remembered before anything can fail, so that after an unreadable wells file or a cancelled
    // run the dialog offers the same entries again.
    seriesRequest_ = request;
    // The project's own wells serve unless a file is named; the file's wells then replace them all
    // rather than being added.
    std::vector<ObservationWell> wells = wellsFromProject(state_);
    if (!request.wellsFile.empty()) {
        const Result<std::vector<MeasuredPoint>> points = readPointsCsv(request.wellsFile);
        // A read error is carried over into the wells result, so one test below covers both
        // reading the points and turning them into wells.
        Result<std::vector<ObservationWell>> named =
            points ? wellsFromPoints(*points)
                   : Result<std::vector<ObservationWell>>(points.status());
        if (!named) {
            prompts_->warn("Not able to read the wells.\n" + named.message());
            commandDone(false);
            return;
        }
        wells = std::move(*named);
    }
    // The curves are collected in a local and reach the state only after success, so a cancelled
    // run keeps the earlier curves and display mode.
    Breakthrough series;
    const bool computed = runWithProgressBox(
        [&](SolverProcess& process, const SolverSetup& setup, const SolverTick& tick) {
            Result<Breakthrough> run =
                computeBreakthrough(state_, wells, request.times, process, setup, tick);
            if (run) {
                series = std::move(*run);
            }
            return run.status();
        });
    if (!computed) {
        commandDone(false);
        return;
    }
    state_.breakthrough = {std::move(series), request.limit, request.logAxis};
    state_.displayMode = kDisplaySeries;
    // Signalled before the table opens, so that the views are asked to show the new curves before
    // that dialog takes over.
    commandDone(true);
    if (request.limit) {
        CExceedanceDlg table(state_.breakthrough, window_);
        prompts_->runDialog(table);
    }
}

// The command receives the progress box wrapper as its process, with the real solver behind it,
// and polls the tick to learn whether to go on. The wrapper refers to the solver and is declared
// after it, so it is destroyed first.
bool CWyskDoc::runWithProgressBox(const SolverCommand& command) {
    if (state_.startDirectory.empty()) {
        prompts_->warn("Cannot find current directory!");
        return false;
    }
    QtSolverProcess solver;
    ProgressBoxProcess process(solver, *prompts_, window_);
    const Status run = command(process, SolverSetup{state_.solverPath, state_.startDirectory},
                               [&process] { return process.keepRunning(); });
    // A run the user cancelled needs no message: the previous results stay.
    if (!run && process.keepRunning()) {
        prompts_->warn(run.message());
    }
    return run.ok();
}

// ---- Display and report commands ----

void CWyskDoc::onDisplayMode(int displayMode) {
    state_.displayMode = displayMode;
    commandDone(true);
}

void CWyskDoc::onViewReport() {
    state_.reportFileName = kViewedReportName;
    // The report is shown from the file just written, so the viewer displays what is on disk; when
    // writing fails, the reading is skipped.
    if (writeOrWarn(writeReport(state_, state_.reportFileName))) {
        const Result<std::string> text = readTextFile(state_.reportFileName);
        if (text) {
            reportViewer().showReport(displayName(state_.reportFileName), qtText(*text));
        } else {
            prompts_->warn("Not able to open file.\n" + text.message());
        }
    }
    commandDone(false);
}

void CWyskDoc::onSaveReport() {
    CReportFilesDlg dialog(state_, window_);
    // Each step depends on the one before: the grid file is written only after OK and a successful
    // report. Its own failure is warned about and stops nothing further.
    if (prompts_->runDialog(dialog) && writeOrWarn(writeReport(state_, state_.reportFileName))) {
        writeOrWarn(writeSurferGrid(state_, state_.gridFileName));
    }
    commandDone(false);
}

// ---- Backdrop imports ----

void CWyskDoc::onImportBitmap() {
    const auto path = prompts_->chooseImportPath(BackdropKind::Bitmap);
    if (!path) {
        commandDone(false);
        return;
    }
    // The name is kept whether or not the file can be read.
    state_.bitmapFileName = *path;
    // Messages are shown one by one in the order the import returns them. The size dialog follows
    // even after a warning, and its answer does not affect the layout request.
    for (const ImportMessage& message : backdrops_.importBitmap(*path)) {
        if (message.icon == ImportMessage::Icon::Warning) {
            prompts_->warn(message.text);
        } else {
            prompts_->inform(message.text);
        }
    }
    CBitmapSizeDlg dialog(state_, window_);
    prompts_->runDialog(dialog);
    commandDone(true);
}

void CWyskDoc::onImportMetafile() {
    const auto path = prompts_->chooseImportPath(BackdropKind::Metafile);
    if (!path) {
        commandDone(false);
        return;
    }
    // A file that is not a metafile leaves none, without a message.
    backdrops_.importMetafile(*path);
    CMetafileSizeDlg dialog(state_, window_);
    prompts_->runDialog(dialog);
    commandDone(true);
}

void CWyskDoc::onImportDxf() {
    const auto path = prompts_->chooseImportPath(BackdropKind::Dxf);
    if (!path) {
        commandDone(false);
        return;
    }
    // Only the name is stored here; the file is neither opened nor checked by this command, and no
    // size dialog follows.
    state_.dxfFileName = *path;
    commandDone(true);
}

// Passes the outcome on after the warning, so that callers can chain a next step with &&.
bool CWyskDoc::writeOrWarn(const Status& written) {
    if (!written) {
        prompts_->warn("Not able to create file.\n" + written.message());
    }
    return written.ok();
}

CReportViewer& CWyskDoc::reportViewer() {
    // True at the first use and again after the viewer has been destroyed; otherwise the existing
    // one is reused for the new report.
    if (!reportViewer_) {
        reportViewer_ = new CReportViewer(window_);
    }
    return *reportViewer_;
}

// ---- Signals ----

void CWyskDoc::commandDone(bool layout) {
    if (layout) {
        Q_EMIT layoutRequested();
    }
    Q_EMIT commandStatesChanged();
    Q_EMIT titleChanged(title());
}

void CWyskDoc::documentReplaced() {
    Q_EMIT initialUpdateRequested();
    // Passes false because the initial update already lays the views out; true would request a
    // second layout.
    commandDone(false);
}

} // namespace wysk
