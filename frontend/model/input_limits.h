#pragma once
// The most any input may ask the front end to hold. A project file, a wells
// file, the command line or a drawing beyond them is refused with a message
// naming the file and the place, so that no input makes the program take
// storage without bound (or draw for hours).

#include <cstddef>
#include <string>

namespace wysk {

// Grid nodes along x and along y (nx, ny): the dialogs have always accepted
// 10..100, and the project file, the runs and the drawing hold no more.
inline constexpr int kMinGridNodes = 10;
inline constexpr int kMaxGridNodes = 100;

// Measured wells (measuredCount): what the measured table and an
// observation-point run of the solver are meant for.
inline constexpr int kMaxMeasuredWells = 10000;

// Entities (lines, points, polylines) of a DXF backdrop and the vertices
// they hold together: a detailed site plan holds tens of thousands; a
// million is a whole town. The drawing stops there and says so.
inline constexpr std::size_t kMaxDxfEntities = 1000000;
inline constexpr std::size_t kMaxDxfVertices = 10000000;

// Pixels along either side of an exported bitmap (PNG, BMP: the picture's
// size times its scale): one of 10000 x 10000 already takes 400 MB while it
// is drawn.
inline constexpr int kMaxPictureSide = 10000;

// Bytes of a file read whole (a project file, a wells file, vm1.con): the
// largest project, 100 x 100 nodes and 10000 wells, takes under 2 MB.
inline constexpr std::size_t kMaxReadFileBytes = std::size_t{256} << 20;

// "PATH is larger than 268435456 bytes (256 MiB), ...", the refusal of a
// file beyond kMaxReadFileBytes.
std::string fileTooLarge(const std::string& path);

} // namespace wysk
