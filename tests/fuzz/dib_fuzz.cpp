// The backdrop bitmap reader on arbitrary bytes: the header, colour table
// and row checks, then Qt's decoder. A file is refused with one of the two
// messages the window shows, or read into a picture whose pixels fill its
// width and height and whose palette holds at most 256 colours.

#include "frontend/plot/dib_reader.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wysk::Result<wysk::DibPicture> read =
        wysk::readDib(std::span<const unsigned char>(data, size));
    if (!read) {
        fuzz::check(read.message() == wysk::kCouldntLoadDibMessage ||
                        read.message() == wysk::kDibTooLargeMessage,
                    "a refusal is one of the bitmap messages");
        return 0;
    }
    const wysk::Bitmap& bitmap = read->bitmap;
    fuzz::check(bitmap.width > 0 && bitmap.height > 0, "a picture read has pixels");
    fuzz::check(bitmap.pixels.size() == static_cast<std::size_t>(bitmap.width) *
                                            static_cast<std::size_t>(bitmap.height),
                "the pixels fill the picture");
    fuzz::check(read->palette.size() <= 256, "a palette has at most 256 colours");
    return 0;
}
