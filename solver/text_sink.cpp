/*
 * Repeats ::write until the whole text has gone to the descriptor; an empty text succeeds without
 * a call.
 */
#include "solver/text_sink.h"

#include <cerrno>
#include <cstddef>
#include <unistd.h>

namespace velmor {

bool writeToDescriptor(int fd, std::string_view text) {
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written == 0) {
            errno = EIO; // nothing written, and no reason given
        }
        if (written <= 0) {
            return false;
        }
        // If 4 of 10 bytes were taken, the next turn writes the remaining 6.
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace velmor
