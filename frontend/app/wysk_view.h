#pragma once
// The map view: lays out the page, paints the picture of the display mode
// with the drawing layer, reads out coordinates and concentrations under the
// mouse, and handles the view's commands (zoom tools, Scale, Contour-Lines,
// the five fonts, the comparison display, printing).
//
// The view follows its document: layoutRequested runs onUpdate and
// initialUpdateRequested runs onInitialUpdate. Painting only reads the
// project; whatever the drawing needs from it (frame fit, scales, the
// readout switch) is computed by the layout step of those two.

#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "frontend/app/picture_commands.h"
#include "frontend/app/picture_prompts.h"
#include "frontend/app/zoom_view.h"
#include "frontend/plot/backdrop_drawing.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

class QPrinter;

namespace wysk {

class CWyskDoc;

class CWyskView : public CZoomView {
    Q_OBJECT
public:
    explicit CWyskView(CWyskDoc& doc, QWidget* parent = nullptr);

    // OnInitialUpdate: page, frame, default fonts, Zoom Grid.
    void onInitialUpdate();
    // OnUpdate: page, frame, zoom factor 1, repaint.
    void onUpdate();

    // The active mouse tool: kCmdZoomGrid, kCmdZoomIn, kCmdZoomOut or kCmdPointer.
    int activeTool() const { return activeTool_; }
    // The one-shot Zoom Grid tool reverts to the pointer at the next command
    // update.
    void revertOneShotTool();

    void commandZoomIn();
    void commandZoomOut();
    void commandZoomGrid();
    void commandPointer();
    void commandScale();
    void commandContourLines();
    void commandFont(int commandId); // one of the five font commands
    void commandComparisonDisplay();
    void commandPrint();
    void commandPrintPreview();
    // Export Graphics and Copy As (the picture drawn again off screen).
    void commandExportMetafile();
    void commandExportBitmap();
    void commandCopyMetafile();
    void commandCopyBitmap();

    // The picture the exports draw: the drawing of this view from the page
    // origin, no zoom, clipped to the client area, with this screen as the
    // metafile's reference device.
    ViewPicture picture();
    // What the export commands ask (the window's dialogs by default).
    void setPicturePrompts(std::unique_ptr<PicturePrompts> prompts);

    // The page layout of the last layout step.
    const ViewLayout& layout() const { return layout_; }
    // The five fonts as the font commands left them.
    const ViewFonts& fonts() const { return fonts_; }

Q_SIGNALS:
    // Text for the status bar's message pane (the zoom prompts).
    void statusMessage(const QString& text);
    // Text for the second pane (the readout).
    void readoutChanged(const QString& text);
    // The view's tool or zoom mode changed: refresh the command states.
    void commandStatesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The readout, then the zoom tools.
    void mouseMoveEvent(QMouseEvent* event) override;
    bool zoomToolActive() const override;
    // Clears the zoom prompt, as switching the tool off by its command does.
    void zoomModeCancelled() override;

    CWyskDoc& doc_;
    ViewLayout layout_;
    ViewFonts fonts_;
    int activeTool_;

private:
    // The layout step shared by onInitialUpdate and onUpdate: page, frame,
    // zoom factor 1, and what the drawing reads from the project; the
    // initial one also sets the default fonts.
    void layOut(bool initial);
    // The font member of a font command, or none.
    FontSpec* fontOfCommand(int commandId);
    // Draws the page on a printer, fitted to its printable area and pushed
    // to its right or bottom edge; returns the drawing's message, or none
    // when the printer could not be started.
    std::optional<std::string> printPage(QPrinter& printer);
    // Prints and shows the drawing's message, or failure when the printer
    // could not be started.
    void printAndNotify(QPrinter& printer, const QString& failure);
    // Printing without an installed printer: into a PDF file the user names.
    void printToPdfFile();
    // The message a drawing returned, once per layout: a paint queues it so
    // that the box opens after the paint, and the repaints its closing
    // causes do not show it again.
    void queueNotice(const std::string& message);
    // Draws the picture on painter (already mapped) and ends it; the
    // drawing's message, if any.
    std::string drawOn(QPainter& painter);
    // The backdrop pictures of the document for one drawing. A DXF file
    // that cannot be opened is reported in a box the first time and in the
    // status bar at every drawing.
    BackdropPictures backdrops();
    void showNotice(const QString& text, QWidget* parent);

    bool noticeShown_ = false;
    std::unique_ptr<PicturePrompts> picturePrompts_;
};

} // namespace wysk
