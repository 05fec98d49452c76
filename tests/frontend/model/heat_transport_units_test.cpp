// What the thermal fields mean: every meaning belongs to a field the
// command line and a dialog know, and the note for the command line lists
// them all within a terminal's width.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "frontend/model/field_table.h"
#include "frontend/model/heat_transport_units.h"

namespace wysk {
namespace {

TEST(HeatTransportUnits, TheThermalFieldsHaveAMeaningAndTheOthersNone) {
    const struct {
        const char* field;
        const char* says; // a part of the meaning that carries the unit
    } thermal[] = {
        {"heatExchangeCoefficient", "he = U/(ρw·cw) in m/d"},
        {"distributionCoefficient", "c_s/(ρw·cw) in m³/kg"},
        {"diffusionCoefficient", "λm/(ρw·cw) in m²/d"},
        {"releaseRate", "Q = 432 m³/d × 1000 kg/m³ × 1 kcal/(kg·°C) × 6 °C = 2.592e6 kcal/d"},
        {"waterDensity", "1000 kg/m³"},
        {"bulkDensity", "kg/m³"},
    };
    const std::string note = heatTransportNote();
    std::size_t withMeaning = 0;
    for (const FieldInfo& field : allFields()) {
        withMeaning += heatMeaning(field.name).empty() ? 0 : 1;
    }
    EXPECT_EQ(withMeaning, std::size(thermal)) << "a meaning for a field that does not exist";
    for (const auto& t : thermal) {
        SCOPED_TRACE(t.field);
        const FieldInfo* field = findField(t.field);
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->dialog.empty());
        EXPECT_NE(heatMeaning(t.field).find(t.says), std::string::npos) << heatMeaning(t.field);
        EXPECT_NE(note.find("  " + std::string(t.field) + ": Heat"), std::string::npos);
    }
    EXPECT_TRUE(heatMeaning("porosity").empty());
}

TEST(HeatTransportUnits, TheNoteFitsSeventyEightColumns) {
    std::istringstream lines(heatTransportNote());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        const auto columns = std::count_if(line.begin(), line.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        EXPECT_LE(columns, 78) << line;
        ++count;
    }
    EXPECT_GT(count, 20);
}

} // namespace
} // namespace wysk
