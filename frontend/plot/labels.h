#pragma once
// Numbers and titles placed beside a point with the font currently selected.
//
// LabelMode::Left: the label ends at x and is centred on y (axis numbers on
// the left of a frame; for text, the title turned by 900 so that it reads
// upwards with its right side on x). LabelMode::Below: the label is centred on
// x and hangs below y.

#include <string>

#include "frontend/plot/canvas.h"

namespace wysk {

enum class LabelMode { Left = 0, Below = 1 };

// value rounded to whole units in a field as wide as its integer digits
// ("%1.0f" for 0, "%3.0f" for 750, "%2.0f" for -50: the sign widens it).
std::string formatNumberLabel(double value);

// Draws formatNumberLabel(value) at (x, y) and returns its box.
Rect drawNumberLabel(Canvas& canvas, double value, int x, int y, LabelMode mode);

// Draws text at (x, y) and returns its box. With LabelMode::Left the text is
// expected in a font turned by 900 and is drawn from the box's lower-left
// corner.
Rect drawTextLabel(Canvas& canvas, const std::string& text, int x, int y, LabelMode mode);

} // namespace wysk
