/*
 * Tabulates exp(-b) for the terms of a series at each of its times, so that sums at many
 * coordinates share them. The constructor only works out how many terms each time keeps and
 * reserves room; the values are formed on demand by decays(), which several threads may call at
 * once. Those of one time form a prefix that only grows, in storage that never moves.
 */
#include "solver/numerics/series_time_parts.h"

#include "solver/numerics/series_terms.h"
#include "solver/numerics/spin_wait.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace velmor {

namespace {

// A sum whose terms are 0 from term n0 on has converged by term n0 + 19.
constexpr std::size_t settlingTerms = 19;
// Time parts are formed at least this many at a time.
constexpr std::size_t formingChunk = 16;

} // namespace

SeriesTimeParts::SeriesTimeParts(int nmax, std::span<const double> beta, double D,
                                 Exponent exponent, std::vector<double> taus)
    : terms_(taus.empty() ? 0 : nmax), beta_(beta), D_(D), exponent_(exponent),
      taus_(std::move(taus)) {
    if (terms_ < 1) {
        return;
    }
    assert(beta.size() >= static_cast<std::size_t>(nmax));
    const std::size_t n = static_cast<std::size_t>(nmax);
    // Positive ascending eigenvalues and D >= 0: b never falls with the term.
    const bool growing =
        beta[0] >= 0.0 && D >= 0.0 && std::is_sorted(beta.begin(), beta.begin() + nmax);
    std::size_t total = 0;
    for (const double tau : taus_) {
        std::size_t live = n;
        // Without this order a cut term may precede a live one, so all n terms stay live and
        // decayOf marks the cut ones.
        if (growing) {
            // The first cut term, found by bisection: b is monotone in n.
            live = static_cast<std::size_t>(
                std::partition_point(beta.begin(), beta.begin() + nmax,
                                     [&](double betaN) {
                                         return !(exponent(D, betaN, tau) >
                                                  series_terms::exponentLimit);
                                     }) -
                beta.begin());
        }
        live_.push_back(live);
        // With n = 100, live = 80 settles (80 + 1 + 19 = 100), live = 81 does not.
        settles_.push_back(growing && live + 1 + settlingTerms <= n ? 1 : 0);
        start_.push_back(total);
        total += live;
    }
    // Left uninitialized: an entry may be read only below its time's formed_ count, which starts
    // at 0.
    values_ = std::make_unique_for_overwrite<double[]>(total);
    formed_ = std::make_unique<std::atomic<std::size_t>[]>(taus_.size());
    forming_ = std::make_unique<std::atomic<bool>[]>(taus_.size());
}

double SeriesTimeParts::decayOf(std::size_t k, std::size_t i) const {
    const double b = exponent_(D_, beta_[i], taus_[k]);
    // exp(-b) is never negative, so -1 cannot be mistaken for a value.
    return b > series_terms::exponentLimit ? -1.0 : std::exp(-b);
}

std::span<const double> SeriesTimeParts::decays(std::size_t k, std::size_t needed) const {
    assert(k < taus_.size() && needed <= live_[k]);
    double* const parts = values_.get() + start_[k];
    std::size_t formed = formed_[k].load(std::memory_order_acquire);
    for (int spins = 0; formed < needed; ++spins) {
        if (!forming_[k].exchange(true, std::memory_order_acquire)) {
            // Read again, since another thread may have formed more before this one took the flag;
            // relaxed is enough, as taking the flag already synchronizes with its last release.
            formed = formed_[k].load(std::memory_order_relaxed);
            if (formed < needed) {
                // With 40 live terms, needed = 8 forms 16 and needed = 32 forms 32; with 5 live,
                // 5.
                const std::size_t target = std::min(live_[k], std::max(needed, formingChunk));
                for (std::size_t i = formed; i < target; ++i) {
                    parts[i] = decayOf(k, i);
                }
                formed = target;
                // Stored after the values, so that a thread that acquires this count also sees
                // them.
                formed_[k].store(formed, std::memory_order_release);
            }
            forming_[k].store(false, std::memory_order_release);
            break;
        }
        // Another thread is forming them.
        spinWait(spins);
        formed = formed_[k].load(std::memory_order_acquire);
    }
    // May be longer than `needed`.
    return {parts, formed};
}

} // namespace velmor
