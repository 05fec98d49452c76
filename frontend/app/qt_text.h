#pragma once
// The window's texts in Qt's string type: the program's name, shown in the
// title bar, the message boxes and the profile settings, and the conversion
// of the model's and the tables' UTF-8 texts.

#include <QString>

#include <string_view>

namespace wysk {

// "WYSKz".
QString programName();

// text, UTF-8, as a QString.
QString qtText(std::string_view text);

} // namespace wysk
