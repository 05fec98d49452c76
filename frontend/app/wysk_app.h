#pragma once
// The application: the profile settings, the main window with the document
// and its view, a project named on the command line, and the application's
// own commands (Print Setup, About, Help).

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frontend/app/recent_file_list.h"

class QMessageBox;
class QSettings;
class QWidget;

namespace wysk {

class CMainFrame;
class CWyskDoc;
class CWyskView;

class CWyskApp : public QObject {
    Q_OBJECT
public:
    // Makes the document that belongs to the main window.
    using DocumentFactory = std::function<std::unique_ptr<CWyskDoc>(QWidget* window)>;

    // Reads the profile settings and creates the main window, its document
    // and its view. The recent-file list is written back whenever it changes.
    CWyskApp(std::unique_ptr<QSettings> settings, const DocumentFactory& makeDocument);
    ~CWyskApp() override;

    // Opens a project named on the command line; false (after the message)
    // when it could not be opened.
    bool openCommandLineProject(const QString& path);
    // Shows the main window. With exitAfterFirstPaint the application quits
    // as soon as the view has finished its first paint (for timing the
    // start-up).
    void showWindow(bool exitAfterFirstPaint);

    CMainFrame& frame() { return *frame_; }
    CWyskDoc& doc() { return *doc_; }
    CWyskView& view() { return *view_; }
    const RecentFileList& recentFiles() const { return recentFiles_; }
    // The number of pages print preview shows ("Settings", "PreviewPages";
    // 0 lets the preview choose).
    int previewPages() const { return previewPages_; }

    // The application's commands.
    void onPrintSetup();
    void onHelp();
    // The About box, for onAbout to run modally.
    std::unique_ptr<QMessageBox> makeAboutBox();
    void onAbout();
    // File > Export GIS...: the dialog, then the GeoTIFF or contour layers
    // of the document's grid; a failure is shown in a warning box.
    void onExportGis();

    // The user guide shipped beside the program in applicationDir
    // (../share/doc/wysk/guide.html).
    static QString userGuidePath(const QString& applicationDir);

    // The window program, "wysk [PROJECT.wtf]": the toolkit named WYSKz,
    // the profile settings under "Local AppWizard-Generated Applications",
    // and the solver run in the current directory. Returns the exit status.
    static int run(int& argc, char** argv, const std::optional<std::string>& project);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void documentTitleChanged();

    std::unique_ptr<QSettings> settings_;
    RecentFileList recentFiles_;
    int previewPages_ = 0;
    // Declared after the document, so that the window, and the view in it
    // that works on the document, is destroyed first.
    std::unique_ptr<CWyskDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
    CWyskView* view_ = nullptr;
    bool exitAfterFirstPaint_ = false;
};

} // namespace wysk
