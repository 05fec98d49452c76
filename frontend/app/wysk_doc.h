#pragma once
// The document of the window: it owns the open project (ProjectState), the
// path of its file and the page size, and carries out the document's
// commands (file, model, measured data, display, report). A command reads
// its dialog, calls the same model functions as the batch program, and asks
// the views for a new layout; no model logic lives here.
//
// Unsaved work is never dropped without asking: New, Open, closing the
// window and dropping a file ask "Save existing data?" whenever the project
// is modified; Yes saves (asking for a name when the project has none), and
// a save that is cancelled or fails stops the command with the project as it
// was. The file path is always the one the user opened or saved; the path
// stored inside a project file is kept for the file format only.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frontend/app/dialogs/series_request.h"
#include "frontend/model/project_state.h"
#include "frontend/model/result.h"
#include "frontend/model/solver_run.h"
#include "frontend/plot/backdrop_store.h"
#include "frontend/plot/canvas.h"

class QWidget;
class QPrinter;

namespace wysk {

class CReportViewer;
class DocumentPrompts;
class SolverProcess;

class CWyskDoc : public QObject {
    Q_OBJECT
public:
    // window owns the dialogs and message boxes the commands show. The
    // solver runs in the current working directory, the velmorw beside the
    // running program.
    explicit CWyskDoc(QWidget* window, QObject* parent = nullptr);
    // The same with the prompts given, the start-up directory in which the
    // solver runs, and the directory that holds velmorw.
    CWyskDoc(QWidget* window, std::unique_ptr<DocumentPrompts> prompts,
             const std::string& workingDirectory, const std::string& solverDirectory,
             QObject* parent = nullptr);
    ~CWyskDoc() override;

    ProjectState& state() { return state_; }
    const ProjectState& state() const { return state_; }
    // The path of the project file last opened or saved (empty before).
    const std::string& filePath() const { return filePath_; }
    // The document's title: the file path, or "Untitled" without a file.
    QString title() const;
    // pageWidth x pageHeight in hundredths of an inch (850 x 1100 without a printer).
    Size pageSize() const { return pageSize_; }
    // The printer that Print Setup configures and Print uses.
    QPrinter& printer();
    // pageSize from the printer's page, or 850 x 1100 without one.
    void updatePageSize();
    // The backdrop pictures: they belong to the window, not to the project
    // file, and stay when another project is opened.
    BackdropStore& backdrops() { return backdrops_; }

    // File commands. Each returns when its dialogs and prompts are done.
    void onFileNew();
    void onFileOpen();
    void onFileSave();
    void onFileSaveAs();
    // A project named on the command line or dropped on the window; false
    // (after the message) when it could not be opened. This is the standard
    // opening of a document, not the Open command: the flags come from the
    // file as they were stored (the Open command's own flag changes do not
    // apply), and it asks nothing about unsaved work, so a drop asks
    // saveModifiedIfNeeded first.
    bool openDocumentFile(const QString& path);
    // Asks "Save existing data?" when there are unsaved changes; false when
    // the user cancelled or the save failed, so the caller must not go on.
    bool saveModifiedIfNeeded();

    // Model, measured-data, display and report commands.
    void onDomenicoRobins();
    void onVelmor();
    void onMeasured();
    void onDisplayMode(int displayMode); // 1, 4 or 5 (2 is never enabled)
    // Concentration over time at wells: the dialog, the curves of the
    // current model, the series display, and with a limit the table of
    // first exceedances.
    void onSeries();
    // What the concentration-over-time dialog offers: the last request, or
    // 50 times up to the simulation time.
    SeriesRequest seriesRequest() const;
    void onViewReport();
    void onSaveReport();

    // File > Import Backdrop Map. The bitmap and metafile imports read the
    // chosen file in place of the previous picture of their kind (a failed
    // one leaves none) and then open the placement dialog; the DXF import
    // names the project's DXF file. None changes the project's modified
    // flag: the pictures are not part of the project file.
    void onImportBitmap();
    void onImportMetafile();
    void onImportDxf();

Q_SIGNALS:
    // A new layout of every view (the view's OnUpdate).
    void layoutRequested();
    // The views' first layout again (OnInitialUpdate), after New and Open.
    void initialUpdateRequested();
    // The window title names the document.
    void titleChanged(const QString& title);
    // Flags that the command enabling reads have changed.
    void commandStatesChanged();

private:
    // What became of unsaved work before a command replaces the document.
    enum class UnsavedWork { Kept, Discarded, Stop };
    using SolverCommand =
        std::function<Status(SolverProcess&, const SolverSetup&, const SolverTick&)>;

    UnsavedWork settleUnsavedWork();
    // Save: to the file path, or asking for a name when there is none.
    bool save();
    // Save As: asks for a name, then saves there.
    bool saveAsking();
    bool saveTo(const std::string& path);
    // Runs a solver command with the progress box; false (after the message,
    // unless the user cancelled) when it did not change the project.
    bool runWithProgressBox(const SolverCommand& command);
    bool writeOrWarn(const Status& written);
    CReportViewer& reportViewer();
    // The signals that end a command; layout says whether the picture
    // changed and needs a new layout.
    void commandDone(bool layout);
    void documentReplaced();

    QWidget* window_;
    std::unique_ptr<DocumentPrompts> prompts_;
    std::unique_ptr<QPrinter> printer_;
    QPointer<CReportViewer> reportViewer_;
    ProjectState state_;
    std::string filePath_;
    Size pageSize_;
    // What the concentration-over-time dialog asked for last; none before.
    std::optional<SeriesRequest> seriesRequest_;
    BackdropStore backdrops_;
};

} // namespace wysk
