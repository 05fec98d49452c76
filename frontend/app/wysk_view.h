#pragma once
// The map view: lays out the page, paints the picture of the display mode
// with the drawing layer, reads out coordinates and concentrations under the
// mouse, and handles the view's commands (zoom tools, Scale, Contour-Lines,
// the five fonts, the comparison display, printing).

#include <QString>

#include "frontend/app/zoom_view.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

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

Q_SIGNALS:
    // Text for the status bar's message pane (the zoom prompts).
    void statusMessage(const QString& text);
    // Text for the second pane (the readout).
    void readoutChanged(const QString& text);
    // The view's tool or zoom mode changed: refresh the command states.
    void commandStatesChanged();

protected:
    CWyskDoc& doc_;
    ViewLayout layout_;
    ViewFonts fonts_;
    int activeTool_;
};

} // namespace wysk
