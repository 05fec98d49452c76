#pragma once
// The transport quantities a data set implies, formed from the deck values
// before any factor is evaluated:
//
//   R   = 1 + rhob*Kd/n               retardation factor
//   u   = K*J/(n*R)                   retarded Darcy velocity
//   Dm' = Dmn/(n*R)                   retarded molecular diffusion
//   Dx, Dy, Dz = aL*u + Dm', aT*u + Dm', aV*u + Dm'
//   h'  = he/(n*R*Dz)                 reduced heat exchange
//   Bi  = H*h' (bounded depth), else 1.0e32
//   x0, y0, z0: x1 when x1 = x2 (a point source in x), else 0.0
//   SRCDEN: 1/|x2 - x1| * 1/|y2 - y1| * 1/|z2 - z1| over the extended directions
//   UNITF:  1/rhow; 1000 for chemicals (CASE 2), 1.0e6 for radioactive waste (CASE 3)
//   NDIS:   the last time step within the discharge time, int(td/dt + 1.0001)
//   Q:      the deck's rate, 1.0 when a rate list follows

#include "solver/data_set.h"
#include "solver/numerics/transport_params.h"

namespace velmor {

struct DerivedQuantities {
    double R = 0.0, u = 0.0, DmPrime = 0.0, Dx = 0.0, Dy = 0.0, Dz = 0.0;
    double hPrime = 0.0, Bi = 0.0;
    double x0 = 0.0, y0 = 0.0, z0 = 0.0;
    double SRCDEN = 0.0, UNITF = 0.0, Q = 0.0;
    int NDIS = 0;
};

DerivedQuantities deriveQuantities(const DataSet& ds);

// The quantities the numerics read, from the deck values and derived ones.
TransportParams transportParams(const DataSet& ds, const DerivedQuantities& d);

} // namespace velmor
