/*
 * Reads a picture file as raw bytes, decodes it, and keeps the result in an optional that stays
 * empty when nothing could be read. Both imports clear their picture before opening the file, so a
 * failed import also drops the previous one. pictures() then hands out pointers into those
 * optionals, with null for a missing picture.
 */
#include "frontend/plot/backdrop_store.h"

#include <span>

#include "frontend/model/text_file.h"
#include "frontend/plot/emf_reader.h"

namespace wysk {

namespace {

std::span<const unsigned char> bytesOf(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

} // namespace

std::vector<ImportMessage> BackdropStore::importBitmap(const std::string& path) {
    using Icon = ImportMessage::Icon;
    bitmap_.reset();
    std::vector<ImportMessage> messages;
    const Result<std::string> file = readTextFile(path);
    if (!file) {
        messages.push_back({Icon::Warning, "Not able to open file.\n" + file.message()});
        messages.push_back({Icon::Information, kCouldntLoadDibMessage});
        return messages;
    }
    Result<DibPicture> picture = readDib(bytesOf(*file));
    if (!picture) {
        messages.push_back({Icon::Information, picture.message()});
        // The reader may already have answered with the general text; the check keeps it from
        // being shown twice.
        if (picture.message() != kCouldntLoadDibMessage) {
            messages.push_back({Icon::Information, kCouldntLoadDibMessage});
        }
        return messages;
    }
    bitmap_ = std::move(picture).value();
    return messages;
}

bool BackdropStore::importMetafile(const std::string& path) {
    metafileSvg_.reset();
    const Result<std::string> file = readTextFile(path);
    if (!file) {
        return false;
    }
    Result<std::string> svg = readEmf(bytesOf(*file));
    if (svg) {
        metafileSvg_ = std::move(svg).value();
    }
    return metafileSvg_.has_value();
}

BackdropPictures BackdropStore::pictures(const DxfLookup& lookup) const {
    // The pointers refer to this store's own members, so a later import of that kind makes them
    // stale.
    return {bitmap_ ? &bitmap_->bitmap : nullptr, metafileSvg_ ? &*metafileSvg_ : nullptr,
            lookup.drawing};
}

} // namespace wysk
