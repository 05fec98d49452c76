#pragma once
// A small enhanced metafile written record by record: a white page of
// width x height device units with one solid rectangle, as the tests of the
// metafile backdrop need it.

#include <cstdint>
#include <vector>

namespace wysk::testing {

struct MetafileRectangle {
    int left, top, right, bottom;
    std::uint32_t colorRef; // 0x00BBGGRR
};

inline std::vector<unsigned char> metafileBytes(int width, int height,
                                                const MetafileRectangle& rect) {
    std::vector<unsigned char> b;
    const auto put = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b.push_back(static_cast<unsigned char>(v >> (8 * i)));
        }
    };
    const auto s = [](int v) { return static_cast<std::uint32_t>(v); };
    // Header: bounds in device units, frame in 0.01 mm (one unit = 0.1 mm),
    // signature, version, bytes and records (patched), handles, no
    // description or palette, the reference device's size in pixels and mm.
    put(1);
    put(88);
    for (const int v : {0, 0, width - 1, height - 1}) {
        put(s(v));
    }
    for (const int v : {0, 0, width * 10 - 1, height * 10 - 1}) {
        put(s(v));
    }
    put(0x464D4520);
    put(0x10000);
    put(0); // bytes
    put(0); // records
    put(2); // two handles (the table's slot 0 and the brush), reserved 0
    put(0);
    put(0);
    put(0);
    for (const int v : {width, height, width / 10, height / 10}) {
        put(s(v));
    }
    // CREATEBRUSHINDIRECT 1: solid; SELECTOBJECT 1; RECTANGLE; EOF.
    for (const std::uint32_t v : {39U, 24U, 1U, 0U, rect.colorRef, 0U}) {
        put(v);
    }
    for (const std::uint32_t v : {37U, 12U, 1U}) {
        put(v);
    }
    put(43);
    put(24);
    for (const int v : {rect.left, rect.top, rect.right, rect.bottom}) {
        put(s(v));
    }
    for (const std::uint32_t v : {14U, 20U, 0U, 16U, 20U}) {
        put(v);
    }
    const auto size = static_cast<std::uint32_t>(b.size());
    for (int i = 0; i < 4; ++i) {
        b[48 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(size >> (8 * i));
        b[52 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(5U >> (8 * i));
    }
    return b;
}

} // namespace wysk::testing
