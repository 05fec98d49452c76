/*
 * Registers GDAL's drivers once and holds back its error output. Each trap pushes a handler and
 * pops it at its end, so traps must nest.
 */
#include "frontend/gis/gdal_session.h"

#include <cpl_error.h>
#include <gdal.h>
#include <mutex>

namespace wysk {

void registerGdalDrivers() {
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

GdalErrorTrap::GdalErrorTrap() {
    CPLPushErrorHandler(CPLQuietErrorHandler);
    // Without this, lastMessage could return an error from before the trap.
    CPLErrorReset();
}

GdalErrorTrap::~GdalErrorTrap() {
    CPLPopErrorHandler();
}

std::string GdalErrorTrap::lastMessage(const std::string& fallback) const {
    const char* message = CPLGetLastErrorMsg();
    return message != nullptr && *message != '\0' ? std::string(message) : fallback;
}

} // namespace wysk
