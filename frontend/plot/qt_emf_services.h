#pragma once
// What the metafile canvas asks of Qt: text laid out in the view's fonts,
// and the pixels of an SVG backdrop. Kept apart so that EmfCanvas itself
// needs no Qt.

#include "frontend/plot/emf_canvas.h"

namespace wysk {

// Extents as QtCanvas measures them (the cell height of the font, the
// advance of the text) and the advance of each UTF-16 unit, rounded so
// that they add up to the text's own advance; the ascent and the character
// height of the font.
EmfTextLayout qtTextLayout(const FontSpec& font, const std::u16string& text);

// The part of the SVG picture drawn at size whole with QSvgRenderer, on a
// transparent page (premultiplied, as QImage keeps it); empty when the SVG
// cannot be read.
TranslucentBitmap qtSvgBitmap(const std::string& svg, Size whole, const Rect& part);

} // namespace wysk
