/*
 * Builds the application around one window and runs it. The constructor loads the settings, then
 * creates frame, document and view in that order and connects the application's own commands to
 * the frame; run adds the toolkit object, opens a named project, shows the window and enters the
 * event loop. Later control comes back through the wired commands, through the document's title
 * signal, which keeps the recent-file list up to date, and through an event filter that can end
 * the program after one paint.
 */
#include "frontend/app/wysk_app.h"
#include "frontend/app/qt_text.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include "frontend/app/batch_command.h"
#include "frontend/app/command_ids.h"
#include "frontend/app/dialogs/export_gis_dlg.h"
#include "frontend/app/main_frame.h"
#include "frontend/app/wysk_doc.h"
#include "frontend/app/wysk_view.h"
#include "frontend/gis/gis_export.h"

namespace wysk {

namespace {

const QString kOrganisation = QStringLiteral("Local AppWizard-Generated Applications");
const QString kPreviewPages = QStringLiteral("Settings/PreviewPages");
const QString kCopyright = QStringLiteral("Copyright (C) 2026 the VELMOR and WYSK developers");

void nameApplication(QApplication& application) {
    application.setOrganizationName(kOrganisation);
    application.setApplicationName(programName());
    application.setApplicationVersion(QStringLiteral(WYSK_VERSION));
}

std::unique_ptr<QSettings> profileSettings() {
    return std::make_unique<QSettings>(kOrganisation, programName());
}

// The document of the window, running the solver in the current directory.
std::unique_ptr<CWyskDoc> windowDocument(QWidget* window) {
    return std::make_unique<CWyskDoc>(window);
}

} // namespace

// The frame comes first because the factory needs it as the document's window, and the view needs
// both. The settings are read before any of them; a missing preview-pages entry reads as 0.
CWyskApp::CWyskApp(std::unique_ptr<QSettings> settings, const DocumentFactory& makeDocument)
    : settings_(std::move(settings)) {
    recentFiles_.load(*settings_);
    previewPages_ = settings_->value(kPreviewPages, 0).toInt();

    frame_ = std::make_unique<CMainFrame>();
    doc_ = makeDocument(frame_.get());
    view_ = new CWyskView(*doc_, frame_.get());
    frame_->attach(*doc_, *view_);
    frame_->wire(kCmdPrintSetup, [this] { onPrintSetup(); });
    frame_->wire(kCmdAbout, [this] { onAbout(); });
    frame_->wire(kCmdExportGis, [this] { onExportGis(); });
    for (const int help : {kCmdHelpIndex, kCmdUsingHelp, kCmdHelp}) {
        frame_->wire(help, [this] { onHelp(); });
    }
    connect(doc_.get(), &CWyskDoc::titleChanged, this, &CWyskApp::documentTitleChanged);
    // The program starts with a new document: the view's first layout.
    view_->onInitialUpdate();
}

// Defined here, where the classes held by unique_ptr are complete; the header only declares them.
CWyskApp::~CWyskApp() = default;

bool CWyskApp::openCommandLineProject(const QString& path) {
    // The path becomes the document's file path, which also feeds the title and the recent-file
    // list, so it is made absolute: a.wtf given in /work is opened as /work/a.wtf.
    return doc_->openDocumentFile(QFileInfo(path).absoluteFilePath());
}

void CWyskApp::showWindow(bool exitAfterFirstPaint) {
    if (exitAfterFirstPaint) {
        // Installed before the window is shown, so that the first paint cannot slip past the
        // filter. The viewport is watched because it is the widget that receives the paint events.
        view_->viewport()->installEventFilter(this);
    }
    if (const QScreen* const screen = frame_->screen()) {
        // Three quarters of each side of the free screen area: 1920 x 1080 gives 1440 x 810.
        frame_->resize(screen->availableSize() * 3 / 4);
    }
    frame_->show();
}

void CWyskApp::onPrintSetup() {
    QPageSetupDialog dialog(&doc_->printer(), frame_.get());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The document takes over the new page size before the view is updated, so that the update can
    // see it.
    doc_->updatePageSize();
    view_->onUpdate();
}

void CWyskApp::onHelp() {
    const QString guide = userGuidePath(QCoreApplication::applicationDirPath());
    // The file is checked first, since openUrl reports only whether the request was passed to the
    // desktop.
    if (!QFileInfo::exists(guide) || !QDesktopServices::openUrl(QUrl::fromLocalFile(guide))) {
        QMessageBox::warning(frame_.get(), programName(),
                             QStringLiteral("Not able to open file.\n") + guide);
    }
}

std::unique_ptr<QMessageBox> CWyskApp::makeAboutBox() {
    auto box = std::make_unique<QMessageBox>(frame_.get());
    box->setWindowTitle(QStringLiteral("About %1").arg(programName()));
    box->setIcon(QMessageBox::Information);
    box->setText(QStringLiteral("%1 Version %2\n%3")
                     .arg(programName(), QStringLiteral(WYSK_VERSION), kCopyright));
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

void CWyskApp::onAbout() {
    // The temporary pointer lives until the statement ends, so the box is deleted only after it
    // has been closed.
    makeAboutBox()->exec();
}

void CWyskApp::onExportGis() {
    CExportGisDlg dialog(*settings_, frame_.get());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const Status written = exportGis(doc_->state(), dialog.request());
    if (!written) {
        QMessageBox::warning(frame_.get(), programName(),
                             QStringLiteral("Not able to create file.\n") +
                                 qtText(written.message()));
    }
}

QString CWyskApp::userGuidePath(const QString& applicationDir) {
    // cleanPath resolves the ".." in the text alone: /opt/wysk/bin gives
    // /opt/wysk/share/doc/wysk/guide.html.
    return QDir::cleanPath(applicationDir + QStringLiteral("/../share/doc/wysk/guide.html"));
}

// The toolkit object must exist before any widget and is declared first, so it also outlives the
// window. A project that cannot be opened ends the program with the failure status before the
// window is shown.
int CWyskApp::run(int& argc, char** argv, const std::optional<std::string>& project) {
    QApplication application(argc, argv);
    nameApplication(application);
    CWyskApp app(profileSettings(), &windowDocument);
    if (project && !app.openCommandLineProject(QString::fromStdString(*project))) {
        return kExitFailure;
    }
    // An unset variable, or one that is not a number, reads as 0 and leaves the program running
    // normally.
    app.showWindow(qEnvironmentVariableIntValue("WYSK_EXIT_AFTER_FIRST_PAINT") == 1);
    return QApplication::exec();
}

bool CWyskApp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        // The paint is done when the event has been handled: leave the event
        // loop after it, without closing the window (which could ask to save).
        watched->removeEventFilter(this);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(kExitSuccess); });
    }
    // The base class answers false, so the paint still reaches the viewport.
    return QObject::eventFilter(watched, event);
}

// Runs at each title signal, so it writes the settings only when add reports a change; a document
// without a file adds nothing.
void CWyskApp::documentTitleChanged() {
    // Every command ends with the title; the list changes when a project
    // was opened or saved under another name.
    if (!doc_->filePath().empty() && recentFiles_.add(QString::fromStdString(doc_->filePath()))) {
        recentFiles_.save(*settings_);
    }
}

} // namespace wysk
