// The threads a data set is given follow its work: a deck that computes in
// about a millisecond (the front end's start-up deck) runs on the calling
// thread alone and starts no thread, large runs use the CPUs there are, and
// a thread count given with VELMORW_THREADS is kept.
#include "solver_process.h"

#include "solver/data_set.h"
#include "solver/deck_reader.h"
#include "solver/run_work.h"
#include "solver/worker_pool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace velmor::testing {
namespace {

DataSet readOne(const std::string& text, RunKind kind) {
    DeckReader deck(text);
    deck.readFreeInteger("mode record");
    std::optional<DataSet> ds = readDataSet(deck, kind);
    EXPECT_TRUE(ds.has_value());
    return ds ? *ds : DataSet{};
}

std::string startUpDeck() {
    std::ifstream in(std::string(EXAMPLES_DIR) + "/grid_run.dat", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The large grid run of the whole-run benchmark: 101 x 101 x 3 nodes, output
// every 20 steps up to 200, bounded width.
DataSetSpec largeGrid() {
    DataSetSpec s;
    s.NX = s.NY = 101;
    s.NZ = 3;
    s.NMAX = 1000;
    s.KBEGIN = 20;
    s.KEND = 200;
    s.KINT = 20;
    s.INTERMIT = 1;
    s.IWIDTH = 1;
    s.W = 100.0;
    s.x.clear();
    s.y.clear();
    for (int i = 0; i <= 100; ++i) {
        s.x.push_back(5.0 * i);
        s.y.push_back(1.0 * i);
    }
    s.z = {0.0, 2.5, 5.0};
    return s;
}

// The observation-point run of the benchmark: 100 wells, NGL 64, bounded
// width and depth, two output times.
DataSetSpec hundredWells() {
    DataSetSpec s;
    s.NX = s.NY = s.NZ = 0;
    s.NMAX = 1000;
    s.KBEGIN = 100;
    s.KEND = 101;
    s.KINT = 1;
    s.IWIDTH = s.IDEPTH = 1;
    s.W = 100.0;
    s.H = 10.0;
    for (int i = 0; i < 100; ++i) {
        s.points.push_back({5.0 + 20.0 * (i % 10), 30.0 + 4.0 * (i / 10), 0.5 + 0.05 * i});
    }
    return s;
}

TEST(RunWork, ThreadsFollowTheWork) {
    struct Case {
        double microseconds;
        int available;
        int threads;
    };
    const Case cases[] = {
        {0.0, 8, 1},
        {minimumWorkPerThread - 1.0, 8, 1},
        {2.0 * minimumWorkPerThread, 8, 2},
        {2.5 * minimumWorkPerThread, 8, 2},
        {100.0 * minimumWorkPerThread, 8, 8},
        {100.0 * minimumWorkPerThread, 1, 1},
        {1.0e30, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(threadsForWork(c.microseconds, c.available), c.threads)
            << c.microseconds << " us on " << c.available;
    }
}

TEST(RunWork, StartUpDeckRunsAloneAndLargeRunsShareTheCpus) {
    const DataSet startUp = readOne(startUpDeck(), RunKind::grid);
    EXPECT_EQ(threadsForWork(gridRunWork(startUp), 2), 1);
    const DataSet large = readOne(deckText(0, {largeGrid()}), RunKind::grid);
    EXPECT_EQ(threadsForWork(gridRunWork(large), 2), 2);
    const DataSet wells = readOne(deckText(1, {hundredWells()}), RunKind::observation);
    EXPECT_EQ(threadsForWork(observationRunWork(wells, 64), 2), 2);
    // A handful of wells at a few times is below a thread's start.
    DataSetSpec few = hundredWells();
    few.points.resize(3);
    const DataSet fewWells = readOne(deckText(1, {few}), RunKind::observation);
    EXPECT_EQ(threadsForWork(observationRunWork(fewWells, 64), 2), 1);
}

TEST(RunWork, ThePoolStartsOnlyTheThreadsTheWorkIsGiven) {
    WorkerPool pool(4);
    std::vector<int> done(16, 0);
    auto pass = [&] { pool.run(16, [&](int i) { ++done[static_cast<std::size_t>(i)]; }); };
    RunOptions chosen;
    chosen.threads = 4;
    useThreadsForWork(pool, chosen, 10.0);
    pass();
    EXPECT_EQ(pool.started(), 1);
    useThreadsForWork(pool, chosen, 2.0 * minimumWorkPerThread);
    pass();
    EXPECT_EQ(pool.started(), 2);
    RunOptions given = chosen;
    given.threadsGiven = true;
    useThreadsForWork(pool, given, 10.0);
    pass();
    EXPECT_EQ(pool.started(), 4);
    EXPECT_EQ(done, std::vector<int>(16, 3));
}

} // namespace
} // namespace velmor::testing
