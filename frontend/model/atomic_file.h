#pragma once
// Replacing a user's file without ever leaving it half written.

#include <string>
#include <string_view>

#include "frontend/model/result.h"

namespace wysk {

// Writes bytes to a temporary file in the directory of path and renames it
// over path once everything is written and flushed to disk; a symbolic link
// at path is followed, so the file it names is replaced. An existing file
// keeps its permission bits. A failure names the file and the reason; path
// is then as it was before.
Status writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace wysk
