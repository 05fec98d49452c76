#pragma once
// The clock of the progress box, in the 24-character form of the C library's
// asctime: "Sun Sep 16 01:03:52 1973" (day of the month padded with a blank,
// English day and month names whatever the locale).

#include <ctime>
#include <string>

namespace wysk {

// The local time of t in that form, without asctime's closing line break.
std::string clockText(std::time_t t);

} // namespace wysk
