#pragma once
// Choosing one of the view's fonts in the font dialog.
//
// The dialog speaks in points, the view's fonts in cell heights of logical
// units, hundredths of an inch on the page (one screen pixel at zoom factor
// 1). The dialog is shown the cell height as whole points of the page, as it
// lists sizes: points = round(height * 72 / 100), and a size chosen there
// becomes the cell height round(points * 100 / 72). Whole points are coarser
// than logical units, so what the user leaves as the dialog showed it keeps
// the value it came from: OK without a change leaves the font exactly as it
// was. The text angle and the width are not in the dialog and always stay.

#include <QFont>

#include "frontend/plot/canvas.h"

namespace wysk {

int pointsFromCellHeight(int height);
int cellHeightFromPoints(int points);

// The font to open the dialog with: the description's size in points and its
// style, in the installed face that the description's face resolves to.
QFont dialogFont(const FontSpec& font);

// The description after OK: shown is the font as the dialog showed it when it
// opened (its reading of dialogFont(before)), chosen the font it returned.
// Face, size, weight, italic, underline and strike-out are taken from chosen
// where they differ from shown, and kept from before otherwise.
FontSpec chosenFont(const FontSpec& before, const QFont& shown, const QFont& chosen);

} // namespace wysk
