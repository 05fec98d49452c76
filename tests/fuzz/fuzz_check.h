#pragma once
// What a harness found wrong with a reader's promise: the reader's own
// behaviour, not a sanitizer report, so the harness says what broke and
// aborts, which libFuzzer reports as a crash with the input that caused it.

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void check(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "reader broke its promise: %s\n", promise);
        std::abort();
    }
}

} // namespace fuzz
