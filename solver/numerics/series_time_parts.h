#pragma once
// The time parts of one bounded direction's eigenfunction series at the
// quadrature times of one output time that take the series, shared by every
// coordinate (well) of the observation-point run.
//
// For series time k (the k-th quadrature time that takes the series) and
// term n, the time part is exp(-b) with b = b(beta_n, tau_k), or the term is
// cut (b beyond the exponent limit: the term is exactly 0). A sum converges
// long before its terms reach the exponent limit, so a time part is formed
// only once some sum needs it, by whichever thread sums there first, and
// kept for the other coordinates: the bits are those of forming them all.
//
// With the eigenvalues positive and ascending and D >= 0 (`growing`), b
// grows with n, so a time's terms are cut from its first cut term on: the
// `live(k)` terms before it are the only ones that can be nonzero.
//
// A sum whose terms are 0 from term n0 on, with n0 + 19 <= NMAX, surely
// converges within NMAX terms: the Euler table holds at most 15 averages,
// each of the latest 16 terms at most, so from term n0 + 15 every increment
// is exactly 0, and the fifth of them, at term n0 + 19 at the latest, ends
// the sum (settles(k)).
//
// Thread-safe: decays() may be called from any thread at any time. Each
// series time is formed by one thread at a time, so threads forming
// different times never wait for each other, and a thread that finds another
// forming the time it needs watches for it rather than sleeping: the parts
// are a few exponentials away, and putting a thread to sleep and waking it
// costs far more than that.

#include <atomic>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace velmor {

class SeriesTimeParts {
public:
    // b(D, beta, tau) as the direction forms it.
    using Exponent = double (*)(double D, double beta, double tau);

    SeriesTimeParts() = default;
    // The series of NMAX terms with eigenvalues beta at the times taus.
    SeriesTimeParts(int nmax, std::span<const double> beta, double D, Exponent exponent,
                    std::vector<double> taus);

    int terms() const { return terms_; } // NMAX, or 0 when no time takes the series
    std::size_t times() const { return taus_.size(); }
    double tau(std::size_t k) const { return taus_[k]; }
    // Terms of series time k that can be nonzero: every later one is cut.
    std::size_t live(std::size_t k) const { return live_[k]; }
    // Whether every sum at series time k surely converges within NMAX terms.
    bool settles(std::size_t k) const { return settles_[k] != 0; }

    // The time parts of series time k, terms 0 .. at least needed - 1 (needed
    // <= live(k)): exp(-b), or -1 for a cut term. Later calls may return more.
    std::span<const double> decays(std::size_t k, std::size_t needed) const;

private:
    double decayOf(std::size_t k, std::size_t i) const;

    int terms_ = 0;
    std::span<const double> beta_;
    double D_ = 0.0;
    Exponent exponent_ = nullptr;
    std::vector<double> taus_;
    std::vector<std::size_t> live_;
    std::vector<char> settles_;
    std::vector<std::size_t> start_; // where series time k's parts begin in values_
    // Formed lazily: values_ up to formed_[k] terms from start_[k], by the
    // thread that holds forming_[k].
    std::unique_ptr<double[]> values_;
    std::unique_ptr<std::atomic<std::size_t>[]> formed_;
    std::unique_ptr<std::atomic<bool>[]> forming_;
};

} // namespace velmor
