#pragma once
// The document of the window: it owns the open project (ProjectState), the
// path of its file and the page size, and carries out the document's
// commands (file, model, measured data, display, report). A command reads
// its dialog, calls the same model functions as the batch program, and asks
// the views for a new layout; no model logic lives here.

#include <QObject>
#include <QString>

#include <string>

#include "frontend/model/project_state.h"
#include "frontend/plot/canvas.h"

class QWidget;
class QPrinter;

namespace wysk {

class CWyskDoc : public QObject {
    Q_OBJECT
public:
    // window owns the dialogs and message boxes the commands show.
    explicit CWyskDoc(QWidget* window, QObject* parent = nullptr);
    ~CWyskDoc() override;

    ProjectState& state() { return state_; }
    const ProjectState& state() const { return state_; }
    // The path of the project file last opened or saved (empty before).
    const std::string& filePath() const { return filePath_; }
    // pageWidth x pageHeight in hundredths of an inch (850 x 1100 without a printer).
    Size pageSize() const { return pageSize_; }
    // The printer that Print Setup configures and Print uses.
    QPrinter& printer();
    // pageSize from the printer's page, or 850 x 1100 without one.
    void updatePageSize();

    // File commands. Each returns when its dialogs and prompts are done.
    void onFileNew();
    void onFileOpen();
    void onFileSave();
    void onFileSaveAs();
    // A project named on the command line or dropped on the window; false
    // (after the message) when it could not be opened.
    bool openDocumentFile(const QString& path);
    // Asks "Save existing data?" when there are unsaved changes; false when
    // the user cancelled or the save failed, so the caller must not go on.
    bool saveModifiedIfNeeded();

    // Model, measured-data, display and report commands.
    void onDomenicoRobins();
    void onVelmor();
    void onMeasured();
    void onDisplayMode(int displayMode); // 1, 4 or 5 (2 is never enabled)
    void onViewReport();
    void onSaveReport();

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
    QWidget* window_;
    ProjectState state_;
    std::string filePath_;
    Size pageSize_{850, 1100};
};

} // namespace wysk
