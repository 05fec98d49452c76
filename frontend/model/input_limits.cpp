/*
 * Words the refusal of an oversized file; the byte count follows kMaxReadFileBytes, the 256 MiB is
 * literal text.
 */
#include "frontend/model/input_limits.h"

namespace wysk {

std::string fileTooLarge(const std::string& path) {
    return path + " is larger than " + std::to_string(kMaxReadFileBytes) +
           " bytes (256 MiB), more than any file the program reads";
}

} // namespace wysk
