/*
 * Takes the extension from a path and lowers only A to Z, so the locale plays no part.
 */
#include "frontend/gis/file_extension.h"

#include <filesystem>

namespace wysk {

std::string lowerCaseExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return extension;
}

} // namespace wysk
