/*
 * Writes text with CR LF line ends through an atomic replace, and reads files back as raw bytes
 * under a size limit. Reading does not undo the line-end conversion.
 */
#include "frontend/model/text_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "frontend/model/atomic_file.h"
#include "frontend/model/input_limits.h"

namespace wysk {

std::string withTextLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        // A carriage return already present is kept, so "\r\n" would become "\r\r\n"; the text
        // should carry bare line feeds.
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

Status writeTextFile(const std::string& path, std::string_view text) {
    const Status written = writeFileAtomically(path, withTextLineEnds(text));
    if (!written) {
        return Status::failure("Not able to create file " + written.message());
    }
    return Status();
}

Result<std::string> readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Status::failure("cannot open " + path);
    }
    // Refused before reading where the size is known, while reading where it
    // is not (a pipe).
    std::error_code ec;
    // When file_size fails it returns the largest possible value, so ec is tested after it to keep
    // that from counting as too large.
    if (std::filesystem::is_regular_file(path, ec) &&
        std::filesystem::file_size(path, ec) > kMaxReadFileBytes && !ec) {
        return Status::failure(fileTooLarge(path));
    }
    std::string text;
    char buffer[65536];
    // The last block usually falls short and makes read() fail, so gcount() keeps its bytes: 70000
    // bytes arrive as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxReadFileBytes) {
            return Status::failure(fileTooLarge(path));
        }
    }
    if (in.bad()) {
        return Status::failure("cannot read " + path);
    }
    return text;
}

} // namespace wysk
