#pragma once
// The backdrop pictures a document keeps: the imported bitmap and metafile,
// held in memory until the next import of their kind, and the DXF drawing
// named by the project, read again only when its file changes. None of them
// is stored in the project file; they stay when another project is opened.

#include <optional>
#include <string>
#include <vector>

#include "frontend/plot/backdrop_drawing.h"
#include "frontend/plot/dib_reader.h"
#include "frontend/plot/dxf_cache.h"

namespace wysk {

// A message an import shows, in the order shown.
struct ImportMessage {
    enum class Icon { Warning, Information };
    Icon icon = Icon::Information;
    std::string text;
    friend bool operator==(const ImportMessage&, const ImportMessage&) = default;
};

class BackdropStore {
public:
    // Reads the bitmap file at path in place of the current bitmap; a file
    // that cannot be read leaves none. The messages to show: a file that
    // cannot be opened is reported ("Not able to open file.") and then
    // treated as one that is not a bitmap ("Couldn't load DIB", after "DIB
    // is too large" for a bitmap with impossible sides).
    std::vector<ImportMessage> importBitmap(const std::string& path);
    // Reads the enhanced metafile at path in place of the current one; a
    // file that is not a metafile leaves none. Whether one was read.
    bool importMetafile(const std::string& path);

    const std::optional<DibPicture>& bitmap() const { return bitmap_; }
    const std::optional<std::string>& metafileSvg() const { return metafileSvg_; }

    // The DXF drawing of the project's dxfFileName (see DxfCache).
    DxfLookup dxf(const std::string& name) { return dxf_.lookup(name); }
    const DxfCache& dxfCache() const { return dxf_; }

    // What a drawing shows: the two pictures and the DXF drawing of lookup.
    BackdropPictures pictures(const DxfLookup& lookup) const;

private:
    std::optional<DibPicture> bitmap_;
    std::optional<std::string> metafileSvg_;
    DxfCache dxf_;
};

} // namespace wysk
