#pragma once
// Transport parameters of the numerics tests, set up from a table row the way
// a data set sets them up.

#include "solver/numerics/transport_params.h"

namespace velmor {

// The aquifer and source of a table row with the fields CASE, IWIDTH,
// IDEPTH, NMAX, W, H, y1, y2, z1, z2, he and hPrime; the point-source
// positions and the Biot number follow from them as the derived quantities
// do.
template <class Row> void setAquiferAndSource(TransportParams& p, const Row& c) {
    p.CASE = c.CASE;
    p.IWIDTH = c.IWIDTH;
    p.IDEPTH = c.IDEPTH;
    p.NMAX = c.NMAX;
    p.W = c.W;
    p.H = c.H;
    p.y1 = c.y1;
    p.y2 = c.y2;
    p.y0 = c.y1 == c.y2 ? c.y1 : 0.0;
    p.z1 = c.z1;
    p.z2 = c.z2;
    p.z0 = c.z1 == c.z2 ? c.z1 : 0.0;
    p.he = c.he;
    p.hPrime = c.hPrime;
    p.Bi = c.IDEPTH != 0 ? c.H * c.hPrime : 1.0e32;
}

} // namespace velmor
