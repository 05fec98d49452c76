/*
 * Derives the view's fonts from the page height and switches them on a canvas. selectFont and
 * selectSavedFont work as a pair around a drawing step; savedFont holds a single font, so one pair
 * must end before the next begins.
 */
#include "frontend/plot/view_fonts.h"

namespace wysk {

namespace {

FontSpec defaultFont(int height) {
    FontSpec font;
    font.height = height;
    return font;
}

} // namespace

ViewFonts createViewFonts(int pageHeight) {
    ViewFonts fonts;
    const int labelHeight = pageHeight / 50;
    fonts.labelFont = defaultFont(labelHeight);
    fonts.contourFont = defaultFont(pageHeight / 100);
    fonts.legendFont = defaultFont(pageHeight / 100);
    fonts.concLabelFont = defaultFont(labelHeight);
    fonts.concLegendFont = defaultFont(static_cast<int>(0.8 * labelHeight));
    return fonts;
}

void recreateFont(ViewFonts& fonts, FontSpec& font, int escapement) {
    fonts.fontScratch = font;
    fonts.fontScratch.escapement = escapement;
    font = fonts.fontScratch;
}

void selectFont(Canvas& canvas, ViewFonts& fonts, const FontSpec& font) {
    // Read before setFont, which replaces the font to be kept.
    fonts.savedFont = canvas.font();
    canvas.setFont(font);
}

void selectSavedFont(Canvas& canvas, const ViewFonts& fonts) {
    canvas.setFont(fonts.savedFont);
}

} // namespace wysk
