#include "frontend/app/font_choice.h"

#include <QFontInfo>
#include <QString>

#include <algorithm>
#include <cmath>

namespace wysk {

namespace {

// Logical units per inch on the page, and points per inch.
constexpr double kUnitsPerInch = 100.0;
constexpr double kPointsPerInch = 72.0;

// A point size of a dialog font, whether it was given in points or pixels.
int pointsOf(const QFont& font) {
    return font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
}

} // namespace

int pointsFromCellHeight(int height) {
    return std::max(1, static_cast<int>(std::lround(height * kPointsPerInch / kUnitsPerInch)));
}

int cellHeightFromPoints(int points) {
    return static_cast<int>(std::lround(points * kUnitsPerInch / kPointsPerInch));
}

QFont dialogFont(const FontSpec& font) {
    QFont q(QString::fromStdString(font.face));
    q.setPointSize(pointsFromCellHeight(font.height));
    q.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStrikeOut(font.strikeOut);
    // The dialog lists installed families only: it opens on the face that
    // stands in for the description's one (Liberation Serif for Times New
    // Roman), not on its first entry.
    q.setFamily(QFontInfo(q).family());
    return q;
}

FontSpec chosenFont(const FontSpec& before, const QFont& shown, const QFont& chosen) {
    FontSpec font = before;
    if (chosen.family() != shown.family()) {
        font.face = chosen.family().toStdString();
    }
    if (pointsOf(chosen) != pointsOf(shown)) {
        font.height = cellHeightFromPoints(pointsOf(chosen));
    }
    if (chosen.weight() != shown.weight()) {
        font.weight = chosen.weight();
    }
    if (chosen.italic() != shown.italic()) {
        font.italic = chosen.italic();
    }
    if (chosen.underline() != shown.underline()) {
        font.underline = chosen.underline();
    }
    if (chosen.strikeOut() != shown.strikeOut()) {
        font.strikeOut = chosen.strikeOut();
    }
    return font;
}

} // namespace wysk
