#pragma once
// The enhanced-metafile records of the drawing surface's operations, each
// built from the canvas's own types. Every function returns a record made
// with libUEMF (free() it, or hand it to EmfRecordStream::add), or null when
// it could not be allocated.
//
// Coordinates are logical units of the metafile's MM_TEXT mapping, one per
// reference-device pixel; bounds are inclusive device rectangles as the
// format keeps them.

#include <cstdint>
#include <string>
#include <vector>

#include <uemf.h>

#include "frontend/plot/canvas.h"
#include "frontend/plot/emf_reference_device.h"
#include "frontend/plot/translucent_bitmap.h"

namespace wysk {

// The description of the header: application and picture name, each ended
// by a zero, and one more zero.
std::u16string emfDescription(const std::string& application, const std::string& picture);

// UTF-8 text as the UTF-16 the text records carry; bytes that are not UTF-8
// are taken as Latin-1.
std::u16string utf16Text(const std::string& text);

// The header: bounds of what was drawn, frame in hundredths of a
// millimetre, description and reference device. Counts are filled in when
// the file is assembled.
char* headerRecord(const Rect& bounds, const Rect& frame, const std::u16string& description,
                   const EmfReferenceDevice& device);

// Objects: each is created under a new handle, which is stored in handle.
char* createPenRecord(std::uint32_t& handle, EMFHANDLES* handles, const Pen& pen);
char* createBrushRecord(std::uint32_t& handle, EMFHANDLES* handles, const Brush& brush);
char* createFontRecord(std::uint32_t& handle, EMFHANDLES* handles, const FontSpec& font);
char* selectRecord(std::uint32_t handle, EMFHANDLES* handles);
// Deletes the object and frees its handle; handle becomes 0.
char* deleteRecord(std::uint32_t& handle, EMFHANDLES* handles);

// Modes and colors.
char* mixModeRecord(MixMode mode);
char* backgroundModeRecord(BackgroundMode mode);
char* backgroundColorRecord(Color color);
char* textColorRecord(Color color);
// Odd-even polygon filling, text at its top-left corner, stretched bitmaps
// that drop pixels instead of blending them, and one unit per pixel.
std::vector<char*> initialModeRecords();
// Nothing is drawn outside the rectangle (right and bottom exclusive).
char* clipRecord(const Rect& clip);

// Shapes; bounds is the inclusive device rectangle they cover.
char* polylineRecord(const std::vector<Point>& points, const Rect& bounds);
char* polygonRecord(const std::vector<Point>& points, const Rect& bounds);
char* rectangleRecord(const Rect& box);
char* ellipseRecord(const Rect& box);
// Text with the advance of each UTF-16 unit; at a reference point, top-left.
char* textRecord(Point at, const std::u16string& text, const std::vector<int>& advances,
                 const Rect& bounds);
// The whole of bitmap stretched into target (left <= right, top <=
// bottom); mirrored in x or y as asked.
char* stretchBitmapRecord(const Bitmap& bitmap, const Rect& target, bool mirrorX, bool mirrorY);
// The same for a see-through bitmap, blended over what is drawn under it by
// each pixel's alpha; target has the bitmap's own size.
char* alphaBlendRecord(const TranslucentBitmap& bitmap, const Rect& target, bool mirrorX,
                       bool mirrorY);

} // namespace wysk
