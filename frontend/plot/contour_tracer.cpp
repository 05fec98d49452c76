// Contour tracing on the triangulated grid.
//
// ALGORITHM RULES
//
// Cells and triangles. The cell with lower-left node (i, j) is cut along the
// diagonal from node (i + 1, j) to node (i, j + 1):
//
//        (i, j+1)                 (i+1, j+1)
//        L.P2 = U.P0 ------E3------ U.P2
//          |  \           (top)      |
//          |    \          U         |
//     E3   |      \ E2 (L)          E2   (right)
//   (left) |        \ E1 (U)         |
//          |    L     \              |
//          |            \            |
//        L.P0 ------E1------ L.P1 = U.P1
//        (i, j)     (bottom)        (i+1, j)
//
// Edges: E1 = P0-P1, E2 = P1-P2, E3 = P0-P2. E1 and E3 are interpolated
// from P0, E2 from P1: r = (v - fa) / (fb - fa), point = Pa + r (Pb - Pa).
//
// Numbering. S = 2 ny - 2 triangles per column strip, NT = S (nx - 1). Cell
// (i, j) holds L = (i - 1) S + 2j - 1 (odd) and U = (i - 1) S + 2j (even).
//
// Neighbours (next triangle, and the edge it is entered through):
//   L E1 bottom   -> T - 1      via E3     U E1 diagonal -> T - 1      via E2
//   L E2 diagonal -> T + 1      via E1     U E2 right    -> T + S - 1  via E3
//   L E3 left     -> T - S + 1  via E2     U E3 top      -> T + 1      via E1
// A line leaves the grid when the next number is below 1 (left side) or
// above NT (right side), is a multiple of S entered via E3 (bottom side) or
// one above a multiple of S entered via E1 (top side).
//
// Marks. A triangle is marked for value v when min <= v <= max of its three
// values (both bounds inclusive); tracing clears the mark, so no triangle is
// traced twice for one value. Starts are tried in four sweeps:
//   1. lower triangles of the bottom row, strips 2 .. nx - 1;
//   2. upper triangles of the top row, strips 2 .. nx - 1;
//   3. upper triangles of the last strip (the right side);
//   4. every triangle from the first to the last marked one.
//
// Exact values, tested in this order (e = entry edge, 0 at a start):
//   f0 = f1 = v: the piece is P0, P1 (P0, P1, P2, P0 when f2 = v as well);
//   f0 = f2 = v: P2, P0;  f1 = f2 = v: P1, P2; each ends the trace.
//   fk = v for one vertex k: entered through the opposite edge, the piece
//   ends at Pk; at a start, Pk starts the piece and the line leaves through
//   the opposite edge, unless the other two values lie strictly on one side
//   of v (a touching extremum: nothing is drawn).
// A line enters each triangle through an edge that v strictly crosses, so a
// triangle with two vertices on v is met only at a start.
//
// General start (no vertex on v): among the two crossed edges prefer E2,
// else E3; then E1 in a lower triangle, E3 in an upper one, E3 in a lower
// triangle of the first strip, E2 in an upper triangle of the last strip,
// each overriding the choice before. The start edge counts as entry edge.
// Exit: from E1 through E3 if crossed, else E2; from E2 through E3 if
// crossed, else E1; from E3 through E1 if crossed, else E2.
//
// A piece of max(nx, ny) points is handed on and the walk goes on in the
// next triangle as a fresh start. Pieces are reversed when they end left of
// their start, so each runs from left to right.

#include "frontend/plot/contour_tracer.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "frontend/model/project_state.h"
#include "frontend/plot/class_colors.h"
#include "frontend/plot/contour_labels.h"
#include "frontend/plot/view_layout.h"

namespace wysk {

namespace {

// Entry edges of a triangle; 0 marks a start.
constexpr int kStart = 0;
constexpr int kE1 = 1;
constexpr int kE2 = 2;
constexpr int kE3 = 3;

// The smallest point buffer: the outline of a flat triangle writes four
// points, and the grid may be as small as 2 x 2.
constexpr int kMinPieceCapacity = 5;

// v lies strictly between a and b, in either order.
bool crosses(float v, float a, float b) {
    return (a < v && v < b) || (b < v && v < a);
}

// Both values strictly on one side of v.
bool sameSide(float v, float a, float b) {
    return (a > v && b > v) || (a < v && b < v);
}

} // namespace

ContourGrid contourGridOf(const ProjectState& state) {
    ContourGrid grid;
    const auto nx = static_cast<std::size_t>(std::max(state.nx, 0));
    const auto ny = static_cast<std::size_t>(std::max(state.ny, 0));
    // A grid whose arrays do not hold its nodes has no lines to draw.
    if (state.gridX.size() < nx + 1 || state.gridY.size() < ny + 1 ||
        state.gridC.size() < nx * ny + 1) {
        return grid;
    }
    grid.x = state.gridX.data();
    grid.y = state.gridY.data();
    grid.c = state.gridC.data();
    grid.nx = state.nx;
    grid.ny = state.ny;
    return grid;
}

ContourTracer::ContourTracer(const ContourGrid& grid) : grid_(grid) {
    if (grid_.nx < 2 || grid_.ny < 2) {
        return;
    }
    const int nodes = grid_.nx * grid_.ny;
    for (int k = 1; k <= nodes; ++k) {
        minimum_ = std::min(minimum_, grid_.c[k]);
        maximum_ = std::max(maximum_, grid_.c[k]);
    }
    if (!(maximum_ - minimum_ >= 1e-20)) {
        return;
    }
    hasLines_ = true;
    strip_ = 2 * grid_.ny - 2;
    triangles_ = strip_ * (grid_.nx - 1);
    maxDim_ = std::max(grid_.nx, grid_.ny);
    capacity_ = std::max(maxDim_, kMinPieceCapacity);
    marked_.assign(static_cast<std::size_t>(triangles_) + 1, 0);
    pointX_.assign(static_cast<std::size_t>(capacity_) + 1, 0.0f);
    pointY_.assign(static_cast<std::size_t>(capacity_) + 1, 0.0f);
}

void ContourTracer::traceLevel(float v, ContourPieceSink& sink) {
    if (!hasLines_ || v > maximum_) {
        return;
    }
    const int ny = grid_.ny;
    const int s = strip_;
    const int nt = triangles_;
    const float* c = grid_.c;
    std::uint8_t* marks = marked_.data();
    // Both triangles of a cell at once: L = (c00, c10, c01), U = (c01, c10,
    // c11). The loop has no branches so that it vectorizes; the strips that
    // hold marks are noted for the search of the first and last mark.
    int firstStrip = 0;
    int lastStrip = 0;
    for (int i = 1; i < grid_.nx; ++i) {
        const float* col = c + (i - 1) * ny; // col[j] = C(i, j)
        const float* next = col + ny;        // next[j] = C(i + 1, j)
        std::uint8_t* flag = marks + (i - 1) * s;
        std::uint8_t any = 0;
        for (int j = 1; j < ny; ++j) {
            const float c00 = col[j];
            const float c10 = next[j];
            const float c01 = col[j + 1];
            const float c11 = next[j + 1];
            const float shared0 = std::min(c10, c01);
            const float shared1 = std::max(c10, c01);
            const auto lower = static_cast<std::uint8_t>((std::min(shared0, c00) <= v) &
                                                         (v <= std::max(shared1, c00)));
            const auto upper = static_cast<std::uint8_t>((std::min(shared0, c11) <= v) &
                                                         (v <= std::max(shared1, c11)));
            flag[2 * j - 1] = lower;
            flag[2 * j] = upper;
            any |= static_cast<std::uint8_t>(lower | upper);
        }
        if (any != 0) {
            firstStrip = firstStrip == 0 ? i : firstStrip;
            lastStrip = i;
        }
    }
    if (firstStrip == 0) {
        return;
    }
    // Marks are 0 or 1, so the next mark is found with memchr.
    const auto nextMark = [marks](int from, int to) {
        const void* found =
            from <= to ? std::memchr(marks + from, 1, static_cast<std::size_t>(to - from + 1))
                       : nullptr;
        return found != nullptr ? static_cast<int>(static_cast<const std::uint8_t*>(found) - marks)
                                : 0;
    };
    const int first = nextMark((firstStrip - 1) * s + 1, firstStrip * s);
    int last = lastStrip * s;
    while (marks[last] == 0) {
        --last;
    }
    for (int t = 2 * ny - 1; t <= nt - s + 1; t += s) {
        if (marks[t] != 0) {
            trace(t, v, sink);
        }
    }
    for (int t = 2 * s; t <= nt; t += s) {
        if (marks[t] != 0) {
            trace(t, v, sink);
        }
    }
    for (int t = nt - s + 2; t <= nt; t += 2) {
        if (marks[t] != 0) {
            trace(t, v, sink);
        }
    }
    for (int t = nextMark(first, last); t != 0; t = nextMark(t + 1, last)) {
        trace(t, v, sink);
    }
}

void ContourTracer::trace(int t, float v, ContourPieceSink& sink) {
    const int s = strip_;
    const int nt = triangles_;
    const int ny = grid_.ny;
    float* px = pointX_.data();
    float* py = pointY_.data();
    int entry = kStart;
    int count = 0;
    const auto append = [&](float x, float y) {
        assert(count < capacity_);
        ++count;
        px[count] = x;
        py[count] = y;
    };
    for (;;) {
        marked_[t] = 0;
        const int i = (t - 1) / s + 1;
        const int j = ((t - 1) % s) / 2 + 1;
        const bool lower = (t % 2) == 1;
        // Vertices P0, P1, P2 of the triangle.
        float x0, y0, x1, y1, x2, y2, f0, f1, f2;
        const float* c = grid_.c;
        if (lower) {
            x0 = grid_.x[i];
            y0 = grid_.y[j];
            f0 = c[(i - 1) * ny + j];
            x2 = grid_.x[i];
            y2 = grid_.y[j + 1];
            f2 = c[(i - 1) * ny + j + 1];
        } else {
            x0 = grid_.x[i];
            y0 = grid_.y[j + 1];
            f0 = c[(i - 1) * ny + j + 1];
            x2 = grid_.x[i + 1];
            y2 = grid_.y[j + 1];
            f2 = c[i * ny + j + 1];
        }
        x1 = grid_.x[i + 1];
        y1 = grid_.y[j];
        f1 = c[i * ny + j];

        // Two or three vertices on the value: the flat edge (or outline) is
        // the whole piece.
        if ((f0 == v && f1 == v) || (f0 == v && f2 == v) || (f1 == v && f2 == v)) {
            assert(count == 0);
            if (f0 == v && f1 == v) {
                append(x0, y0);
                append(x1, y1);
                if (f2 == v) {
                    append(x2, y2);
                    append(x0, y0);
                }
            } else if (f0 == v) {
                append(x2, y2);
                append(x0, y0);
            } else {
                append(x1, y1);
                append(x2, y2);
            }
            emit(count, sink);
            return;
        }

        int exit = kStart;
        if (f0 == v) {
            if (entry == kE2) {
                append(x0, y0);
                emit(count, sink);
                return;
            }
            if (entry == kStart) {
                if (sameSide(v, f1, f2)) {
                    return;
                }
                append(x0, y0);
                exit = kE2;
            }
        } else if (f1 == v) {
            if (entry == kE3) {
                append(x1, y1);
                emit(count, sink);
                return;
            }
            if (entry == kStart) {
                if (sameSide(v, f0, f2)) {
                    return;
                }
                append(x1, y1);
                exit = kE3;
            }
        } else if (f2 == v) {
            if (entry == kE1) {
                append(x2, y2);
                emit(count, sink);
                return;
            }
            if (entry == kStart) {
                if (sameSide(v, f0, f1)) {
                    return;
                }
                append(x2, y2);
                exit = kE1;
            }
        }

        const bool crossE1 = crosses(v, f0, f1);
        const bool crossE2 = crosses(v, f1, f2);
        const bool crossE3 = crosses(v, f0, f2);
        const auto interpolate = [&](int edge) {
            if (edge == kE2) {
                const float r = (v - f1) / (f2 - f1);
                append(x1 + r * (x2 - x1), y1 + r * (y2 - y1));
            } else if (edge == kE1) {
                const float r = (v - f0) / (f1 - f0);
                append(x0 + r * (x1 - x0), y0 + r * (y1 - y0));
            } else {
                const float r = (v - f0) / (f2 - f0);
                append(x0 + r * (x2 - x0), y0 + r * (y2 - y0));
            }
        };
        if (exit == kStart) {
            if (entry == kStart) {
                int edge = crossE2 ? kE2 : kE3;
                if (crossE1 && lower) {
                    edge = kE1;
                }
                if (crossE3 && !lower) {
                    edge = kE3;
                }
                if (crossE3 && lower && t < s) {
                    edge = kE3;
                }
                if (crossE2 && !lower && t > nt - s) {
                    edge = kE2;
                }
                interpolate(edge);
                entry = edge;
            }
            if (entry == kE1) {
                exit = crossE3 ? kE3 : kE2;
            } else if (entry == kE2) {
                exit = crossE3 ? kE3 : kE1;
            } else {
                exit = crossE1 ? kE1 : kE2;
            }
        }
        interpolate(exit);

        int next;
        int nextEntry;
        if (lower) {
            next = exit == kE1 ? t - 1 : exit == kE2 ? t + 1 : t - s + 1;
            nextEntry = exit == kE1 ? kE3 : exit == kE2 ? kE1 : kE2;
        } else {
            next = exit == kE1 ? t - 1 : exit == kE2 ? t + s - 1 : t + 1;
            nextEntry = exit == kE1 ? kE2 : exit == kE2 ? kE3 : kE1;
        }
        const bool leavesGrid = next < 1 || next > nt || (next % s == 0 && nextEntry == kE3) ||
                                (next % s == 1 && nextEntry == kE1);
        if (leavesGrid || marked_[next] == 0) {
            emit(count, sink);
            return;
        }
        if (count >= maxDim_) {
            emit(count, sink);
            count = 0;
            nextEntry = kStart;
        }
        t = next;
        entry = nextEntry;
    }
}

void ContourTracer::emit(int count, ContourPieceSink& sink) {
    float* px = pointX_.data();
    float* py = pointY_.data();
    if (px[count] < px[1]) {
        std::reverse(px + 1, px + count + 1);
        std::reverse(py + 1, py + count + 1);
    }
    sink.piece(px + 1, py + 1, count);
}

namespace {

// Pieces of an unlabelled value: pen up to the first point, down to the rest.
class PlainLineSink final : public ContourPieceSink {
public:
    PlainLineSink(Canvas& canvas, const ViewLayout& layout, const ProjectState& state)
        : canvas_(canvas), layout_(layout), state_(state) {}
    void piece(const float* x, const float* y, int count) override {
        plotPen(canvas_, layout_, state_, x[0], y[0], kPenUp);
        for (int k = 1; k < count; ++k) {
            plotPen(canvas_, layout_, state_, x[k], y[k], kPenDown);
        }
    }

private:
    Canvas& canvas_;
    const ViewLayout& layout_;
    const ProjectState& state_;
};

class LabelledLineSink final : public ContourPieceSink {
public:
    explicit LabelledLineSink(ContourLabelPlotter& plotter) : plotter_(plotter) {}
    void piece(const float* x, const float* y, int count) override { plotter_.piece(x, y, count); }

private:
    ContourLabelPlotter& plotter_;
};

} // namespace

void drawContours(Canvas& canvas, const ProjectState& state, const ViewLayout& layout,
                  ViewFonts& fonts) {
    ContourTracer tracer(contourGridOf(state));
    if (!tracer.hasLines()) {
        return;
    }
    ContourLabelPlotter plotter(canvas, state, layout, fonts, tracer.pieceCapacity());
    PlainLineSink plain(canvas, layout, state);
    LabelledLineSink labelled(plotter);
    const int count = usableContourCount(state);
    const int frequency = state.contourFrequency;
    for (int k = 0; k < count; ++k) {
        const float v = state.contourValues[static_cast<std::size_t>(k)];
        plotter.setLabel(formatContourLabel(canvas, state, fonts, v));
        const bool withLabels = frequency >= 1 && k % frequency == 0;
        tracer.traceLevel(v, withLabels ? static_cast<ContourPieceSink&>(labelled)
                                        : static_cast<ContourPieceSink&>(plain));
    }
}

} // namespace wysk
