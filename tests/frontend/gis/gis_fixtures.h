#pragma once
// A scratch directory for the map files the tests write, and grids whose
// values tell every node apart, so that a flipped or shifted raster shows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/model/project_state.h"
#include "frontend/plot/plot_fixtures.h"

namespace wysk::testing {

class ScratchDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "wysk-gis-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string file(const std::string& name) const { return directory_ + "/" + name; }

    std::string directory_;
};

// nx x ny nodes on the window, node (i, j) holding f(x, y) of its world
// position; the contour levels split the range in equal steps.
template <typename F>
ProjectState gridOf(int nx, int ny, float x0, float x1, float y0, float y1, F f) {
    std::vector<float> values;
    for (int i = 1; i <= nx; ++i) {
        for (int j = 1; j <= ny; ++j) {
            const double x = x0 + (static_cast<double>(x1) - x0) * (i - 1) / (nx - 1);
            const double y = y0 + (static_cast<double>(y1) - y0) * (j - 1) / (ny - 1);
            values.push_back(static_cast<float>(f(x, y)));
        }
    }
    return stateWithGrid(nx, ny, x0, x1, y0, y1, values);
}

} // namespace wysk::testing
