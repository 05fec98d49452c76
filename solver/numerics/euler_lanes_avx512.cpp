// EulerLanes::feed built for AVX-512: this file is compiled with -mavx512f
// on x86-64, and EulerLanes runs it only where the processor has it.
#include "solver/numerics/euler_lanes.h"

#if defined(__x86_64__)

#include "solver/numerics/euler_sum.h"
#include "solver/numerics/scaled_euler_sum.h"

#include <immintrin.h>

namespace velmor {

namespace {

constexpr int maxTable = EulerLanes::maxTable;

// scaled_euler::inRange, lane by lane.
__mmask8 inRange(__m512d t) {
    const __m512d a = _mm512_abs_pd(t);
    return _mm512_cmp_pd_mask(a, _mm512_setzero_pd(), _CMP_EQ_OQ) |
           (_mm512_cmp_pd_mask(a, _mm512_set1_pd(scaled_euler::smallestTerm), _CMP_GE_OQ) &
            _mm512_cmp_pd_mask(a, _mm512_set1_pd(scaled_euler::largestTerm), _CMP_LE_OQ));
}

// The lanes whose table ends at each level (used == level + 1), and the
// deepest table of the lanes in `lanes`.
struct Depths {
    __mmask8 last[maxTable];
    int deepest;
};

Depths depthsOf(__m512i used, __mmask8 lanes) {
    Depths d{};
    d.deepest = 1;
    for (int i = 0; i < maxTable; ++i) {
        d.last[i] = _mm512_cmpeq_epi64_mask(used, _mm512_set1_epi64(i + 1));
        if ((d.last[i] & lanes) != 0) {
            d.deepest = i + 1;
        }
    }
    return d;
}

} // namespace

bool feedEulerLanesAvx512(EulerLanes::State& s, const double* rows, std::size_t count) {
    std::size_t r = 0;
    __mmask8 active = s.active;
    __mmask8 again = s.again;
    __mmask8 converged = s.converged;
    __m512d W[maxTable];
    __m512d sum;    // running sums, read once a lane stops
    __m512d result; // the sums of the lanes that stopped
    __m512d scale;
    __m512i used;
    __m512i small;
    if (!s.begun) {
        if (count == 0) {
            return active == 0;
        }
        // Term 1: W[0] = T1, S = 0.5*T1, one entry.
        const __m512d first = _mm512_loadu_pd(rows);
        const __mmask8 out = active & ~inRange(first);
        again |= out;
        active &= ~out;
        W[0] = first;
        for (int i = 1; i < maxTable; ++i) {
            W[i] = _mm512_setzero_pd();
        }
        sum = _mm512_mul_pd(first, _mm512_set1_pd(0.5));
        result = sum;
        scale = _mm512_set1_pd(0.5);
        used = _mm512_set1_epi64(1);
        small = _mm512_setzero_si512();
        s.begun = true;
        r = 1;
    } else {
        for (int i = 0; i < maxTable; ++i) {
            W[i] = _mm512_load_pd(s.W[i]);
        }
        sum = _mm512_load_pd(s.running);
        result = _mm512_load_pd(s.sum);
        scale = _mm512_load_pd(s.scale);
        used = _mm512_load_si512(s.used);
        small = _mm512_load_si512(s.small);
    }
    const __m512d half = _mm512_set1_pd(0.5);
    const __m512d two = _mm512_set1_pd(2.0);
    const __m512d relTol = _mm512_set1_pd(EulerSum::relTol);
    const __m512i one = _mm512_set1_epi64(1);
    const __m512i tableFull = _mm512_set1_epi64(maxTable);
    const __m512i enough = _mm512_set1_epi64(EulerSum::neededSmall);
    // The tables change depth only when one grows: the masks of a step do
    // not wait for the step before unless it grew.
    Depths depths = depthsOf(used, active);
    for (; r < count && active != 0; ++r) {
        const __m512d t = _mm512_loadu_pd(rows + r * EulerLanes::lanes);
        if (const __mmask8 out = active & ~inRange(t); out != 0) {
            again |= out;
            active &= ~out;
        }
        // The term through the levels of the deepest table; a lane keeps the
        // value entering its last level (the entry the deepest average is
        // compared with) and the one leaving it. Levels beyond a lane's
        // table hold values it never reads.
        __m512d u = t;
        __m512d compared = t;
        __m512d deepest = t;
#pragma GCC unroll 15
        for (int i = 0; i < maxTable; ++i) {
            const __m512d old = W[i];
            W[i] = u;
            compared = _mm512_mask_mov_pd(compared, depths.last[i], u);
            u = _mm512_add_pd(old, u);
            deepest = _mm512_mask_mov_pd(deepest, depths.last[i], u);
            if (i + 1 == depths.deepest) {
                break;
            }
        }
        const __mmask8 grow =
            active &
            _mm512_cmp_pd_mask(_mm512_abs_pd(deepest), _mm512_mul_pd(two, _mm512_abs_pd(compared)),
                               _CMP_LT_OQ) &
            _mm512_cmplt_epi64_mask(used, tableFull);
        const __m512d halved = _mm512_mul_pd(scale, half);
        const __m512d delta = _mm512_mul_pd(deepest, _mm512_mask_mov_pd(scale, grow, halved));
        if (grow != 0) {
            // The new entry W[used] = the deepest average.
            for (int i = 1; i < maxTable; ++i) {
                W[i] = _mm512_mask_mov_pd(W[i], depths.last[i - 1] & grow, deepest);
            }
            used = _mm512_mask_add_epi64(used, grow, used, one);
            scale = _mm512_mask_mov_pd(scale, grow, halved);
            depths = depthsOf(used, active);
        }
        // A lane that has stopped goes on unread, so that no step waits for
        // the test that stopped the one before.
        sum = _mm512_add_pd(sum, delta);
        const __mmask8 isSmall = _mm512_cmp_pd_mask(
            _mm512_abs_pd(delta), _mm512_mul_pd(relTol, _mm512_abs_pd(sum)), _CMP_LE_OQ);
        small = _mm512_maskz_add_epi64(isSmall, small, one);
        const __mmask8 done = active & _mm512_cmpeq_epi64_mask(small, enough);
        result = _mm512_mask_mov_pd(result, done, sum);
        converged |= done;
        active &= ~done;
    }
    // Lanes still summing: their sums so far.
    result = _mm512_mask_mov_pd(result, active, sum);
    for (int i = 0; i < maxTable; ++i) {
        _mm512_store_pd(s.W[i], W[i]);
    }
    _mm512_store_pd(s.running, sum);
    _mm512_store_pd(s.sum, result);
    _mm512_store_pd(s.scale, scale);
    _mm512_store_si512(s.used, used);
    _mm512_store_si512(s.small, small);
    s.active = active;
    s.again = again;
    s.converged = converged;
    return active == 0;
}

} // namespace velmor

#endif
