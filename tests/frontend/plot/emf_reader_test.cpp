#include "frontend/plot/emf_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "metafile_bytes.h"

namespace wysk {
namespace {

void put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) {
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    }
}

std::uint32_t get32(const std::vector<unsigned char>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    }
    return v;
}

// The test metafile with 16 bytes of description text in its header (the
// header grows from 88 to 104 bytes), which says it holds count UTF-16
// characters at offset.
std::vector<unsigned char> withDescription(unsigned char fill, std::uint32_t count,
                                           std::uint32_t offset) {
    std::vector<unsigned char> b = testing::metafileBytes(100, 100, {0, 0, 100, 50, 0x0000ff});
    b.insert(b.begin() + 88, 16, fill);
    put32(b, 4, 104);
    put32(b, 48, static_cast<std::uint32_t>(b.size()));
    put32(b, 60, count);
    put32(b, 64, offset);
    return b;
}

// Damaged metafiles are refused or drawn, and never read past (the
// sanitizer build reports any read beyond the bytes).
TEST(EmfReader, DamagedMetafilesAreRefusedWithoutReadingPastThem) {
    // A description of letters without any NUL, inside the header: drawn,
    // the description not being needed for the picture.
    const Result<std::string> unterminated = readEmf(withDescription('A', 8, 88));
    ASSERT_TRUE(unterminated.ok()) << unterminated.message();
    EXPECT_NE(unterminated->find("<svg"), std::string::npos);

    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"a description beyond the header", withDescription('A', 9, 88)});
    cases.push_back({"a description inside the fixed fields", withDescription('A', 4, 40)});
    std::vector<unsigned char> longRecord =
        testing::metafileBytes(100, 100, {0, 0, 100, 50, 0x0000ff});
    put32(longRecord, 88 + 4, 4000); // the brush record runs past the file
    cases.push_back({"a record longer than the file", longRecord});
    std::vector<unsigned char> noEnd = testing::metafileBytes(100, 100, {0, 0, 100, 50, 0x0000ff});
    noEnd.resize(noEnd.size() - 20);
    put32(noEnd, 48, static_cast<std::uint32_t>(noEnd.size()));
    cases.push_back({"no end-of-file record", noEnd});
    std::vector<unsigned char> shortBrush =
        testing::metafileBytes(100, 100, {0, 0, 100, 50, 0x0000ff});
    ASSERT_EQ(get32(shortBrush, 88), 39u);
    put32(shortBrush, 88 + 4, 8); // a brush record without its brush
    cases.push_back({"a record too short for its type", shortBrush});
    for (const Case& c : cases) {
        const Result<std::string> read = readEmf(c.bytes);
        EXPECT_FALSE(read.ok()) << c.what;
    }
}

} // namespace
} // namespace wysk
