#include "frontend/plot/emf_reader.h"

#include <emf2svg.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace wysk {

namespace {

// The header record: type 1, its size (at least the 88 bytes of the
// original header), the " EMF" signature at byte 40 and the file's length
// in bytes at 48.
constexpr std::uint32_t kHeaderRecord = 1;
constexpr std::uint32_t kSmallestHeader = 88;
constexpr std::uint32_t kSignature = 0x464D4520;

std::uint32_t u32(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool hasMetafileHeader(std::span<const unsigned char> file) {
    if (file.size() < kSmallestHeader) {
        return false;
    }
    const std::uint32_t size = u32(file, 4);
    return u32(file, 0) == kHeaderRecord && size >= kSmallestHeader && size <= file.size() &&
           size % 4 == 0 && u32(file, 40) == kSignature && u32(file, 48) <= file.size();
}

} // namespace

Result<std::string> readEmf(std::span<const unsigned char> file) {
    if (!hasMetafileHeader(file)) {
        return Result<std::string>::failure("not an enhanced metafile");
    }
    // The converter takes its input as writable bytes of its own.
    std::vector<char> contents(file.begin(), file.end());
    generatorOptions options{};
    options.nameSpace = nullptr;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* svg = nullptr;
    std::size_t length = 0;
    const int converted = emf2svg(contents.data(), contents.size(), &svg, &length, &options);
    std::string text = svg != nullptr ? std::string(svg, length) : std::string();
    std::free(svg);
    if (converted == 0 || text.empty()) {
        return Result<std::string>::failure("the metafile holds no picture");
    }
    return text;
}

} // namespace wysk
