// Every data set of a deck is computed as if it were alone: the root scan
// of a bounded thermal depth and the rate array start afresh.
#include "solver_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace velmor::testing {
namespace {

std::string fixture(const char* name) {
    std::ifstream in(std::filesystem::path(TEST_DATA_DIR) / "solver" / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Split {
    std::string first;  // mode record and first data set
    std::string second; // mode record and second data set
};

// Splits a two-data-set deck at the title that starts with `secondTitle`.
Split splitDeck(const std::string& deck, std::string_view secondTitle) {
    const std::size_t modeEnd = deck.find('\n') + 1;
    std::string marker(1, '\n');
    marker.append(secondTitle);
    const std::size_t at = deck.find(marker) + 1;
    return {deck.substr(0, at), deck.substr(0, modeEnd) + deck.substr(at)};
}

void expectComputedAsIfAlone(const char* name, std::string_view secondTitle) {
    const std::string deck = fixture(name);
    const Split split = splitDeck(deck, secondTitle);
    const SolverResult both = runSolverOn(deck);
    const SolverResult first = runSolverOn(split.first);
    const SolverResult second = runSolverOn(split.second);
    ASSERT_EQ(both.status, 0) << both.errors;
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(both.listing, first.listing + second.listing);
    ASSERT_TRUE(both.concentrations && second.concentrations);
    EXPECT_EQ(*both.concentrations, *second.concentrations);
    // The two data sets differ, so an unchanged result would prove nothing.
    EXPECT_NE(first.concentrations, second.concentrations);
}

TEST(DataSetIndependence, SecondThermalBoundedDepthFindsItsOwnFirstRoot) {
    // The first data set's first eigenvalue (about 1.43 on a depth of 1 m)
    // lies above the second's first root (about 0.86): a scan carried over
    // from it would skip that root.
    expectComputedAsIfAlone("two_thermal_bounded_depth.dat", "SECOND THERMAL");
    const SolverResult second =
        runSolverOn(splitDeck(fixture("two_thermal_bounded_depth.dat"), "SECOND THERMAL").second);
    const std::string heading = "    LIST OF Z-EIGENVALUES\n";
    const std::size_t list = second.listing.find(heading);
    ASSERT_NE(list, std::string::npos);
    // mu1 of mu*sin(mu) = Bi*cos(mu) with Bi = 1 is 0.86039, over H = 10.
    EXPECT_EQ(second.listing.substr(list + heading.size(), 17), "       0.8604E-01");
}

TEST(DataSetIndependence, SteadyDataSetAfterARateListReleasesAtItsOwnRate) {
    expectComputedAsIfAlone("rate_list_then_steady.dat", "SECOND DATA SET");
}

} // namespace
} // namespace velmor::testing
