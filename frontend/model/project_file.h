#pragma once
// The project file (.wtf): a flat sequence of little-endian items that holds
// nearly all of a ProjectState, including the computed grid, the measured
// wells, the plot settings and the solver paths.
//
// Items:
//   WORD          2 bytes, the low 16 bits of an int; read back zero-extended
//                 (a stored -1 comes back as 65535)
//   STRING        length n < 255: one byte n; n < 65534: byte 255, WORD n;
//                 larger: byte 255, WORD 65535, 4-byte n; then n 8-bit chars
//   REAL          a STRING holding the float as "%12.3e" with three exponent
//                 digits ("  7.500e+002"); read back with four significant
//                 digits (9987.064 comes back as 9987)
//   WORD-OF-REAL  the float truncated toward zero to an int, stored as WORD
//
// A file is read into a copy of the open project, which is replaced only
// when the whole sequence was read and found consistent; a file is written
// to a temporary file beside the target that replaces the target only once
// it is complete, so a failure never destroys the previous file.

#include <string>
#include <string_view>

#include "frontend/model/project_state.h"
#include "frontend/model/result.h"

namespace wysk {

// The bytes of the project file for state; filePath is the document's file
// path, stored as the fifth item.
std::string projectFileBytes(const ProjectState& state, const std::string& filePath);

// Reads a project from bytes into current. The solver paths stored in the
// file are checked for the format but not taken over: current keeps its own
// start directory and solver, deck and concentration paths. On success the
// file path stored in the file is put into storedFilePath (when given);
// otherwise current is left untouched and the failure is one line naming
// source, the byte offset and the item.
Status readProjectBytes(ProjectState& current, std::string_view bytes, const std::string& source,
                        std::string* storedFilePath = nullptr);

// Loads the project file at path into current. On success fileOpened
// becomes 1 and the flags stored in the file are taken over; a failure is
// "Not able to open file." and a line saying why, with current unchanged.
Status loadProject(ProjectState& current, const std::string& path,
                   std::string* storedFilePath = nullptr);

// Saves state to path, storing path as the document's file path and
// untitled = 0. On success untitled and modified become 0; a failure is
// "Not able to create file." and a line saying why, with the previous file
// at path and state unchanged (still modified).
Status saveProject(ProjectState& state, const std::string& path);

} // namespace wysk
