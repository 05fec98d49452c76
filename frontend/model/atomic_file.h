#pragma once
// Replacing a user's file without ever leaving it half written.

#include <string>
#include <string_view>

namespace wysk {

// Writes bytes to a temporary file in the directory of path and renames it
// over path once everything is written and flushed to disk; a symbolic link
// at path is followed, so the file it names is replaced. An existing file
// keeps its permission bits. Returns an empty string on success, otherwise
// a line naming the file and the reason; path is then as it was before.
std::string writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace wysk
