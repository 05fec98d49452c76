#pragma once
// The toolbar's button pictures: the style's standard icons where one fits
// (new, open, save, about), small drawn ones for the rest.

#include <QIcon>

class QStyle;

namespace wysk {

// The picture of a toolbar command; a null icon for a command that has none.
QIcon toolbarIcon(int commandId, const QStyle& style);

} // namespace wysk
