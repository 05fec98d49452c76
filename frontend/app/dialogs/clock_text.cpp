/*
 * Formats a time as local clock text with fixed English names, giving an empty string if the
 * conversion fails.
 */
#include "frontend/app/dialogs/clock_text.h"

#include <array>
#include <cstdio>

namespace wysk {

std::string clockText(std::time_t t) {
    // Indexed by tm_wday, where 0 is Sunday, so the order must stay.
    static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed",
                                                         "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return {};
    }
    // The layout asctime is defined with: "%.3s %.3s%3d %.2d:%.2d:%.2d %d".
    std::array<char, 64> text{};
    // %3d supplies the blank before the day: the 5th gives "Jan  5", the 16th "Jan 16".
    std::snprintf(text.data(), text.size(), "%.3s %.3s%3d %.2d:%.2d:%.2d %d",
                  kDays[static_cast<std::size_t>(local.tm_wday)],
                  kMonths[static_cast<std::size_t>(local.tm_mon)], local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, local.tm_year + 1900);
    return text.data();
}

} // namespace wysk
