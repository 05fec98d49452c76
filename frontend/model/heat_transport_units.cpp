#include "frontend/model/heat_transport_units.h"

#include <algorithm>
#include <array>
#include <utility>

namespace wysk {

namespace {

// Water: rho_w = 1000 kg/m3 and c_w = 1 kcal/(kg C), so rho_w c_w = 1000
// kcal/(m3 C); 1 W = 86400 J/d / 4186.8 J/kcal = 20.64 kcal/d (the
// International Table kilocalorie). Soil values are typical ones from the
// tables of VDI 4640 Blatt 1: about 1.0 W/(m K) for moist unsaturated sand,
// about 2.4 W/(m K) for water-saturated sand and gravel; quartz has a
// specific heat of about 0.8 kJ/(kg K) = 0.19 kcal/(kg C).
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kMeanings = {{
    {"releaseRate",
     "Heat: the heat flow Q in kcal/d (kcal for an instantaneous release); the result is in °C "
     "above the ambient temperature. Chemical: kg/d, the result in mg/L (ppm). Radioactive "
     "waste: Ci/d, the result in pCi/mL. A heat pump that re-injects 432 m³/d 6 K warm: Q = "
     "432 m³/d × 1000 kg/m³ × 1 kcal/(kg·°C) × 6 °C = 2.592e6 kcal/d."},
    {"distributionCoefficient",
     "Heat: c_s/(ρw·cw) in m³/kg, the solids' specific heat over the water's volumetric heat "
     "capacity ρw·cw = 1000 kcal/(m³·°C). Quartz sand, c_s = 0.19 kcal/(kg·°C): 0.00019. With "
     "the bulk density it gives the thermal retardation R = 1 + ρb·c_s/(n·ρw·cw)."},
    {"heatExchangeCoefficient",
     "Heat: he = U/(ρw·cw) in m/d, where U is the heat-transfer coefficient of the surface in "
     "kcal/(d·m²·°C) (the unit the solver's listing prints) and ρw·cw = 1000 kcal/(m³·°C). 5 m "
     "of unsaturated soil with λ = 1.0 W/(m·K): U = 0.2 W/(m²·K) = 4.13 kcal/(d·m²·°C), so he "
     "= 0.00413 m/d. Entering U itself cools the far field several times too much. 0 for "
     "chemicals and radioactive waste."},
    {"diffusionCoefficient",
     "Heat: λm/(ρw·cw) in m²/d, the saturated aquifer's thermal conductivity over the water's "
     "volumetric heat capacity. Sand and gravel, λm = 2.4 W/(m·K) = 49.5 kcal/(d·m·°C): "
     "0.0495."},
    {"bulkDensity",
     "Heat: the dry bulk density ρb in kg/m³, as for chemicals; it weighs the solids' heat "
     "capacity in the thermal retardation."},
    {"waterDensity",
     "Heat: 1000 kg/m³. The result is divided by it, which turns kcal per m³ of water into °C "
     "because water's specific heat is 1 kcal/(kg·°C)."},
}};

// Lines of a terminal listing: words up to 78 columns, the first line
// after lead, the others indented by indent.
constexpr std::size_t kColumns = 78;

std::size_t columnsOf(std::string_view text) {
    // UTF-8 continuation bytes take no column of their own.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string wrapped(const std::string& lead, std::string_view text, const std::string& indent) {
    std::string out = lead;
    std::size_t used = columnsOf(lead);
    bool first = true;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        if (!first && used + 1 + columnsOf(word) > kColumns) {
            out += "\n" + indent;
            used = indent.size();
        } else if (!first) {
            out += ' ';
            ++used;
        }
        out += word;
        used += columnsOf(word);
        first = false;
    }
    return out + "\n";
}

} // namespace

std::string_view heatMeaning(std::string_view field) {
    const auto found =
        std::find_if(kMeanings.begin(), kMeanings.end(),
                     [field](const auto& meaning) { return meaning.first == field; });
    return found == kMeanings.end() ? std::string_view() : found->second;
}

std::string heatTransportNote() {
    std::string note = "Heat transport (transportType=0): what the fields mean\n";
    for (const auto& [field, meaning] : kMeanings) {
        note += wrapped("  " + std::string(field) + ": ", meaning, "    ");
    }
    note += wrapped("  Values: ",
                    "water ρw = 1000 kg/m³ and cw = 1 kcal/(kg·°C) (4186.8 J/(kg·K), the "
                    "International Table kilocalorie), so 1 W = 20.64 kcal/d; soil "
                    "conductivities and heat capacities typical of the tables of VDI 4640 "
                    "Blatt 1 (thermal use of the underground).",
                    "    ");
    return note;
}

} // namespace wysk
