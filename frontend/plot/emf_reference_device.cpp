/*
 * Scales left and right by the device's width and top and bottom by its height, so the two axes
 * may differ.
 */
#include "frontend/plot/emf_reference_device.h"

namespace wysk {

Rect hundredthsOfMillimetre(const Rect& pixels, const EmfReferenceDevice& device) {
    const auto convert = [](int v, int millimetres, int devicePixels) {
        if (devicePixels <= 0) {
            return 0;
        }
        // Multiplying in 64 bits avoids int overflow; 425 of 850 pixels across 215 mm gives 10750.
        return static_cast<int>(static_cast<long long>(v) * millimetres * 100 / devicePixels);
    };
    const Size& mm = device.millimetres;
    const Size& px = device.pixels;
    return {convert(pixels.left, mm.width, px.width), convert(pixels.top, mm.height, px.height),
            convert(pixels.right, mm.width, px.width),
            convert(pixels.bottom, mm.height, px.height)};
}

} // namespace wysk
