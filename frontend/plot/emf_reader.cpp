#include "frontend/plot/emf_reader.h"

#include <emf2svg.h>
#include <uemf_safe.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace wysk {

namespace {

// The header record: type 1, its size (at least the 88 bytes of the
// original header), the " EMF" signature at byte 40, the file's length in
// bytes at 48 and the description's length and offset at 60 and 64.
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
    if (u32(file, 0) != kHeaderRecord || size < kSmallestHeader || size > file.size() ||
        size % 4 != 0 || u32(file, 40) != kSignature || u32(file, 48) > file.size()) {
        return false;
    }
    // The description (nDescription UTF-16 characters at offDescription)
    // lies inside the header record, after its fixed fields.
    const std::uint64_t characters = u32(file, 60);
    const std::uint64_t offset = u32(file, 64);
    return characters == 0 || (offset >= kSmallestHeader && offset + 2 * characters <= size);
}

constexpr std::uint32_t kEndOfFileRecord = 14;

// Every record up to the end-of-file record lies inside the file, and
// libUEMF finds each one's own counts and offsets inside the record. The
// converter trusts them: a record that lies about them would have it read
// past the file.
bool recordsAreSound(std::span<const unsigned char> file) {
    std::size_t at = 0;
    while (file.size() - at >= 8) {
        const std::uint32_t type = u32(file, at);
        const std::uint32_t size = u32(file, at + 4);
        if (size < 8 || size % 4 != 0 || size > file.size() - at ||
            U_emf_record_safe(reinterpret_cast<const char*>(file.data() + at)) == 0) {
            return false;
        }
        if (type == kEndOfFileRecord) {
            return true;
        }
        at += size;
    }
    return false;
}

} // namespace

Result<std::string> readEmf(std::span<const unsigned char> file) {
    if (!hasMetafileHeader(file)) {
        return Result<std::string>::failure("not an enhanced metafile");
    }
    if (!recordsAreSound(file)) {
        return Result<std::string>::failure("the metafile's records do not fit in it");
    }
    // The converter takes its input as writable bytes of its own. The
    // description (application and picture names) draws nothing; the
    // converter would read it up to NUL characters that a damaged file
    // may not hold, so it is not handed on.
    std::vector<char> contents(file.begin(), file.end());
    std::fill(contents.begin() + 60, contents.begin() + 68, '\0');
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
