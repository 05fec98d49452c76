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
// The observation-point run sums the series of one coordinate at eight
// quadrature times at once: the same shapes and coefficients, the time
// parts of each lane's time.

#include "solver/numerics/euler_sum.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace velmor {

class EulerLanes {
public:
    static constexpr int lanes = 8;
    static constexpr int maxTable = EulerSum::maxTable;

    // Whether the processor can run the lanes (AVX-512 Foundation).
    static bool available();

    // `count` (0..lanes) sums in lanes 0..count-1; the other lanes stay idle.
    explicit EulerLanes(int count);

    // Feeds the next rows of terms, row r holding the next term of every
    // lane (rows[r * lanes + j] for lane j), the first row fed being term 1.
    // Stops early once no lane is summing any more; returns whether that is
    // so.
    bool feed(std::span<const double> rows);

    // Once fed: lane j's sum so far, whether it converged, and whether it
    // met a term the lanes cannot take (its sum must be formed again by
    // scaledEulerSum; sum and converged then mean nothing).
    double sum(int j) const { return s_.sum[j]; }
    bool converged(int j) const { return (s_.converged >> j & 1U) != 0; }
    bool summedAgain(int j) const { return (s_.again >> j & 1U) != 0; }

    // What the AVX-512 build reads and writes, laid out as its registers.
    struct alignas(64) State {
        double W[maxTable][lanes] = {};
        double running[lanes] = {};     // the running sums
        double sum[lanes] = {};         // each lane's sum: when it stopped, else running
        double scale[lanes] = {};       // 2^-used
        std::int64_t used[lanes] = {};  // table entries in use
        std::int64_t small[lanes] = {}; // small increments in a row
        std::uint8_t active = 0;        // lanes still summing, one bit each
        std::uint8_t converged = 0;     // lanes that converged
        std::uint8_t again = 0;         // lanes that met a term out of range
        bool begun = false;             // term 1 fed
    };

private:
    State s_;
};

#if defined(__x86_64__)
// The trip of `count` rows through the lanes, built for AVX-512.
bool feedEulerLanesAvx512(EulerLanes::State& s, const double* rows, std::size_t count);
#endif

} // namespace velmor
