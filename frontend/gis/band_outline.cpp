#include "frontend/gis/band_outline.h"

#include <cstddef>
#include <span>
#include <utility>

#include "frontend/plot/band_polygon.h"
#include "frontend/plot/color_bands.h"

namespace wysk {

namespace {

// A point of the grid's topology: a node (i, j), or the crossing of the
// lower or the upper band limit on the grid edge from node (i, j) along x
// or along y.
enum PointPlace : std::uint64_t { kNode = 0, kAlongX = 1, kAlongY = 2 };

std::uint64_t pointKey(PointPlace place, int i, int j, bool upper) {
    return (static_cast<std::uint64_t>(i) << 32) | (static_cast<std::uint64_t>(j) << 3) |
           (static_cast<std::uint64_t>(place) << 1) | static_cast<std::uint64_t>(upper);
}

std::uint64_t edgeKey(int from, int to) {
    return (static_cast<std::uint64_t>(static_cast<unsigned>(from)) << 32) |
           static_cast<unsigned>(to);
}

// Corner k of a cell sits at these node offsets from its corner P0.
constexpr int kCornerDi[4] = {0, 1, 1, 0};
constexpr int kCornerDj[4] = {0, 0, 1, 1};

struct PointName {
    std::uint64_t key;
    int corner; // the cell corner the point is, or -1 for a crossing
};

// A crossing at a node's own value is that node: both cells of the edge
// then name it alike, whichever end each interpolates from.
PointName nameOf(const BandPiece& piece, const BandPointSource& source, float lo, float hi) {
    const CellCorners& cell = *piece.cell;
    const int e = source.edge;
    const int next = (e + 1) % 4;
    const auto node = [&piece](int k) {
        return PointName{pointKey(kNode, piece.i + kCornerDi[k], piece.j + kCornerDj[k], false), k};
    };
    if (source.kind == BandPointKind::Corner) {
        return node(e);
    }
    const bool upper = source.kind == BandPointKind::Upper;
    const float t = upper ? hi : lo;
    if (t == cell.v[e]) {
        return node(e);
    }
    if (t == cell.v[next]) {
        return node(next);
    }
    // Edges 0 and 1 run from their start corner, edges 2 and 3 back to
    // their end corner, in the grid's direction.
    const int from = e < 2 ? e : next;
    return {pointKey(e % 2 == 0 ? kAlongX : kAlongY, piece.i + kCornerDi[from],
                     piece.j + kCornerDj[from], upper),
            -1};
}

bool straight(double xa, double ya, double xb, double yb, double xc, double yc) {
    return (xa == xb && xb == xc) || (ya == yb && yb == yc);
}

// The ring through the points, without a point equal to the one before it
// and without the points inside a straight run along x or along y.
PolygonRing simplified(const std::vector<double>& x, const std::vector<double>& y) {
    PolygonRing ring;
    const auto middleIsStraight = [&ring](std::size_t a, std::size_t b, std::size_t c) {
        return straight(ring.x[a], ring.y[a], ring.x[b], ring.y[b], ring.x[c], ring.y[c]);
    };
    for (std::size_t k = 0; k < x.size(); ++k) {
        if (!ring.x.empty() && x[k] == ring.x.back() && y[k] == ring.y.back()) {
            continue;
        }
        ring.x.push_back(x[k]);
        ring.y.push_back(y[k]);
        while (ring.x.size() >= 3) {
            const std::size_t n = ring.x.size();
            if (!middleIsStraight(n - 3, n - 2, n - 1)) {
                break;
            }
            ring.x.erase(ring.x.end() - 2);
            ring.y.erase(ring.y.end() - 2);
        }
    }
    // Where the ring closes: the last point back on the first, and straight
    // runs through either.
    while (ring.x.size() >= 2 && ring.x.back() == ring.x.front() &&
           ring.y.back() == ring.y.front()) {
        ring.x.pop_back();
        ring.y.pop_back();
    }
    while (ring.x.size() >= 3) {
        const std::size_t n = ring.x.size();
        if (middleIsStraight(n - 2, n - 1, 0)) {
            ring.x.pop_back();
            ring.y.pop_back();
        } else if (middleIsStraight(n - 1, 0, 1)) {
            ring.x.erase(ring.x.begin());
            ring.y.erase(ring.y.begin());
        } else {
            break;
        }
    }
    return ring;
}

} // namespace

int BandOutline::vertex(std::uint64_t key, double x, double y) {
    const auto [found, added] = vertexOf_.try_emplace(key, static_cast<int>(x_.size()));
    if (added) {
        x_.push_back(x);
        y_.push_back(y);
    }
    return found->second;
}

void BandOutline::addEdge(int from, int to) {
    const auto reverse = edgeOf_.find(edgeKey(to, from));
    if (reverse != edgeOf_.end()) {
        edges_[static_cast<std::size_t>(reverse->second)].alive = false;
        edgeOf_.erase(reverse);
        return;
    }
    edgeOf_.emplace(edgeKey(from, to), static_cast<int>(edges_.size()));
    edges_.push_back({from, to, true});
}

void BandOutline::add(const BandPiece& piece, float lo, float hi) {
    double twice = 0.0;
    for (int k = 1; k + 1 < piece.count; ++k) {
        twice += (static_cast<double>(piece.x[k]) - piece.x[0]) * (piece.y[k + 1] - piece.y[0]) -
                 (static_cast<double>(piece.x[k + 1]) - piece.x[0]) * (piece.y[k] - piece.y[0]);
    }
    if (!(twice > 0.0)) {
        return;
    }
    int ids[kMaxBandPoints];
    int n = 0;
    for (int p = 0; p < piece.count; ++p) {
        const PointName name = nameOf(piece, piece.sources[p], lo, hi);
        const float x = name.corner >= 0 ? piece.cell->x[name.corner] : piece.x[p];
        const float y = name.corner >= 0 ? piece.cell->y[name.corner] : piece.y[p];
        const int id = vertex(name.key, placement_.originX + x, placement_.originY + y);
        if (n == 0 || ids[n - 1] != id) {
            ids[n++] = id;
        }
    }
    while (n > 1 && ids[n - 1] == ids[0]) {
        --n;
    }
    if (n < 3) {
        return;
    }
    for (int k = 0; k < n; ++k) {
        addEdge(ids[k], ids[(k + 1) % n]);
    }
}

std::vector<PolygonRing> BandOutline::rings() const {
    // The edges left, by the vertex they leave.
    const std::size_t vertices = x_.size();
    std::vector<int> first(vertices + 1, 0);
    for (const Edge& edge : edges_) {
        if (edge.alive) {
            ++first[static_cast<std::size_t>(edge.from) + 1];
        }
    }
    for (std::size_t v = 0; v < vertices; ++v) {
        first[v + 1] += first[v];
    }
    std::vector<int> leaving(static_cast<std::size_t>(first[vertices]));
    std::vector<int> filled(first.begin(), first.end() - 1);
    for (std::size_t e = 0; e < edges_.size(); ++e) {
        if (edges_[e].alive) {
            leaving[static_cast<std::size_t>(filled[static_cast<std::size_t>(edges_[e].from)]++)] =
                static_cast<int>(e);
        }
    }
    // The edge that goes on from edge e: the next one not yet walked that
    // leaves where e ends. At most two stretches of outline meet at a point
    // (a cell holds one convex part of a band, and at most two parts that
    // do not share an edge meet at a node or a crossing), so whichever
    // edge the walk takes, what passes the point twice only touches there.
    std::vector<bool> used(edges_.size(), false);
    std::vector<int> cursor(first.begin(), first.end() - 1);
    const auto next = [&](int e) {
        const auto v = static_cast<std::size_t>(edges_[static_cast<std::size_t>(e)].to);
        while (cursor[v] < first[v + 1] &&
               used[static_cast<std::size_t>(leaving[static_cast<std::size_t>(cursor[v])])]) {
            ++cursor[v];
        }
        return cursor[v] < first[v + 1] ? leaving[static_cast<std::size_t>(cursor[v])] : -1;
    };
    // A region whose hole touches its outer ring at a point (the band's
    // limit met at a node) is walked as one ring through that point twice;
    // it is split there into the outer ring and the hole, each simple; so
    // are two regions that touch at a point, walked as one.
    std::vector<PolygonRing> rings;
    const auto addLoop = [&](std::span<const int> loop) {
        std::vector<double> x;
        std::vector<double> y;
        for (const int v : loop) {
            x.push_back(x_[static_cast<std::size_t>(v)]);
            y.push_back(y_[static_cast<std::size_t>(v)]);
        }
        PolygonRing ring = simplified(x, y);
        if (ring.x.size() >= 3 && ringArea(ring.x, ring.y) != 0.0) {
            rings.push_back(std::move(ring));
        }
    };
    std::vector<int> position(vertices, -1); // where a vertex is on the walk
    std::vector<int> walk;
    for (std::size_t start = 0; start < edges_.size(); ++start) {
        if (!edges_[start].alive || used[start]) {
            continue;
        }
        walk.clear();
        for (int e = static_cast<int>(start); e >= 0; e = next(e)) {
            used[static_cast<std::size_t>(e)] = true;
            const int v = edges_[static_cast<std::size_t>(e)].from;
            const int seen = position[static_cast<std::size_t>(v)];
            if (seen >= 0) {
                addLoop(std::span<const int>(walk).subspan(static_cast<std::size_t>(seen)));
                for (std::size_t k = static_cast<std::size_t>(seen) + 1; k < walk.size(); ++k) {
                    position[static_cast<std::size_t>(walk[k])] = -1;
                }
                walk.resize(static_cast<std::size_t>(seen) + 1);
                continue;
            }
            position[static_cast<std::size_t>(v)] = static_cast<int>(walk.size());
            walk.push_back(v);
        }
        addLoop(walk);
        for (const int v : walk) {
            position[static_cast<std::size_t>(v)] = -1;
        }
    }
    return rings;
}

std::vector<OutlinePolygon> BandOutline::take() {
    std::vector<PolygonRing> all = rings();
    std::vector<OutlinePolygon> polygons;
    std::vector<double> outerArea;
    std::vector<PolygonRing> holes;
    for (PolygonRing& ring : all) {
        const double area = ringArea(ring.x, ring.y);
        if (area > 0.0) {
            outerArea.push_back(area);
            polygons.push_back({std::move(ring)});
        } else {
            holes.push_back(std::move(ring));
        }
    }
    // A hole belongs to the smallest region around it: a region on an
    // island inside a larger region's hole is smaller than that region.
    for (PolygonRing& hole : holes) {
        const double x = 0.5 * (hole.x[0] + hole.x[1]);
        const double y = 0.5 * (hole.y[0] + hole.y[1]);
        std::size_t owner = polygons.size();
        for (std::size_t k = 0; k < polygons.size(); ++k) {
            if ((owner == polygons.size() || outerArea[k] < outerArea[owner]) &&
                ringContains(polygons[k].front(), x, y)) {
                owner = k;
            }
        }
        if (owner < polygons.size()) {
            polygons[owner].push_back(std::move(hole));
        }
    }
    vertexOf_.clear();
    x_.clear();
    y_.clear();
    edges_.clear();
    edgeOf_.clear();
    return polygons;
}

} // namespace wysk
