#pragma once
// How a run is carried out, from the environment. Neither choice changes a
// byte of the results:
//
//   VELMORW_THREADS    worker threads (default: as many of the CPUs this
//                      process may run on, see defaultThreadCount, as the
//                      data set has work for, see run_work.h)
//   VELMORW_REFERENCE  1: evaluate every node's time integral directly and
//                      single-threaded, the x factor anew for every release
//                      step, as the reference the fast path is measured
//                      against

#include <filesystem>
#include <optional>
#include <string_view>

namespace velmor {

struct RunOptions {
    int threads = 1;
    bool threadsGiven = false; // VELMORW_THREADS set: the threads are not chosen from the work
    bool reference = false;
};

// Throws std::invalid_argument with a message naming the variable when a
// value is not usable.
RunOptions runOptionsFromEnvironment();

// The CPUs the calling thread may run on (its affinity mask), at least 1.
int affinityThreadCount();

// The whole CPUs a cgroup v2 cpu.max text ("<quota> <period>" in
// microseconds, quota "max" for none) grants, rounded up: "150000 100000"
// gives 2. Nothing when there is no quota or the text is not understood.
std::optional<int> threadsFromCpuMax(std::string_view cpuMax);

// The tightest cpu.max quota on the way from the process's cgroup (the
// "0::<path>" line of selfCgroup, as in /proc/self/cgroup) up to the root
// of the cgroup v2 hierarchy mounted at cgroupRoot. Nothing when no level
// sets a quota or the files are not there (cgroup v1, no cgroup file system,
// no cgroup.controllers at cgroupRoot).
std::optional<int> cgroupQuotaThreads(const std::filesystem::path& selfCgroup,
                                      const std::filesystem::path& cgroupRoot);

// The default number of threads: the affinity count, or the cgroup quota of
// /proc/self/cgroup under /sys/fs/cgroup where that is smaller.
int defaultThreadCount();

} // namespace velmor
