// An input far beyond any real one is refused within little more storage
// than its own size: the real wysk under an address-space limit.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace wysk {
namespace {

namespace fs = std::filesystem;

TEST(LargeInput, WellsFileLineOfCommasIsRefusedByItsCount) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    // 40 million commas: taking the line apart into its empty fields took
    // over 600 MB, beyond the 500 MB the run may use.
    const fs::path dir = fs::temp_directory_path() / ("wysk_large_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "wells.csv", std::ios::binary) << std::string(40000000, ',');
    const std::string command = "cd '" + dir.string() +
                                "' && ulimit -v 500000 && '" WYSK_PATH
                                "' --batch --points wells.csv 2> errors.txt";
    const int raw = std::system(command.c_str());
    std::ifstream in(dir / "errors.txt");
    std::ostringstream errors;
    errors << in.rdbuf();
    fs::remove_all(dir);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
    EXPECT_NE(errors.str().find("wells.csv line 1: the header names 40000001 columns; a wells "
                                "file has at most 6"),
              std::string::npos)
        << errors.str().substr(0, 300);
}

} // namespace
} // namespace wysk
