#pragma once
// What the VELMOR parameters mean when the transported quantity is heat
// (transportType 0). The solver treats heat as a dissolved mass: the
// release rate is a heat flow, the "distribution coefficient" the solids'
// heat capacity, the "diffusion coefficient" the aquifer's heat conduction
// and the heat-exchange coefficient the surface's heat transfer, each
// divided by the water's volumetric heat capacity rho_w * c_w. The solver's
// listing labels the heat-exchange coefficient as U in kcal/(d m2 C); the
// formula needs U/(rho_w c_w) in m/d, and U itself would cool the far field
// several times too much.
//
// The dialogs show these texts as tool tips and the command line lists
// them after the fields, so both say the same.

#include <string>
#include <string_view>

namespace wysk {

// The field's meaning for heat (and for the release rate, for every
// transport type) with a worked value; empty for a field whose meaning does
// not change with the transport type.
std::string_view heatMeaning(std::string_view field);

// The whole mapping: a heading, one paragraph per field, the heat-pump
// example and where the values come from; lines ended by "\n".
std::string heatTransportNote();

} // namespace wysk
