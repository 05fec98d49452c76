#include "frontend/model/text_file.h"

#include <fstream>
#include <sstream>

#include "frontend/model/atomic_file.h"

namespace wysk {

std::string withTextLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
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
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return Status::failure("cannot read " + path);
    }
    return text.str();
}

} // namespace wysk
