/*
 * Supplies the program's name and converts UTF-8 views, by length, to QString.
 */
#include "frontend/app/qt_text.h"

namespace wysk {

QString programName() {
    return QStringLiteral("WYSKz");
}

QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace wysk
