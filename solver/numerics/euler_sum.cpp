#include "solver/numerics/euler_sum.h"

#include <cmath>

namespace velmor {

EulerSum::EulerSum(double firstTerm) : sum_(0.5 * firstTerm) {
    w_[0] = firstTerm;
}

bool EulerSum::add(double term) {
    // Push the new term through the table of successive averages: w[i] keeps
    // the i-th averaged difference of the latest terms.
    double v = term;
    for (int i = 0; i < used_; ++i) {
        const double old = w_[i];
        w_[i] = v;
        v = 0.5 * (old + v);
    }
    double delta = v;
    // A table entry is added while the averages still shrink (strictly, against
    // the last entry just stored) and the table has room.
    if (std::fabs(v) < std::fabs(w_[used_ - 1]) && used_ < maxTable) {
        w_[used_] = v;
        ++used_;
        delta = 0.5 * v;
    }
    sum_ += delta;
    if (std::fabs(delta) <= relTol * std::fabs(sum_)) {
        ++small_;
    } else {
        small_ = 0;
    }
    return small_ == neededSmall;
}

} // namespace velmor
