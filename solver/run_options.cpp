#include "solver/run_options.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace velmor {

namespace {

// More workers than this only add start-up cost.
constexpr int maxThreads = 1024;

} // namespace

RunOptions runOptionsFromEnvironment() {
    RunOptions options;
    options.threads = static_cast<int>(std::thread::hardware_concurrency());
    if (options.threads < 1) {
        options.threads = 1;
    }
    if (const char* text = std::getenv("VELMORW_THREADS"); text != nullptr && *text != '\0') {
        const std::string_view s(text);
        int value = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec != std::errc() || end != s.data() + s.size() || value < 1 || value > maxThreads) {
            throw std::invalid_argument("VELMORW_THREADS must be a whole number from 1 to " +
                                        std::to_string(maxThreads) + ", not \"" + std::string(s) +
                                        "\"");
        }
        options.threads = value;
    }
    if (const char* text = std::getenv("VELMORW_REFERENCE"); text != nullptr && *text != '\0') {
        const std::string_view s(text);
        if (s != "0" && s != "1") {
            throw std::invalid_argument("VELMORW_REFERENCE must be 0 or 1, not \"" +
                                        std::string(s) + "\"");
        }
        options.reference = s == "1";
    }
    return options;
}

} // namespace velmor
