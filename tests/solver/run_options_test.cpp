// The default thread count follows the CPUs the process may use: its
// affinity mask and a smaller cgroup v2 quota; VELMORW_THREADS overrides it.
#include "solver/run_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sched.h>
#include <string>

namespace velmor {
namespace {

TEST(RunOptions, CpuMaxQuotaRoundsUpToWholeCpus) {
    struct Case {
        const char* text;
        std::optional<int> threads;
    };
    const Case cases[] = {
        {"max 100000", std::nullopt}, {"max 100000\n", std::nullopt}, {"150000 100000", 2},
        {"50000 100000", 1},          {"100000 100000\n", 1},         {"100001 100000", 2},
        {"250000 50000", 5},          {"0 100000", std::nullopt},     {"max", std::nullopt},
        {"", std::nullopt},           {"1.5 1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(threadsFromCpuMax(c.text), c.threads) << '"' << c.text << '"';
    }
}

// A cgroup file system written out in a scratch directory: the process's
// cgroup file, the v2 root's cgroup.controllers and the cpu.max of some levels.
class CgroupTree : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() /
                ("velmor_cgroup_" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(root_ / "fs");
        write("fs/cgroup.controllers", "cpuset cpu io memory pids\n");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void write(const std::filesystem::path& relative, const std::string& text) {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::optional<int> quota() { return cgroupQuotaThreads(root_ / "self", root_ / "fs"); }

    std::filesystem::path root_;
};

TEST_F(CgroupTree, TightestQuotaOnTheWayToTheRoot) {
    write("self", "4:memory:/elsewhere\n0::/job/step\n");
    write("fs/job/cpu.max", "150000 100000\n");
    write("fs/job/step/cpu.max", "max 100000\n");
    EXPECT_EQ(quota(), 2);
    write("fs/job/step/cpu.max", "50000 100000\n");
    EXPECT_EQ(quota(), 1);
    write("fs/cpu.max", "max 100000\n"); // the root's own file, where there is one
    EXPECT_EQ(quota(), 1);
}

TEST_F(CgroupTree, NoQuotaWithoutAUnifiedHierarchyOrItsFiles) {
    write("self", "0::/job\n");
    EXPECT_EQ(quota(), std::nullopt); // no cpu.max anywhere
    write("fs/job/cpu.max", "max 100000\n");
    EXPECT_EQ(quota(), std::nullopt);
    write("fs/job/cpu.max", "300000 100000\n");
    write("self", "1:cpu:/job\n"); // cgroup v1 only
    EXPECT_EQ(quota(), std::nullopt);
    // A v2 path in the cgroup file, but no v2 hierarchy at the root.
    write("self", "0::/job\n");
    EXPECT_EQ(quota(), 3);
    std::filesystem::remove(root_ / "fs/cgroup.controllers");
    EXPECT_EQ(quota(), std::nullopt);
}

// Runs `check` with the calling thread bound to the first `cpus` CPUs of its
// mask and VELMORW_THREADS unset, then restores both.
template <class Check> void withCpus(int cpus, Check check) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    cpu_set_t narrow;
    CPU_ZERO(&narrow);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < cpus; ++cpu) {
        if (CPU_ISSET(cpu, &original)) {
            CPU_SET(cpu, &narrow);
            ++taken;
        }
    }
    if (taken < cpus) {
        GTEST_SKIP() << "fewer than " << cpus << " CPUs available";
    }
    const char* threads = std::getenv("VELMORW_THREADS");
    const std::optional<std::string> saved =
        threads != nullptr ? std::optional<std::string>(threads) : std::nullopt;
    unsetenv("VELMORW_THREADS");
    ASSERT_EQ(sched_setaffinity(0, sizeof narrow, &narrow), 0);
    check();
    sched_setaffinity(0, sizeof original, &original);
    if (saved) {
        setenv("VELMORW_THREADS", saved->c_str(), 1);
    }
}

TEST(RunOptions, DefaultFollowsTheAffinityMask) {
    for (int cpus : {1, 2}) {
        withCpus(cpus, [cpus] {
            EXPECT_EQ(affinityThreadCount(), cpus);
            // A quota can only lower the count.
            const int threads = runOptionsFromEnvironment().threads;
            EXPECT_GE(threads, 1);
            EXPECT_LE(threads, cpus);
        });
    }
}

TEST(RunOptions, ThreadsVariableOverridesTheDefault) {
    withCpus(1, [] {
        setenv("VELMORW_THREADS", "3", 1);
        EXPECT_EQ(runOptionsFromEnvironment().threads, 3);
        unsetenv("VELMORW_THREADS");
    });
}

} // namespace
} // namespace velmor
