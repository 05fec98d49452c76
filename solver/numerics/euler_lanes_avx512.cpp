// EulerLanes::feed built for AVX-512: this file is compiled with -mavx512f
// on x86-64, and EulerLanes runs it only where the processor has it. It
// holds no templates and no library calls that the rest of the program might
// share, so that no code built for AVX-512 can stand in for theirs.
#include "solver/numerics/euler_lanes.h"

#if defined(__x86_64__)

#include "solver/numerics/euler_sum.h"
#include "solver/numerics/scaled_euler_sum.h"

#include <immintrin.h>

#include <cstdint>
#include <type_traits>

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

// Term i of every lane (EulerLanes::Terms), the time parts and shapes read
// through each lane's pointers advanced to term i; idle lanes and lanes past
// their live terms read nothing.
struct TermRow {
    __m512i decay;
    __m512i shape;
    __m512i live;
    const double* c;
    const double* S;
    // Where every lane in use reads the same time parts (lanes at one
    // quadrature time): lane 0's, read once for all; otherwise null.
    const double* sharedDecay = nullptr;
    std::int64_t sharedLive = 0;

    TermRow(const EulerLanes::Terms& terms, std::size_t from) : c(terms.c), S(terms.S) {
        static_assert(sizeof(const double*) == sizeof(std::int64_t));
        const __m512i offset = _mm512_set1_epi64(static_cast<std::int64_t>(from * sizeof(double)));
        decay = _mm512_add_epi64(_mm512_loadu_si512(terms.decay), offset);
        shape = _mm512_add_epi64(_mm512_loadu_si512(terms.shape), offset);
        live = _mm512_loadu_si512(terms.live);
        bool shared = terms.live[0] > 0;
        for (int j = 1; j < EulerLanes::lanes; ++j) {
            shared = shared && (terms.live[j] == 0 || (terms.decay[j] == terms.decay[0] &&
                                                       terms.live[j] == terms.live[0]));
        }
        if (shared) {
            sharedDecay = terms.decay[0];
            sharedLive = terms.live[0];
        }
    }

    __m512d term(std::size_t i) const {
        const __mmask8 inLive =
            _mm512_cmplt_epi64_mask(_mm512_set1_epi64(static_cast<std::int64_t>(i)), live);
        const __m512d zero = _mm512_setzero_pd();
        const __m512d d = sharedDecay == nullptr
                              ? _mm512_mask_i64gather_pd(zero, inLive, decay, nullptr, 1)
                          : static_cast<std::int64_t>(i) < sharedLive
                              ? _mm512_maskz_mov_pd(inLive, _mm512_set1_pd(sharedDecay[i]))
                              : zero;
        const __m512d y = _mm512_mask_i64gather_pd(zero, inLive, shape, nullptr, 1);
        const __m512d product = _mm512_mul_pd(
            _mm512_mul_pd(_mm512_mul_pd(d, y), _mm512_set1_pd(c[i])), _mm512_set1_pd(S[i]));
        // A cut term (a time part of -1) is exactly 0.
        return _mm512_maskz_mov_pd(inLive & _mm512_cmp_pd_mask(d, zero, _CMP_NLT_UQ), product);
    }

    void next() {
        const __m512i step = _mm512_set1_epi64(sizeof(double));
        decay = _mm512_add_epi64(decay, step);
        shape = _mm512_add_epi64(shape, step);
    }
};

// One set of lanes on its way through a range of terms: its registers, its
// tables in its State.
struct Lanes {
    EulerLanes::State& s;
    TermRow row;
    __m512d sum;    // running sums, read once a lane stops
    __m512d result; // the sums of the lanes that stopped
    __m512d scale;  // 2^-used
    __m512i used;
    __m512i small;
    __mmask8 active;
    __mmask8 again;
    __mmask8 converged;
    int deepest; // the deepest table among the lanes

    Lanes(EulerLanes::State& state, const EulerLanes::Terms& terms, std::size_t from)
        : s(state), row(terms, from), active(state.active), again(state.again),
          converged(state.converged) {
        if (s.begun) {
            sum = _mm512_load_pd(s.running);
            result = _mm512_load_pd(s.sum);
            scale = _mm512_load_pd(s.scale);
            used = _mm512_load_si512(s.used);
            small = _mm512_load_si512(s.small);
            deepest = 1;
            for (const std::int64_t depth : s.used) {
                deepest = depth > deepest ? static_cast<int>(depth) : deepest;
            }
        } else {
            // Set by begin(), before any step reads them.
            sum = result = scale = _mm512_setzero_pd();
            used = small = _mm512_setzero_si512();
            deepest = 1;
        }
    }

    // Term 1: W[0] = T1, S = 0.5*T1, one entry.
    void begin() {
        const __m512d first = row.term(0);
        row.next();
        const __mmask8 out = active & ~inRange(first);
        again |= out;
        active &= ~out;
        _mm512_store_pd(s.W[0], first);
        sum = _mm512_mul_pd(first, _mm512_set1_pd(0.5));
        result = sum;
        scale = _mm512_set1_pd(0.5);
        used = _mm512_set1_epi64(1);
        small = _mm512_setzero_si512();
        deepest = 1;
        s.begun = true;
    }

    // Term r (0-based, r >= 1).
    void step(std::size_t r) {
        const __m512d t = row.term(r);
        row.next();
        if (const __mmask8 out = active & ~inRange(t); out != 0) {
            again |= out;
            active &= ~out;
        }
        // The term through the levels of the deepest table and one level
        // more; a lane keeps the value entering its last level (the entry
        // the deepest average is compared with) and the one leaving it (the
        // deepest average). The level just past a lane's table then holds
        // that average, which is what the table takes when it grows; levels
        // further on hold values the lane never reads.
        __m512d u = t;
        __m512d compared = t;
        __m512d average = t;
        // Where every lane still summing has a table of the deepest depth,
        // its last level is the deepest one, for all of them at once, and
        // no level needs the masks that pick each lane's own.
        auto throughLevels = [&](auto uniform) {
#pragma GCC unroll 15
            for (int i = 0; i < maxTable; ++i) {
                const __m512d old = _mm512_load_pd(s.W[i]);
                _mm512_store_pd(s.W[i], u);
                if (i == deepest) {
                    break;
                }
                if constexpr (decltype(uniform)::value) {
                    compared = u;
                    u = _mm512_add_pd(old, u);
                } else {
                    const __mmask8 last = _mm512_cmpeq_epi64_mask(used, _mm512_set1_epi64(i + 1));
                    compared = _mm512_mask_mov_pd(compared, last, u);
                    u = _mm512_add_pd(old, u);
                    average = _mm512_mask_mov_pd(average, last, u);
                }
            }
            if constexpr (decltype(uniform)::value) {
                average = u;
            }
        };
        if (_mm512_mask_cmpneq_epi64_mask(active, used, _mm512_set1_epi64(deepest)) == 0) {
            throughLevels(std::true_type{});
        } else {
            throughLevels(std::false_type{});
        }
        // Tables of lanes that have stopped grow on unread, so that the
        // depths do not wait for the test that stopped them.
        const __mmask8 grow =
            _mm512_cmp_pd_mask(_mm512_abs_pd(average),
                               _mm512_mul_pd(_mm512_set1_pd(2.0), _mm512_abs_pd(compared)),
                               _CMP_LT_OQ) &
            _mm512_cmplt_epi64_mask(used, _mm512_set1_epi64(maxTable));
        // A table that grows to a depth no lane had makes the deepest deeper.
        deepest += (grow & _mm512_cmpeq_epi64_mask(used, _mm512_set1_epi64(deepest))) != 0 ? 1 : 0;
        const __m512d halved = _mm512_mul_pd(scale, _mm512_set1_pd(0.5));
        scale = _mm512_mask_mov_pd(scale, grow, halved);
        const __m512i one = _mm512_set1_epi64(1);
        used = _mm512_mask_add_epi64(used, grow, used, one);
        const __m512d delta = _mm512_mul_pd(average, scale);
        // A lane that has stopped goes on unread, so that no step waits for
        // the test that stopped the one before.
        sum = _mm512_add_pd(sum, delta);
        const __mmask8 isSmall = _mm512_cmp_pd_mask(
            _mm512_abs_pd(delta),
            _mm512_mul_pd(_mm512_set1_pd(EulerSum::relTol), _mm512_abs_pd(sum)), _CMP_LE_OQ);
        small = _mm512_maskz_add_epi64(isSmall, small, one);
        const __mmask8 done =
            active & _mm512_cmpeq_epi64_mask(small, _mm512_set1_epi64(EulerSum::neededSmall));
        result = _mm512_mask_mov_pd(result, done, sum);
        converged |= done;
        active &= ~done;
    }

    void store() {
        if (!s.begun) {
            return;
        }
        // Lanes still summing: their sums so far.
        result = _mm512_mask_mov_pd(result, active, sum);
        _mm512_store_pd(s.running, sum);
        _mm512_store_pd(s.sum, result);
        _mm512_store_pd(s.scale, scale);
        _mm512_store_si512(s.used, used);
        _mm512_store_si512(s.small, small);
        s.active = active;
        s.again = again;
        s.converged = converged;
    }
};

} // namespace

bool feedEulerLanesAvx512(EulerLanes::State& s, const EulerLanes::Terms& terms, std::size_t from,
                          std::size_t end) {
    Lanes a(s, terms, from);
    std::size_t r = from;
    if (r < end && !s.begun) {
        a.begin();
        ++r;
    }
    for (; r < end && a.active != 0; ++r) {
        a.step(r);
    }
    a.store();
    return a.active == 0;
}

} // namespace velmor

#endif
