#pragma once
// The five fonts of the map view and the font bookkeeping that the drawing
// routines share.
//
// Default cell heights follow the page height: labels of maps and of the
// observed-versus-calculated plot pageHeight/50, contour labels and the color
// legend pageHeight/100, the statistics lines trunc(0.8 * (pageHeight/50));
// with the 1100-unit page 22, 11, 11, 22 and 17. Every default font is
// "Times New Roman", weight 400, upright, unturned.

#include "frontend/plot/canvas.h"

namespace wysk {

struct ViewFonts {
    FontSpec labelFont;      // axis numbers and titles of maps
    FontSpec contourFont;    // contour-line labels
    FontSpec legendFont;     // color legend
    FontSpec concLabelFont;  // axes of the observed-versus-calculated plot
    FontSpec concLegendFont; // statistics lines of that plot
    // Working copy when a font is chosen or re-created.
    FontSpec fontScratch;
    // The font that was selected before a drawing routine selected one of the
    // five fonts.
    FontSpec savedFont;
    // The box of the last label drawn by the axes or the comparison plot.
    Rect lastLabelBox;
};

// The five fonts with their defaults for a page pageHeight units high.
ViewFonts createViewFonts(int pageHeight);

// Re-creates font (one of the five members of fonts) with another text angle
// (tenths of a degree, counter-clockwise) through fontScratch; face, size
// and style survive.
void recreateFont(ViewFonts& fonts, FontSpec& font, int escapement);

// Selects font into the canvas; the font selected before goes to savedFont.
void selectFont(Canvas& canvas, ViewFonts& fonts, const FontSpec& font);

// Selects savedFont back.
void selectSavedFont(Canvas& canvas, const ViewFonts& fonts);

} // namespace wysk
