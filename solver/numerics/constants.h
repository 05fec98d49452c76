#pragma once
// Constants of the solver numerics whose exact stored values show in the results.

namespace velmor {

// pi as stored for the eigenvalues and the direction factors: fifteen
// significant digits, deliberately not the nearest double to pi.
inline constexpr double storedPi = 3.14159265358979;

// pi as stored for the Gauss-Legendre start values: ten significant digits,
// deliberately (it only seeds the Newton iteration).
inline constexpr double glStartPi = 3.141592654;

} // namespace velmor
