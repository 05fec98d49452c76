#include "frontend/plot/dxf_cache.h"

#include <sys/stat.h>

#include "frontend/model/text_file.h"

namespace wysk {

std::optional<DxfCache::FileKey> DxfCache::keyOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return FileKey{path, static_cast<std::uintmax_t>(info.st_size),
                   static_cast<std::int64_t>(info.st_mtim.tv_sec), info.st_mtim.tv_nsec};
}

DxfLookup DxfCache::lookup(const std::string& name) {
    if (name == kNoDxfFileName) {
        return {};
    }
    for (const std::string& path : dxfFileCandidates(name)) {
        // The key is taken before the file is read: a change while it is
        // read gives a newer key at the next lookup, and so a new read.
        const std::optional<FileKey> key = keyOf(path);
        if (!key) {
            continue;
        }
        if (key_ == key) {
            return {drawing_.get(), false, false};
        }
        const Result<std::string> text = readTextFile(path);
        if (!text) {
            continue;
        }
        ++reads_;
        key_ = key;
        drawing_ = std::make_unique<const DxfDrawing>(parseDxf(*text));
        reported_.erase(name);
        return {drawing_.get(), false, false};
    }
    const bool first = reported_.insert(name).second;
    return {nullptr, true, first};
}

} // namespace wysk
