/*
 * Draws one map page on the screen, on a printer or into an exported picture, and runs the
 * commands that change it. The document's two signals lead to layOut, which refreshes the page
 * size, the zoom extent, layout_ and what the drawing needs from the project, and so has to run
 * before drawing. Painting and printing go through drawOn, which returns a message instead of
 * opening a box, so the callers decide when to show it. noticeShown_ keeps repaints from showing
 * that message again until layOut clears it.
 */
#include "frontend/app/wysk_view.h"
#include "frontend/app/qt_text.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include <cmath>
#include <utility>

#include "frontend/app/command_ids.h"
#include "frontend/app/dialogs/line_options_dlg.h"
#include "frontend/app/dialogs/scale_dlg.h"
#include "frontend/app/font_choice.h"
#include "frontend/app/wysk_doc.h"
#include "frontend/model/project_state.h"
#include "frontend/plot/qt_canvas.h"
#include "frontend/plot/view_draw.h"

namespace wysk {

namespace {

const QString kZoomInPrompt = QStringLiteral("Click to zoom in on point or drag a zoom box.");
const QString kZoomOutPrompt = QStringLiteral("Click to zoom out on point.");

} // namespace

// doc is held by reference and has to outlive the view.
CWyskView::CWyskView(CWyskDoc& doc, QWidget* parent)
    : CZoomView(parent), doc_(doc), activeTool_(kCmdPointer),
      picturePrompts_(makeWindowPicturePrompts(this)) {
    connect(&doc_, &CWyskDoc::layoutRequested, this, &CWyskView::onUpdate);
    connect(&doc_, &CWyskDoc::initialUpdateRequested, this, &CWyskView::onInitialUpdate);
}

// The order matters: pageSize is read after updatePageSize, setZoomExtent puts the zoom factor
// back to 1, and layOutDrawing works on the layout_ made just before it. A later pass leaves
// fonts_ alone, so fonts picked with commandFont survive an onUpdate.
void CWyskView::layOut(bool initial) {
    doc_.updatePageSize();
    const Size page = doc_.pageSize();
    setZoomExtent(page);
    if (initial) {
        // Frame, the default fonts and the contour font's height.
        initializeView(doc_.state(), page, layout_, fonts_);
    } else {
        layout_ = layOutPage(page);
    }
    layOutDrawing(layout_, doc_.state());
    noticeShown_ = false;
}

// The fit comes after layOut because setZoomExtent drops a pending fit and returns to factor 1. In
// a view not yet visible the fit stays pending until the show event.
void CWyskView::onInitialUpdate() {
    layOut(true);
    commandZoomGrid();
}

void CWyskView::onUpdate() {
    layOut(false);
    viewport()->update();
}

// commandZoomGrid does not touch the zoom mode, so a magnifier mode left on from before ends here
// together with the tool.
void CWyskView::revertOneShotTool() {
    if (activeTool_ == kCmdZoomGrid) {
        activeTool_ = kCmdPointer;
        setZoomMode(0);
    }
}

// Works as a switch: in mode 1 a second call goes to mode 0 and clears the prompt, while from mode
// 0 or 2 it turns zooming in on. activeTool_ stays kCmdZoomIn either way, so the zoom mode and not
// the tool tells whether a click zooms.
void CWyskView::commandZoomIn() {
    activeTool_ = kCmdZoomIn;
    const bool on = zoomMode() != 1;
    setZoomMode(on ? 1 : 0);
    Q_EMIT statusMessage(on ? kZoomInPrompt : QString());
    Q_EMIT commandStatesChanged();
}

void CWyskView::commandZoomOut() {
    activeTool_ = kCmdZoomOut;
    const bool on = zoomMode() != 2;
    setZoomMode(on ? 2 : 0);
    Q_EMIT statusMessage(on ? kZoomOutPrompt : QString());
    Q_EMIT commandStatesChanged();
}

void CWyskView::commandZoomGrid() {
    activeTool_ = kCmdZoomGrid;
    fitToWindow();
    Q_EMIT commandStatesChanged();
}

void CWyskView::commandPointer() {
    activeTool_ = kCmdPointer;
    setZoomMode(0);
    Q_EMIT commandStatesChanged();
}

// okPressed decides here, not the result of exec. The update is a full layout step, so the zoom
// goes back to factor 1 as well.
void CWyskView::commandScale() {
    CScaleDlg dialog(doc_.state(), this);
    dialog.exec();
    if (dialog.okPressed()) {
        onUpdate();
    }
}

void CWyskView::commandContourLines() {
    CLineOptionsDlg dialog(doc_.state(), this);
    dialog.exec();
    if (dialog.okPressed()) {
        onUpdate();
    }
}

// The pointer leads into fonts_, so commandFont changes the view's font in place.
FontSpec* CWyskView::fontOfCommand(int commandId) {
    switch (commandId) {
    case kCmdLabelFont:
        return &fonts_.labelFont;
    case kCmdContourFont:
        return &fonts_.contourFont;
    case kCmdLegendFont:
        return &fonts_.legendFont;
    case kCmdConcLabelFont:
        return &fonts_.concLabelFont;
    case kCmdConcLegendFont:
        return &fonts_.concLegendFont;
    default:
        return nullptr;
    }
}

void CWyskView::commandFont(int commandId) {
    FontSpec* font = fontOfCommand(commandId);
    if (font == nullptr) {
        return;
    }
    // A copy of its own: the repaints while the dialog is open re-create
    // fonts through the drawing's working copy.
    const FontSpec before = *font;
    QFontDialog dialog(this);
    dialog.setCurrentFont(dialogFont(before));
    // Read before exec, since currentFont follows the user's picks once the dialog runs.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    *font = chosenFont(before, shown, dialog.selectedFont());
    onUpdate();
}

void CWyskView::commandComparisonDisplay() {
    doc_.state().displayMode = kDisplayComparison;
    onUpdate();
    Q_EMIT commandStatesChanged();
}

// The printer is the document's own, so what the dialog sets on it also holds for the next print,
// the preview and the page layout of a PDF file.
void CWyskView::commandPrint() {
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printToPdfFile();
        return;
    }
    QPrinter& printer = doc_.printer();
    QPrintDialog dialog(&printer, this);
    // The view prints one page.
    dialog.setMinMax(1, 1);
    // Has to follow setMinMax, which itself turns the page range option on.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    printAndNotify(printer, QStringLiteral("Not able to print."));
}

// The proposed name drops the project's folder and last suffix: /maps/site.v2.prj gives
// site.v2.pdf. An empty path means the user cancelled.
void CWyskView::printToPdfFile() {
    const std::string& project = doc_.filePath();
    const QString proposed = project.empty()
                                 ? QStringLiteral("test.pdf")
                                 : QFileInfo(QString::fromStdString(project)).completeBaseName() +
                                       QStringLiteral(".pdf");
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Print to PDF File"), proposed,
                                     QStringLiteral("PDF Files (*.pdf);;All Files (*)"));
    if (path.isEmpty()) {
        return;
    }
    QPrinter pdf(QPrinter::HighResolution);
    // Set explicitly, so that a name without the .pdf suffix still gives a PDF file.
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageLayout(doc_.printer().pageLayout());
    pdf.setOutputFileName(path);
    printAndNotify(pdf, QStringLiteral("Not able to create file."));
}

void CWyskView::printAndNotify(QPrinter& printer, const QString& failure) {
    const std::optional<std::string> message = printPage(printer);
    if (!message) {
        showNotice(failure, this);
    } else if (!message->empty()) {
        // Set before the box opens, as the view may repaint behind it and would queue the same
        // message.
        noticeShown_ = true;
        showNotice(QString::fromStdString(*message), this);
    }
}

// The painter's window is the whole logical page, so the zoom and scroll position on screen have
// no effect on the print. fitAspect shrinks area and returns the offset: a 1000 x 500 page on a
// 4000 x 3000 printable area becomes 4000 x 2000 at (0, 1000), against the bottom edge.
std::optional<std::string> CWyskView::printPage(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return std::nullopt;
    }
    const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
    Size area{printable.width(), printable.height()};
    const Size page = zoom().totalSize();
    const Size offset = fitAspect(page, area);
    painter.setWindow(0, 0, page.width, page.height);
    painter.setViewport(offset.width, offset.height, area.width, area.height);
    return drawOn(painter);
}

void CWyskView::commandPrintPreview() {
    QPrintPreviewDialog preview(&doc_.printer(), this);
    bool shown = false;
    // The dialog may ask for the page repeatedly, so shown limits the box to one per preview. The
    // locals can be captured by reference because preview, the sender, ends with this function.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* printer) {
        const std::optional<std::string> message = printPage(*printer);
        if (message && !message->empty() && !shown) {
            shown = true;
            noticeShown_ = true;
            // Over the preview, once it has painted.
            const QString text = QString::fromStdString(*message);
            // With preview as the context object, Qt drops the queued call if the dialog is
            // destroyed first.
            QMetaObject::invokeMethod(
                &preview, [this, &preview, text] { showNotice(text, &preview); },
                Qt::QueuedConnection);
        }
    });
    preview.exec();
}

// Unlike the layout, fonts and backdrops, the project state is captured by reference, so the
// picture must be drawn while the document exists.
ViewPicture CWyskView::picture() {
    ViewPicture picture;
    // The drawing keeps its own copies: the layout and fonts as the view
    // has them now, over the backdrops the view shows.
    picture.draw = [layout = layout_, fonts = fonts_, &state = std::as_const(doc_.state()),
                    backdrops = backdrops()](Canvas& canvas) mutable {
        return drawView(canvas, layout, state, fonts, backdrops);
    };
    const QSize client = viewport()->size();
    picture.clientSize = {client.width(), client.height()};
    if (const QScreen* shown = screen()) {
        const QSize pixels = shown->size();
        const QSizeF millimetres = shown->physicalSize();
        // A screen may report no usable physical size; the reference then keeps its default. The
        // limit of 1 keeps a rounded size from being zero: 527.04 x 296.46 mm becomes 527 x 296.
        if (!pixels.isEmpty() && millimetres.width() >= 1.0 && millimetres.height() >= 1.0) {
            picture.reference = {{pixels.width(), pixels.height()},
                                 {static_cast<int>(std::lround(millimetres.width())),
                                  static_cast<int>(std::lround(millimetres.height()))}};
        }
    }
    return picture;
}

// Takes ownership and destroys the previous prompts. prompts must not be null, as the export
// commands dereference it.
void CWyskView::setPicturePrompts(std::unique_ptr<PicturePrompts> prompts) {
    picturePrompts_ = std::move(prompts);
}

void CWyskView::commandExportMetafile() {
    exportMetafile(picture(), *picturePrompts_);
}

void CWyskView::commandExportBitmap() {
    exportBitmap(picture(), *picturePrompts_);
}

void CWyskView::commandCopyMetafile() {
    copyMetafile(picture(), *QGuiApplication::clipboard());
}

void CWyskView::commandCopyBitmap() {
    copyBitmap(picture(), *QGuiApplication::clipboard());
}

// The painter must be mapped before drawOn, which also ends it. The message is queued because a
// modal box would run an event loop inside the paint event.
void CWyskView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    preparePainter(painter);
    queueNotice(drawOn(painter));
}

std::string CWyskView::drawOn(QPainter& painter) {
    std::string message;
    {
        // The canvas goes before the painter ends: it draws its last
        // polyline when it goes.
        QtCanvas canvas(painter);
        message = drawView(canvas, layout_, std::as_const(doc_.state()), fonts_, backdrops());
    }
    painter.end();
    return message;
}

// Runs for screen paints, prints and exported pictures alike. The box is queued because the call
// may come from within a paint event.
BackdropPictures CWyskView::backdrops() {
    const std::string& name = doc_.state().dxfFileName;
    const DxfLookup dxf = doc_.backdrops().dxf(name);
    if (dxf.firstReport) {
        QMetaObject::invokeMethod(
            this, [this] { showNotice(QString::fromLatin1(kCannotOpenDxfMessage), this); },
            Qt::QueuedConnection);
    }
    if (dxf.missing) {
        Q_EMIT statusMessage(QStringLiteral("The DXF file %1 cannot be opened; the map is drawn "
                                            "without it.")
                                 .arg(QFile::decodeName(name.c_str())));
    } else if (dxf.drawing != nullptr && dxf.drawing->cutShort) {
        Q_EMIT statusMessage(QString::fromStdString(dxfCutShortMessage(name)));
    }
    return doc_.backdrops().pictures(dxf);
}

// The flag is set when the message is queued, not when the box opens, so a second paint in between
// adds no second box.
void CWyskView::queueNotice(const std::string& message) {
    if (message.empty() || noticeShown_) {
        return;
    }
    noticeShown_ = true;
    const QString text = QString::fromStdString(message);
    QMetaObject::invokeMethod(
        this, [this, text] { showNotice(text, this); }, Qt::QueuedConnection);
}

void CWyskView::showNotice(const QString& text, QWidget* parent) {
    QMessageBox::warning(parent, programName(), text);
}

// The readout does not depend on the tool, so it comes before the base class checks for a zoom
// tool. Where readoutText gives nothing, no signal goes out.
void CWyskView::mouseMoveEvent(QMouseEvent* event) {
    const Point logical = deviceToLogical(event->position().toPoint());
    if (const auto text = readoutText(layout_, doc_.state(), logical)) {
        Q_EMIT readoutChanged(QString::fromStdString(*text));
    }
    CZoomView::mouseMoveEvent(event);
}

void CWyskView::zoomModeCancelled() {
    Q_EMIT statusMessage(QString());
}

// Tells the base class whether left clicks and moves belong to zooming; with the pointer they go
// on to the default handling.
bool CWyskView::zoomToolActive() const {
    return activeTool_ == kCmdZoomGrid || activeTool_ == kCmdZoomIn || activeTool_ == kCmdZoomOut;
}

} // namespace wysk
