#pragma once
// Ytab / Ztab of the grid run: the y factor of every grid row (z factor of
// every grid level) at every time step s = 1..KEND, column s = 1 holding the
// initial values.
//
// Indexing: at(point, step) takes the 1-based row/level number and the
// 1-based time step, as Ytab(j, s). Storage is step-major with the points of
// one step contiguous (Ytab(j, s) at (s - 1)*points + (j - 1)), so that the
// rows of one step can be read together.

#include <cassert>
#include <cstddef>
#include <span>
#include <vector>

namespace velmor {

class FactorTable {
public:
    FactorTable() = default;
    FactorTable(int points, int steps)
        : points_(points), steps_(steps),
          values_(static_cast<std::size_t>(points) * static_cast<std::size_t>(steps), 0.0) {
        assert(points >= 0 && steps >= 0);
    }

    int points() const { return points_; }
    int steps() const { return steps_; }

    double& at(int point, int step) { return values_[index(point, step)]; }
    double at(int point, int step) const { return values_[index(point, step)]; }

    // All points of one time step (element point - 1).
    std::span<const double> step(int s) const {
        assert(s >= 1 && s <= steps_);
        return {values_.data() + static_cast<std::size_t>(s - 1) * points_,
                static_cast<std::size_t>(points_)};
    }

private:
    std::size_t index(int point, int step) const {
        assert(point >= 1 && point <= points_ && step >= 1 && step <= steps_);
        return static_cast<std::size_t>(step - 1) * static_cast<std::size_t>(points_) +
               static_cast<std::size_t>(point - 1);
    }

    int points_ = 0;
    int steps_ = 0;
    std::vector<double> values_;
};

} // namespace velmor
