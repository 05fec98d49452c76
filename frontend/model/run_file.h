#pragma once
// The run's fixed-name files in the start-up directory (the deck vm1.dat the
// front end writes, the vm1.con it reads back). A directory others can write
// to may hold a symbolic link under such a name; it is never followed: the
// deck is a new file and the results are read only from a file that is
// not a link, and a link is refused with a message naming the file.

#include <string>
#include <string_view>

#include "frontend/model/result.h"

namespace wysk {

// Writes text (line feeds as CR LF, as the other text files) to a new file
// that replaces path once it is complete: a symbolic link is refused and
// left as it is, another name of the old file (a hard link) keeps the old
// bytes, and a write that fails (a full or read-only disk) leaves the
// previous file.
Status writeRunFile(const std::string& path, std::string_view text);

// The bytes of path, refused when path is a symbolic link or larger than
// kMaxReadFileBytes.
Result<std::string> readRunFile(const std::string& path);

} // namespace wysk
