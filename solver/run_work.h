#pragma once
// How much computing a data set asks for, and so how many threads are worth
// starting for it. Starting a worker and waking it for every pass costs some
// hundred microseconds of a shared machine; a deck that computes in about a
// millisecond (the front end's start-up deck) is done sooner on the calling
// thread alone than on two.

#include "solver/data_set.h"
#include "solver/run_options.h"
#include "solver/worker_pool.h"

namespace velmor {

// The data set's computing on one thread, in microseconds, estimated from its
// counts with round costs of the fast path's steps (a table entry, a node's
// release step, a quadrature time at a point, a series term, a listed value).
// The grid run reads the x, y and z lists, the observation-point run the
// points and ngl, the Gauss-Legendre count.
double gridRunWork(const DataSet& ds);
double observationRunWork(const DataSet& ds, int ngl);

// The threads worth starting for `microseconds` of work: one for every
// minimumWorkPerThread of it, at least 1 and at most `available`.
int threadsForWork(double microseconds, int available);

// Lets `pool` use the threads worth starting for `microseconds` of work, or
// all of options.threads where VELMORW_THREADS gave their number.
void useThreadsForWork(WorkerPool& pool, const RunOptions& options, double microseconds);

// Each thread beside the caller should have this much work, in microseconds.
inline constexpr double minimumWorkPerThread = 2000.0;

} // namespace velmor
