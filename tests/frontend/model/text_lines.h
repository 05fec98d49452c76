#pragma once
// The lines of a text as the tests compare them: split at LF, a CR before
// it kept, so that line ends stay visible in the comparisons.

#include <sstream>
#include <string>
#include <vector>

namespace wysk {

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace wysk
