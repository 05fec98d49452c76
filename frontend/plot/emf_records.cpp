/*
 * Builds the metafile records of a drawing, one libUEMF call or a short chain of them per record,
 * from the canvas's own values. A record comes back as a heap block that the caller owns, or as
 * null when it could not be made; EmfRecordStream::add takes either, copying and freeing the one
 * and marking the stream spoiled for the other. Pens, brushes and fonts go through the shared
 * handle table: creating fills in the handle that selecting and deleting then use. Points and
 * pixel rows are first converted into local buffers, so a finished record holds its own copy of
 * them.
 */
#include "frontend/plot/emf_records.h"

#include <uemf.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace wysk {

namespace {

// The color is 0xRRGGBB with the top byte ignored: 0x00FF8000 gives red 255, green 128, blue 0.
U_COLORREF colorRef(Color c) {
    return colorref3_set(static_cast<std::uint8_t>((c >> 16) & 0xff),
                         static_cast<std::uint8_t>((c >> 8) & 0xff),
                         static_cast<std::uint8_t>(c & 0xff));
}

// The edges are copied as they are, so the caller must already have made right and bottom
// inclusive where a record wants bounds.
U_RECTL rectL(const Rect& r) {
    return U_RECTL{r.left, r.top, r.right, r.bottom};
}

U_POINTL pointL(Point p) {
    return U_POINTL{p.x, p.y};
}

// One point outside -32768 .. 32767 sends the whole figure to the 32-bit record, since a record
// has a single point size.
bool fitsSixteenBits(const std::vector<Point>& points) {
    constexpr int lo = std::numeric_limits<std::int16_t>::min();
    constexpr int hi = std::numeric_limits<std::int16_t>::max();
    return std::all_of(points.begin(), points.end(),
                       [](Point p) { return p.x >= lo && p.x <= hi && p.y >= lo && p.y <= hi; });
}

// Points in the record's own form: 16-bit where every point fits, which
// halves the size of a color contour's thousands of cells.
template <class Make16, class Make32>
char* pointsRecord(const std::vector<Point>& points, const Rect& bounds, Make16 make16,
                   Make32 make32) {
    const auto count = static_cast<std::uint32_t>(points.size());
    // The check must come before the narrowing casts: an x of 40000 would otherwise wrap to
    // -25536.
    if (fitsSixteenBits(points)) {
        std::vector<U_POINT16> small(points.size());
        std::transform(points.begin(), points.end(), small.begin(), [](Point p) {
            return point16_set(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y));
        });
        return make16(rectL(bounds), count, small.data());
    }
    std::vector<U_POINTL> large(points.size());
    std::transform(points.begin(), points.end(), large.begin(), pointL);
    return make32(rectL(bounds), count, large.data());
}

// A face name as LOGFONT keeps it: at most 31 UTF-16 units and a zero.
std::vector<std::uint16_t> faceName(const std::string& face) {
    std::u16string text = utf16Text(face);
    // A name of 40 units is cut to 31, so the last of the 32 units stays zero and ends the name.
    text.resize(std::min<std::size_t>(text.size(), U_LF_FACESIZE - 1));
    std::vector<std::uint16_t> name(U_LF_FACESIZE, 0);
    std::copy(text.begin(), text.end(), name.begin());
    return name;
}

// Pixel rows of a device-independent bitmap of bytesPerPixel bytes (3: blue,
// green, red; 4: blue, green, red, alpha), bottom row first, each row padded
// to a multiple of 4 bytes. A pixel's bytes are the low bytes of its
// 0xAARRGGBB word, lowest first.
template <class Pixels>
std::string dibRows(const Pixels& bitmap, std::size_t bytesPerPixel, bool mirrorX, bool mirrorY) {
    const auto width = static_cast<std::size_t>(bitmap.width);
    // Rounds the row up to whole 4-byte words: 5 pixels of 3 bytes are 15 bytes, (15 + 3) / 4 * 4
    // = 16. The extra bytes keep the zero they are filled with below.
    const std::size_t rowBytes = (width * bytesPerPixel + 3) / 4 * 4;
    std::string rows(rowBytes * static_cast<std::size_t>(bitmap.height), '\0');
    for (int row = 0; row < bitmap.height; ++row) {
        // DIB row 0 is the bottom of the picture.
        const int sourceY = mirrorY ? row : bitmap.height - 1 - row;
        // The start is worked out anew for each row, because out stops before the padding of the
        // row above.
        char* out = rows.data() + static_cast<std::size_t>(row) * rowBytes;
        for (int x = 0; x < bitmap.width; ++x) {
            // Mirroring is done by reading the source backwards: in a width of 4, x = 0 takes
            // column 3.
            const std::uint32_t c = bitmap.at(mirrorX ? bitmap.width - 1 - x : x, sourceY);
            // For 0x80112233, three bytes give 33 22 11 and four add the alpha, 80.
            for (std::size_t k = 0; k < bytesPerPixel; ++k) {
                *out++ = static_cast<char>((c >> (8 * k)) & 0xff);
            }
        }
    }
    return rows;
}

// A bitmap record made by make(bounds, info, size, rows) from the pixel
// rows of a width x height bitmap of bitsPerPixel.
template <class Make>
char* bitmapRecord(std::string& rows, int width, int height, int bitsPerPixel, const Rect& target,
                   Make make) {
    const auto size = static_cast<std::uint32_t>(rows.size());
    // The positive height declares the rows to be bottom-up, which is the order dibRows writes. No
    // color table follows, as pixels of 24 or 32 bits carry their own color.
    const U_BITMAPINFOHEADER header = bitmapinfoheader_set(
        width, height, 1, static_cast<std::uint16_t>(bitsPerPixel), U_BI_RGB, size, 0, 0, 0, 0);
    PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
    if (info == nullptr) {
        return nullptr;
    }
    // The target's right and bottom are exclusive and the record's bounds inclusive: a target from
    // 10 to 20 has bounds 10 to 19.
    const Rect bounds{target.left, target.top, target.right - 1, target.bottom - 1};
    char* record = make(rectL(bounds), info, size, rows.data());
    std::free(info);
    return record;
}

} // namespace

// The two names each end in a zero and one more zero ends the list: "KESTO" and "save" make 5 + 1
// + 4 + 2 = 12 units. All of them count towards the length in the header.
std::u16string emfDescription(const std::string& application, const std::string& picture) {
    std::u16string text = utf16Text(application);
    text += u'\0';
    text += utf16Text(picture);
    text += u'\0';
    text += u'\0';
    return text;
}

// Decodes UTF-8, and takes a byte that does not start a well-formed sequence as the character of
// that number, so text in Latin-1 still comes out readable.
std::u16string utf16Text(const std::string& text) {
    std::u16string out;
    // Enough for any input: a sequence never gives more units than it has bytes.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell the length; 0 marks a byte that cannot lead, such as a
        // stray continuation byte 0x80 .. 0xBF.
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1f
                        : length == 3 ? lead & 0x0f
                                      : lead & 0x07;
        // Tested before the loop reads on, so a sequence cut off by the end of the text is not
        // followed past it.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next >> 6) == 2;
            // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3f);
        }
        if (!valid || code > 0x10ffff) {
            out += static_cast<char16_t>(lead);
            // Only the one byte is used up, so the bytes after it are tried again as leads of
            // their own.
            ++i;
            continue;
        }
        // Above 0xFFFF a character needs a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving
        // 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xd800 + (code >> 10));
            out += static_cast<char16_t>(0xdc00 + (code & 0x3ff));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += length;
    }
    return out;
}

// The bounds are in device pixels, the frame in hundredths of a millimetre. The byte, record and
// handle counts are not known yet; EmfRecordStream::file fills them in.
char* headerRecord(const Rect& bounds, const Rect& frame, const std::u16string& description,
                   const EmfReferenceDevice& device) {
    std::vector<std::uint16_t> text(description.begin(), description.end());
    return U_EMRHEADER_set(rectL(bounds), rectL(frame), nullptr, static_cast<U_CBSTR>(text.size()),
                           text.data(), sizel_set(device.pixels.width, device.pixels.height),
                           sizel_set(device.millimetres.width, device.millimetres.height), 0);
}

char* createPenRecord(std::uint32_t& handle, EMFHANDLES* handles, const Pen& pen) {
    // A style other than solid or dotted becomes the null pen, which draws no outline.
    const std::uint32_t style = pen.style == PenStyle::Solid    ? U_PS_SOLID
                                : pen.style == PenStyle::Dotted ? U_PS_DOT
                                                                : U_PS_NULL;
    // Width 0: one device pixel whatever the mapping.
    return createpen_set(&handle, handles, logpen_set(style, U_POINT{0, 0}, colorRef(pen.color)));
}

// A hollow brush is written as the null brush, which leaves the inside of a figure unpainted
// whatever its color.
char* createBrushRecord(std::uint32_t& handle, EMFHANDLES* handles, const Brush& brush) {
    return createbrushindirect_set(
        &handle, handles,
        logbrush_set(brush.hollow ? U_BS_NULL : U_BS_SOLID, colorRef(brush.color), 0));
}

// The height is passed on with its sign, which matters in a LOGFONT: negative is the em height,
// positive the cell height.
char* createFontRecord(std::uint32_t& handle, EMFHANDLES* handles, const FontSpec& font) {
    std::vector<std::uint16_t> face = faceName(font.face);
    std::vector<std::uint16_t> style(U_LF_FACESIZE, 0);
    // The text angle turns both the line and the characters.
    const U_LOGFONT logFont = logfont_set(
        font.height, font.width, font.escapement, font.escapement, font.weight, font.italic ? 1 : 0,
        font.underline ? 1 : 0, font.strikeOut ? 1 : 0, U_DEFAULT_CHARSET, U_OUT_DEFAULT_PRECIS,
        U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_DONTCARE, face.data());
    U_LOGFONT_PANOSE full = logfont_panose_set(logFont, face.data(), style.data(), 0,
                                               panose_set(0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    return extcreatefontindirectw_set(&handle, handles, nullptr, reinterpret_cast<char*>(&full));
}

char* selectRecord(std::uint32_t handle, EMFHANDLES* handles) {
    return selectobject_set(handle, handles);
}

// Frees the handle's place in the table for a later object, which is why the file header counts
// handles by the table's peak.
char* deleteRecord(std::uint32_t& handle, EMFHANDLES* handles) {
    return deleteobject_set(&handle, handles);
}

char* mixModeRecord(MixMode mode) {
    // Inverting: not (pen xor screen), so that drawing a figure twice
    // restores what was under it.
    return U_EMRSETROP2_set(mode == MixMode::Invert ? U_R2_NOTXORPEN : U_R2_COPYPEN);
}

// Opaque fills the gaps of dotted lines and the cells of text with the background color;
// transparent leaves them alone.
char* backgroundModeRecord(BackgroundMode mode) {
    return U_EMRSETBKMODE_set(mode == BackgroundMode::Opaque ? U_OPAQUE : U_TRANSPARENT);
}

char* backgroundColorRecord(Color color) {
    return U_EMRSETBKCOLOR_set(colorRef(color));
}

char* textColorRecord(Color color) {
    return U_EMRSETTEXTCOLOR_set(colorRef(color));
}

// Modes that the other records rely on. Text is placed by the left end of its baseline, so a
// caller that has the top of the cell must add the ascent first. Polygons fill by the even-odd
// rule, and shrunk bitmaps drop pixels instead of combining them. The caller takes over every
// record in the list.
std::vector<char*> initialModeRecords() {
    return {U_EMRSETMAPMODE_set(U_MM_TEXT), U_EMRSETPOLYFILLMODE_set(U_ALTERNATE),
            U_EMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT | U_TA_NOUPDATECP),
            U_EMRSETSTRETCHBLTMODE_set(U_COLORONCOLOR)};
}

// Intersecting can only make the clip area smaller; a later call cannot widen it again.
char* clipRecord(const Rect& clip) {
    return U_EMRINTERSECTCLIPRECT_set(rectL(clip));
}

char* polylineRecord(const std::vector<Point>& points, const Rect& bounds) {
    return pointsRecord(points, bounds, U_EMRPOLYLINE16_set, U_EMRPOLYLINE_set);
}

// The polygon closes itself and is filled with the selected brush, while the polyline above stays
// open and uses the pen alone.
char* polygonRecord(const std::vector<Point>& points, const Rect& bounds) {
    return pointsRecord(points, bounds, U_EMRPOLYGON16_set, U_EMRPOLYGON_set);
}

char* rectangleRecord(const Rect& box) {
    return U_EMRRECTANGLE_set(rectL(box));
}

char* ellipseRecord(const Rect& box) {
    return U_EMRELLIPSE_set(rectL(box));
}

char* textRecord(Point at, const std::u16string& text, const std::vector<int>& advances,
                 const Rect& bounds) {
    std::vector<std::uint16_t> units(text.begin(), text.end());
    std::vector<std::uint32_t> dx(text.size(), 0);
    // Each unit needs an entry: missing advances stay 0 and surplus ones are ignored. Negative
    // ones become 0, since the field is unsigned and -1 would read as 4294967295.
    for (std::size_t i = 0; i < dx.size() && i < advances.size(); ++i) {
        dx[i] = static_cast<std::uint32_t>(std::max(advances[i], 0));
    }
    // The 2 is the size of a unit in bytes, and the rectangle ending at -1, -1 is empty, as the
    // text is neither clipped nor backed by one.
    char* body = emrtext_set(pointL(at), static_cast<U_NUM_STR>(units.size()), 2, units.data(), 0,
                             U_RECTL{0, 0, -1, -1}, dx.data());
    if (body == nullptr) {
        return nullptr;
    }
    char* record = U_EMREXTTEXTOUTW_set(rectL(bounds), U_GM_COMPATIBLE, 0.0F, 0.0F,
                                        reinterpret_cast<PU_EMRTEXT>(body));
    std::free(body);
    return record;
}

// The pixels themselves are mirrored, so the record's width and height need no negative sign. The
// 3 bytes here and the 24 bits below must agree.
char* stretchBitmapRecord(const Bitmap& bitmap, const Rect& target, bool mirrorX, bool mirrorY) {
    std::string rows = dibRows(bitmap, 3, mirrorX, mirrorY);
    return bitmapRecord(rows, bitmap.width, bitmap.height, 24, target,
                        [&](U_RECTL bounds, PU_BITMAPINFO info, std::uint32_t size, char* pixels) {
                            return U_EMRSTRETCHDIBITS_set(
                                bounds, point32_set(target.left, target.top),
                                point32_set(target.right - target.left, target.bottom - target.top),
                                point32_set(0, 0), point32_set(bitmap.width, bitmap.height),
                                U_DIB_RGB_COLORS, U_SRCCOPY, info, size, pixels);
                        });
}

// Keeps the fourth byte of each pixel as its alpha. The colors must already be multiplied by it:
// red at alpha 0x80 is 0x80800000, not 0x80FF0000.
char* alphaBlendRecord(const TranslucentBitmap& bitmap, const Rect& target, bool mirrorX,
                       bool mirrorY) {
    std::string rows = dibRows(bitmap, 4, mirrorX, mirrorY);
    // Each pixel over the page by its own (premultiplied) alpha, the
    // picture as a whole fully opaque.
    constexpr std::uint8_t kSourceOver = 0;
    const U_BLEND blend{kSourceOver, 0, 0xff, U_AC_SRC_ALPHA};
    return bitmapRecord(rows, bitmap.width, bitmap.height, 32, target,
                        [&](U_RECTL bounds, PU_BITMAPINFO info, std::uint32_t size, char* pixels) {
                            // The source is taken whole and the transform is the identity, so only
                            // the two sizes decide the scaling.
                            return U_EMRALPHABLEND_set(
                                bounds, pointL({target.left, target.top}),
                                pointL({target.right - target.left, target.bottom - target.top}),
                                pointL({0, 0}), pointL({bitmap.width, bitmap.height}),
                                U_XFORM{1.0F, 0.0F, 0.0F, 1.0F, 0.0F, 0.0F}, colorref3_set(0, 0, 0),
                                U_DIB_RGB_COLORS, blend, info, size, pixels);
                        });
}

} // namespace wysk
