#pragma once
// Replacing a user's file without ever leaving it half written.

#include <string>
#include <string_view>

#include "frontend/model/result.h"

namespace wysk {

// What a save does with a symbolic link at its path: follow it and replace
// the file it names (a user's file), or replace the link itself and leave
// the file it names alone (a fixed-name file in a shared directory).
enum class LinkAtPath { Follow, Replace };

// Writes bytes to a new file in the directory of path and puts it in the
// place of path once everything is written and flushed to disk; a symbolic
// link at path is followed (or replaced, see LinkAtPath). Where the file
// system offers unnamed files the new file has no name until it is complete,
// so a save that is killed leaves nothing beside path; elsewhere it is a
// hidden file beside path until the rename. An existing file keeps its
// permission bits; an existing file that is not a regular file (a directory,
// a named pipe, a device, a socket) is never replaced. A failure names the
// file and the reason; path is then as it was before.
Status writeFileAtomically(const std::string& path, std::string_view bytes,
                           LinkAtPath link = LinkAtPath::Follow);

} // namespace wysk
