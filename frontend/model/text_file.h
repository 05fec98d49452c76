#pragma once
// The front end's text files (deck, report, grid file) are written as the
// Windows text streams of the original installations wrote them: every line
// feed of the formatted text goes to the file as CR LF, so the files read the
// same on every platform the projects travel to.

#include <string>
#include <string_view>

#include "frontend/model/result.h"

namespace wysk {

// Writes text with its line feeds as CR LF to path, replacing a previous
// file only once the new one is complete (see writeFileAtomically): a full
// or read-only disk leaves the previous file as it was. A failure names the
// file.
Status writeTextFile(const std::string& path, std::string_view text);

// The whole content of a file, bytes as they are; a failure names the file
// (one larger than kMaxReadFileBytes is refused).
Result<std::string> readTextFile(const std::string& path);

// text with every "\n" replaced by "\r\n".
std::string withTextLineEnds(std::string_view text);

} // namespace wysk
