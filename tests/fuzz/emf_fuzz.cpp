// The backdrop metafile reader on arbitrary bytes: the header check, then
// libemf2svg's conversion. A file is refused with a message, or read into
// an SVG drawing; nothing a crash, a sanitizer or a slow input reports.

#include "frontend/plot/emf_reader.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wysk::Result<std::string> read =
        wysk::readEmf(std::span<const unsigned char>(data, size));
    if (!read) {
        fuzz::check(!read.message().empty(), "a refusal says why");
        return 0;
    }
    fuzz::check(read->find("<svg") != std::string::npos, "a metafile read is an SVG drawing");
    return 0;
}
