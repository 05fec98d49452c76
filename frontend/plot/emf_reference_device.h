#pragma once
// The device whose pixels an enhanced metafile's logical units are, and the
// conversion of its pixels to the hundredths of a millimetre of the
// metafile's frame.

#include "frontend/plot/canvas.h"

namespace wysk {

// Its size in pixels and in millimetres.
struct EmfReferenceDevice {
    Size pixels;
    Size millimetres;
};

// A rectangle of reference pixels in hundredths of a millimetre: each
// coordinate times the device's millimetres times 100, divided by its
// pixels, in integer arithmetic in that order.
Rect hundredthsOfMillimetre(const Rect& pixels, const EmfReferenceDevice& device);

} // namespace wysk
