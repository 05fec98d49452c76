// velmorw --help states the limits and runs nothing: a directory with a deck
// in it is left without a listing or results.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>
#include <sys/wait.h>

namespace velmor::testing {
namespace {

namespace fs = std::filesystem;

TEST(SolverHelp, StatesTheLimitsAndRunsNothing) {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string,
    // and the path is taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "velmorw-help-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path directory = pattern;
    std::ofstream(directory / "vm1.dat") << "    0\n";
    const std::string command = "cd '" + directory.string() + "' && '" VELMORW_PATH "' --help";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // Reads until the program closes its output, so it cannot block on a full pipe while pclose
    // waits for it to exit.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const char* limit :
         {"at most 99999", "at most 268435456 values", "NGL at most 10000 ",
          "NP at most 1000000 observation points", "vm1.dat at most 1073741824 bytes"}) {
        // The space after "NGL at most 10000 " in the list keeps a larger number such as 100000
        // from matching.
        EXPECT_NE(output.find(limit), std::string::npos) << limit << "\n" << output;
    }
    EXPECT_FALSE(fs::exists(directory / "vm1.out"));
    EXPECT_FALSE(fs::exists(directory / "vm1.con"));
    fs::remove_all(directory);
}

} // namespace
} // namespace velmor::testing
