// A results file written over through its own buffer: every byte arrives in
// order whatever the sizes of the pieces, the file is cut to what was
// written, and a failed write is reported when the file is closed.
#include "solver/overwritten_file.h"

#include "file_contents.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace velmor {
namespace {

using velmor_testing::fileContents;

TEST(OverwrittenFile, PiecesOfAnySizeArriveInOrderAndTheFileIsCutToThem) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmor_over_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "vm1.out";
    // Small pieces, one that fills the buffer past its end, one larger
    // than the buffer, and the small ones again.
    const std::vector<std::size_t> sizes{1, 13, 65530, 7, 70000, 3, 131072, 0, 5};
    std::string expected;
    for (const std::string& before : {std::string(300000, '#'), std::string(10, '#')}) {
        SCOPED_TRACE(before.size());
        {
            OverwrittenFile stale;
            ASSERT_TRUE(stale.open(path));
            stale.write(before);
            ASSERT_TRUE(stale.close());
        }
        OverwrittenFile file;
        ASSERT_TRUE(file.open(path));
        expected.clear();
        for (std::size_t k = 0; k < sizes.size(); ++k) {
            const std::string piece(sizes[k], static_cast<char>('a' + k));
            file.write(piece);
            expected += piece;
        }
        EXPECT_TRUE(file.close());
        EXPECT_EQ(fileContents(path), expected);
    }
    std::filesystem::remove_all(dir);
}

TEST(OverwrittenFile, AFailedWriteIsReportedWhenTheFileIsClosed) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    for (const std::size_t size : {std::size_t{10}, std::size_t{200000}}) {
        SCOPED_TRACE(size);
        OverwrittenFile file;
        ASSERT_TRUE(file.open("/dev/full"));
        file.write(std::string(size, 'x'));
        errno = 0;
        EXPECT_FALSE(file.close());
        EXPECT_EQ(errno, ENOSPC);
    }
}

} // namespace
} // namespace velmor
