// The listing and vm1.con of a run do not depend on the files an earlier run
// left in the directory: they are written over from the first byte and cut
// to their own length, on success and when a data set fails.
#include "solver_process.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor::testing {
namespace {

struct PreviousFilesCase {
    const char* name;
    std::string deck;
    int status;
};

std::string failingSecondDataSet() {
    DataSetSpec bad;
    bad.dt = 0.0;
    return deckText(0, {DataSetSpec{}, bad});
}

std::string observationDeck(bool rateList) {
    DataSetSpec s;
    s.NGL = 8;
    s.KBEGIN = 1;
    s.points = {{10.0, 0.0, 0.0}, {20.0, 2.0, 0.0}};
    if (rateList) {
        // vm1.con stays empty.
        s.NRATE = 2;
        s.rates = {3.0, 4.0};
    }
    return deckText(1, {s});
}

TEST(PreviousResults, EarlierFilesLeaveNoTrace) {
    // Longer than anything these decks write, and without a line end at all;
    // and shorter than anything they write, which is written over whole.
    const std::string stales[] = {std::string(200000, 'x'), std::string("x")};
    const PreviousFilesCase cases[] = {
        {"grid run", deckText(0, {DataSetSpec{}}), 0},
        {"grid run failing in its second data set", failingSecondDataSet(), 1},
        {"observation-point run", observationDeck(false), 0},
        {"observation-point run with a rate list", observationDeck(true), 0},
    };
    for (const PreviousFilesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SolverResult fresh = runSolverOn(c.deck);
        ASSERT_EQ(fresh.status, c.status) << fresh.errors;
        ASSERT_TRUE(fresh.concentrations.has_value());
        for (const std::string& stale : stales) {
            SCOPED_TRACE("earlier files of " + std::to_string(stale.size()) + " bytes");
            const SolverResult after =
                runSolverOn(c.deck, {}, {{"vm1.out", stale}, {"vm1.con", stale}});
            EXPECT_EQ(after.status, c.status);
            EXPECT_EQ(after.errors, fresh.errors);
            EXPECT_EQ(after.listing, fresh.listing);
            EXPECT_EQ(after.concentrations, fresh.concentrations);
        }
    }
}

} // namespace
} // namespace velmor::testing
