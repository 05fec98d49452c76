#pragma once
// The per-data-set transport quantities that the numerics read. The run
// drivers fill one of these from the deck and the derived quantities (R, u,
// Dx, Dy, Dz, h', Bi, x0/y0/z0) before they compute eigen data, tables or
// integrals; the numerics never write it.

namespace velmor {

struct TransportParams {
    // Deck counts and switches.
    int CASE = 0;    // 1 thermal, 2 chemical, 3 radioactive waste
    int IWIDTH = 0;  // 0: infinite width, otherwise finite width W
    int IDEPTH = 0;  // 0: infinite depth, otherwise finite depth H
    int NMAX = 0;    // number of eigenvalues and of series terms
    int INSTANT = 0; // 0: instantaneous release, otherwise continuous

    // Aquifer extent (the drivers set W = 0 when IWIDTH = 0, H = 0 when IDEPTH = 0).
    double W = 0.0;
    double H = 0.0;

    // Source extent; begin == end exactly marks a point source in that direction.
    double x1 = 0.0, x2 = 0.0;
    double y1 = 0.0, y2 = 0.0;
    double z1 = 0.0, z2 = 0.0;
    // Point-source positions: x1 when x1 == x2, otherwise 0.0 (same for y, z).
    double x0 = 0.0, y0 = 0.0, z0 = 0.0;

    // Derived transport quantities.
    double R = 1.0;  // retardation factor 1 + rhob*Kd/n
    double u = 0.0;  // retarded Darcy velocity K*J/(n*R) [m/day]
    double Dx = 0.0; // retarded dispersion coefficients [m^2/day]
    double Dy = 0.0;
    double Dz = 0.0;
    double he = 0.0;     // deck's heat-exchange coefficient (finite depth adds 1/H only if 0)
    double hPrime = 0.0; // reduced heat exchange he/(n*R*Dz) [1/m]
    double Bi = 1.0e32;  // Biot number H*h' (finite depth), 1.0e32 otherwise
    double lambda = 0.0; // decay constant [1/day]

    // Time grid.
    double dt = 0.0; // time step [day]; step j is at (j - 1)*dt
    double td = 0.0; // discharge time [day] (observation-point run)
};

} // namespace velmor
