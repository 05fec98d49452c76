// An observation-point deck holds one data set; whatever follows it is not
// computed, and velmorw says so on standard error while the run itself is
// unchanged and ends with status 0.
#include "solver_process.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor::testing {
namespace {

DataSetSpec wells() {
    DataSetSpec s;
    s.title = "WELLS";
    s.points = {{15.0, 0.0, 0.0}, {40.0, 2.0, 0.0}};
    return s;
}

TEST(ObservationDeckNotice, OneLineWhenMoreThanTheDataSetFollows) {
    const DataSetSpec first = wells();
    DataSetSpec second = wells();
    second.title = "SECOND";
    second.Q = 7.0;
    const std::string one = deckText(1, {first});
    const std::string notice =
        "velmorw: vm1.dat line " + std::to_string(splitLines(one).size() + 1) +
        ": an observation-point run reads one data set; the rest of the deck is ignored\n";

    const SolverResult alone = runSolverOn(one);
    ASSERT_EQ(alone.status, 0) << alone.errors;
    ASSERT_TRUE(alone.concentrations);

    struct Case {
        const char* name;
        std::string deck;
        std::string errors;
    };
    const Case cases[] = {
        {"one data set", one, ""},
        {"two data sets", deckText(1, {first, second}), notice},
        {"three data sets", deckText(1, {first, second, second}), notice},
        {"stray text", one + "not a data set\n", notice},
        {"blank records only", one + "\n    \n\t\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolverResult r = runSolverOn(c.deck);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_EQ(r.listing, alone.listing);
        EXPECT_EQ(r.concentrations, alone.concentrations);
    }
}

} // namespace
} // namespace velmor::testing
