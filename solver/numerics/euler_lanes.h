#pragma once
// Eight series summed side by side as scaledEulerSum (scaled_euler_sum.h)
// sums each of them, bit for bit, on processors with AVX-512.
//
// A term's trip through the Euler table is a chain of dependent additions,
// and a short sum spends much of its time on the branches that grow the
// table and end the sum: they differ from one sum to the next, and the
// processor guesses them wrong. Here lane j of eight-double registers
// belongs to sum j, and the branches are taken for all lanes together: every
// term goes through the levels of the deepest table among the lanes, a lane
// keeping the value that leaves its own last level and the entry compared
// with it, so that levels beyond a lane's table only hold values it never
// reads. Each lane grows its table, counts its small increments and stops
// under masks, with the IEEE additions, multiplications and
// comparisons of the scalar sum in its order (no fused multiply-add). A
// lane whose term falls outside the range the scaled table keeps exactly
// (or is not a number) stops there and is marked to be summed again by
// scaledEulerSum, which then goes on as EulerSum does.
//
// The lanes form their terms themselves, as the bounded directions' series
// have them (series_terms.h): term n of lane j is decay_j[n-1] *
// shape_j[n-1] * c[n-1] * S[n-1], with the time part of the lane's time, the
// shapes at the lane's coordinate and the coefficients every lane shares.
// The observation-point run sums up to eight coordinates' series at one
// quadrature time at once, so that the lanes end their sums at about the
// same term; lanes at one time read its time parts once for all.

#include "solver/numerics/euler_sum.h"

#include <cstddef>
#include <cstdint>

namespace velmor {

class EulerLanes {
public:
    static constexpr int lanes = 8;
    static constexpr int maxTable = EulerSum::maxTable;

    // Whether the processor can run the lanes (AVX-512 Foundation).
    static bool available();

    // `count` (0..lanes) sums in lanes 0..count-1; the other lanes stay idle.
    explicit EulerLanes(int count);

    // The terms of the series in the lanes, 0-based: term i of lane j is 0
    // for i >= live[j] and where decay[j][i] < 0 (a cut term), else
    // decay[j][i] * shape[j][i] * c[i] * S[i], multiplied in that order.
    // An idle lane's live is 0; its pointers are not read.
    struct Terms {
        const double* decay[lanes] = {};
        const double* shape[lanes] = {};
        std::int64_t live[lanes] = {};
        const double* c = nullptr;
        const double* S = nullptr;
    };
    // Feeds terms from .. end - 1 of every lane, from 0 on and each range
    // where the one before ended; decay[j] and shape[j] must hold terms up to
    // min(end, live[j]) - 1. Stops early once no lane is summing any more;
    // returns whether that is so.
    bool feed(const Terms& terms, std::size_t from, std::size_t end);
    // Once fed: lane j's sum so far, whether it converged, and whether it
    // met a term the lanes cannot take (its sum must be formed again by
    // scaledEulerSum; sum and converged then mean nothing).
    double sum(int j) const { return s_.sum[j]; }
    bool converged(int j) const { return (s_.converged >> j & 1U) != 0; }
    bool summedAgain(int j) const { return (s_.again >> j & 1U) != 0; }

    // What the AVX-512 build reads and writes, the tables as it reads them.
    // The tables and counts are written by the feed that takes term 1 and
    // read only after it, so a new set of lanes leaves them unset: the
    // observation-point run starts thousands of sets of lanes.
    struct alignas(64) State {
        double W[maxTable][lanes];
        double running[lanes];      // the running sums
        double sum[lanes] = {};     // each lane's sum: when it stopped, else running
        double scale[lanes];        // 2^-used
        std::int64_t used[lanes];   // table entries in use
        std::int64_t small[lanes];  // small increments in a row
        std::uint8_t active = 0;    // lanes still summing, one bit each
        std::uint8_t converged = 0; // lanes that converged
        std::uint8_t again = 0;     // lanes that met a term out of range
        bool begun = false;         // term 1 fed
    };

private:
    State s_;
};

#if defined(__x86_64__)
// The trip of terms from .. end - 1 through the lanes, built for AVX-512.
bool feedEulerLanesAvx512(EulerLanes::State& s, const EulerLanes::Terms& terms, std::size_t from,
                          std::size_t end);
#endif

} // namespace velmor
