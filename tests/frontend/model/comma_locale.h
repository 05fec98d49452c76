#pragma once
// A locale whose decimal point is a comma, for tests that files are written
// and read the same whatever locale the user runs the program in. Where no
// such locale is installed one is compiled with localedef into the temporary
// directory and found through LOCPATH.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace wysk::test_support {

// Switches the whole process to a decimal-comma locale and restores the
// previous locale when it goes out of scope. active() tells whether a
// locale could be had.
class CommaLocale {
public:
    CommaLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr || compileAndSet();
    }
    ~CommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool active() const { return active_; }

private:
    // Test programs may run at the same time: each compiles into a directory
    // of its own and moves it into place; the first one there wins.
    static bool compileAndSet() {
        namespace fs = std::filesystem;
        const fs::path shared = fs::temp_directory_path() / "wysk-test-locales";
        std::error_code ec;
        if (!fs::exists(shared / "de_DE.UTF-8", ec)) {
            std::string own = (fs::temp_directory_path() / "wysk-test-locales-XXXXXX").string();
            if (::mkdtemp(own.data()) == nullptr) {
                return false;
            }
            const std::string compile =
                "localedef -i de_DE -f UTF-8 '" + own + "/de_DE.UTF-8' >/dev/null 2>&1";
            const bool compiled = std::system(compile.c_str()) == 0;
            if (!compiled || std::rename(own.c_str(), shared.c_str()) != 0) {
                fs::remove_all(own, ec);
            }
        }
        ::setenv("LOCPATH", shared.c_str(), 1);
        return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }

    std::string previous_;
    bool active_ = false;
};

} // namespace wysk::test_support
