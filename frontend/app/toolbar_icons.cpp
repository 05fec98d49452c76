/*
 * Turns a command number into a toolbar picture. toolbarIcon takes some pictures from the widget
 * style and has the others painted by a draw function, which drawnIcon calls with a painter
 * already set up on a transparent pixmap. The draw functions keep no state of their own: they
 * inherit the thin ink pen from drawnIcon, change pen and brush as they go, and share the helpers
 * for sheets, the magnifier and the arrow. Painting order matters throughout, because a filled
 * shape hides what was drawn beneath it.
 */
#include "frontend/app/toolbar_icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QStyle>

#include <functional>

#include "frontend/app/command_ids.h"

namespace wysk {

namespace {

// The buttons are 16 x 15 units; the pictures are drawn on a 16 x 16 grid at
// twice the resolution, so that they stay sharp on high-density screens.
constexpr int kSide = 16;
// With 16 units a side this gives a pixmap of 32 x 32 device pixels, while the draw functions
// still work in coordinates from 0 to 16.
constexpr qreal kScale = 2.0;

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kSteel(90, 110, 150);

QIcon drawnIcon(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(static_cast<int>(kSide * kScale), static_cast<int>(kSide * kScale));
    // Set before the painter opens, so that the painter maps one unit to two pixels; without it
    // the picture would fill only the top left quarter.
    pixmap.setDevicePixelRatio(kScale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kInk, 1.0));
    draw(painter);
    // Painting has to be finished before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}

void drawSheet(QPainter& p, const QRectF& sheet) {
    p.setBrush(kPaper);
    p.drawRect(sheet);
    for (qreal y = sheet.top() + 2.5; y < sheet.bottom() - 1.0; y += 2.0) {
        p.drawLine(QPointF(sheet.left() + 2.0, y), QPointF(sheet.right() - 2.0, y));
    }
}

void drawCut(QPainter& p) {
    p.setPen(QPen(kSteel, 1.3));
    p.drawLine(QPointF(5.5, 10.5), QPointF(11.0, 1.5));
    p.drawLine(QPointF(10.5, 10.5), QPointF(5.0, 1.5));
    // The handles are rings, so that the blades' ends are not hidden by a fill.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 1.3));
    p.drawEllipse(QPointF(4.5, 12.5), 2.3, 2.3);
    p.drawEllipse(QPointF(11.5, 12.5), 2.3, 2.3);
}

void drawCopy(QPainter& p) {
    drawSheet(p, QRectF(1.5, 1.5, 8.0, 10.0));
    // Drawn second: its paper fill covers the corner of the first sheet, which makes it lie in
    // front.
    drawSheet(p, QRectF(6.5, 4.5, 8.0, 10.0));
}

void drawPaste(QPainter& p) {
    p.setBrush(QColor(170, 120, 60));
    p.drawRoundedRect(QRectF(2.5, 2.5, 10.0, 12.0), 1.0, 1.0);
    drawSheet(p, QRectF(6.5, 6.5, 8.0, 8.5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(5.0, 1.0, 5.0, 3.0));
}

void drawPrint(QPainter& p) {
    drawSheet(p, QRectF(4.5, 1.5, 7.0, 6.0));
    p.setBrush(QColor(200, 200, 200));
    // The body overlaps the sheet's lower edge (6.5 against 7.5), so the paper seems to come out
    // from behind it.
    p.drawRoundedRect(QRectF(1.5, 6.5, 13.0, 6.0), 1.0, 1.0);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 10.5, 7.0, 4.0));
    p.setBrush(QColor(60, 170, 60));
    p.drawEllipse(QPointF(12.5, 8.5), 0.8, 0.8);
}

// A magnifying glass; sign is drawn in its lens.
void drawMagnifier(QPainter& p, const std::function<void(QPainter&)>& sign) {
    p.setPen(QPen(kSteel, 2.2, Qt::SolidLine, Qt::RoundCap));
    // The handle goes first, because the filled lens, whose rim crosses the diagonal at about
    // 10.0, then covers its inner end at 9.8.
    p.drawLine(QPointF(9.8, 9.8), QPointF(14.2, 14.2));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(225, 240, 255));
    p.drawEllipse(QPointF(6.5, 6.5), 5.0, 5.0);
    p.setPen(QPen(kInk, 1.4));
    sign(p);
}

void drawZoomIn(QPainter& p) {
    drawMagnifier(p, [](QPainter& q) {
        q.drawLine(QPointF(4.0, 6.5), QPointF(9.0, 6.5));
        q.drawLine(QPointF(6.5, 4.0), QPointF(6.5, 9.0));
    });
}

void drawZoomOut(QPainter& p) {
    drawMagnifier(p, [](QPainter& q) { q.drawLine(QPointF(4.0, 6.5), QPointF(9.0, 6.5)); });
}

// The whole grid in the window: a framed grid of nodes.
void drawZoomGrid(QPainter& p) {
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 13.0, 13.0));
    p.setPen(QPen(kSteel, 1.0));
    // The frame runs from 1.5 to 14.5, so these positions split it into four equal cells of 3.25
    // each way.
    for (const qreal c : {4.75, 8.0, 11.25}) {
        p.drawLine(QPointF(c, 2.0), QPointF(c, 14.0));
        p.drawLine(QPointF(2.0, c), QPointF(14.0, c));
    }
}

// The mouse pointer's arrow with its tip at tip, scaled by size.
void drawArrow(QPainter& p, QPointF tip, qreal size) {
    // Offsets from the tip, in units at size 1. With the tip at (1.5, 1.5) and size 0.85, the
    // corner (0, 11.5) lands at (1.5, 11.275).
    const QPointF outline[] = {{0.0, 0.0},  {0.0, 11.5}, {2.8, 8.9}, {4.8, 13.1},
                               {6.6, 12.3}, {4.6, 8.2},  {8.2, 8.2}};
    QPolygonF arrow;
    for (const QPointF& corner : outline) {
        arrow.append(tip + corner * size);
    }
    p.setBrush(kPaper);
    p.drawPolygon(arrow);
}

void drawPointer(QPainter& p) {
    drawArrow(p, QPointF(4.0, 1.5), 1.0);
}

// The pointer with a question mark: click on something to have it explained.
void drawContextHelp(QPainter& p) {
    drawArrow(p, QPointF(1.5, 1.5), 0.85);
    QFont font;
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(20, 60, 180));
    p.drawText(QRectF(7.5, 3.0, 8.5, 12.0), Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace

QIcon toolbarIcon(int commandId, const QStyle& style) {
    switch (commandId) {
    case kCmdNew:
        return style.standardIcon(QStyle::SP_FileIcon);
    case kCmdOpen:
        return style.standardIcon(QStyle::SP_DialogOpenButton);
    case kCmdSave:
        return style.standardIcon(QStyle::SP_DialogSaveButton);
    case kCmdAbout:
        return style.standardIcon(QStyle::SP_MessageBoxInformation);
    case kCmdCut:
        return drawnIcon(drawCut);
    case kCmdCopy:
        return drawnIcon(drawCopy);
    case kCmdPaste:
        return drawnIcon(drawPaste);
    case kCmdPrint:
        return drawnIcon(drawPrint);
    case kCmdZoomIn:
        return drawnIcon(drawZoomIn);
    case kCmdZoomOut:
        return drawnIcon(drawZoomOut);
    case kCmdZoomGrid:
        return drawnIcon(drawZoomGrid);
    case kCmdPointer:
        return drawnIcon(drawPointer);
    case kCmdContextHelp:
        return drawnIcon(drawContextHelp);
    default:
        return {};
    }
}

} // namespace wysk
