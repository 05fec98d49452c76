#pragma once
// The DXF backdrop as the document keeps it: read and parsed once, and read
// again only when the file changes (another path, size or modification time
// to the nanosecond), so a repaint, a scroll step or an export draws the
// file as it is without parsing a large site plan again.
//
// A file that cannot be opened is reported once per name: the first lookup
// that fails says so, the following ones draw without it quietly, until a
// file of that name has been read again.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "frontend/plot/dxf_drawing.h"

namespace wysk {

// The message of a DXF file that cannot be opened.
inline constexpr const char* kCannotOpenDxfMessage = "Cannot open input file!";

// The name that means "no DXF file".
inline constexpr const char* kNoDxfFileName = "abcdefg.123";

struct DxfLookup {
    // The drawing, or none (no file named, or it cannot be opened); kept
    // by the cache until its next lookup.
    const DxfDrawing* drawing = nullptr;
    // The file could not be opened.
    bool missing = false;
    // ... and this is the first time for this name: show the message.
    bool firstReport = false;
};

class DxfCache {
public:
    // The drawing of the DXF file name (the project's dxfFileName), read
    // only when the file differs from the one last read.
    DxfLookup lookup(const std::string& name);
    // How many times a file was read and parsed.
    int reads() const { return reads_; }

private:
    struct FileKey {
        std::string path;
        std::uintmax_t size = 0;
        std::int64_t modifiedSeconds = 0;
        long modifiedNanoseconds = 0;
        friend bool operator==(const FileKey&, const FileKey&) = default;
    };
    static std::optional<FileKey> keyOf(const std::string& path);

    std::optional<FileKey> key_;
    std::unique_ptr<const DxfDrawing> drawing_;
    // The names whose failure has been reported.
    std::set<std::string> reported_;
    int reads_ = 0;
};

} // namespace wysk
