#pragma once
// GDAL as this program uses it: the drivers registered once, and GDAL's own
// error messages caught instead of printed, so that a failure reaches the
// user in one message that names the file.

#include <string>

namespace wysk {

// Registers GDAL's raster and vector drivers; later calls do nothing.
void registerGdalDrivers();

// While it lives, GDAL's errors on this thread are kept, not printed.
class GdalErrorTrap {
public:
    GdalErrorTrap();
    GdalErrorTrap(const GdalErrorTrap&) = delete;
    GdalErrorTrap& operator=(const GdalErrorTrap&) = delete;
    ~GdalErrorTrap();

    // What GDAL last reported, or fallback when it reported nothing.
    std::string lastMessage(const std::string& fallback) const;
};

} // namespace wysk
