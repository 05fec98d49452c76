/*
 * Checks how the text for a map's origin and coordinate reference system is read: parseMapOrigin
 * takes both coordinates as one text, parseOriginCoordinate takes a single dialog field, and
 * checkCrs judges an EPSG code. Tables pair each text with the value or message expected, so a new
 * case is one more row. The readers are called independently of one another and share no state.
 */
#include <gtest/gtest.h>

#include "frontend/gis/map_placement.h"
#include "frontend/gis/spatial_reference.h"

namespace wysk {
namespace {

TEST(MapOrigin, ReadsTwoNumbersAndRefusesAnythingElse) {
    struct Case {
        const char* text;
        bool ok;
        double x;
        double y;
    };
    // Refused rows carry 0, 0 only as filler, since the loop compares coordinates for accepted
    // rows alone. "inf" and "nan" are there because common number parsers accept them, yet neither
    // can place a map.
    const Case cases[] = {
        {"500000,4200000", true, 500000.0, 4200000.0},
        // Survey coordinates keep their centimetres: a float would not.
        {"512345.67, 4212345.89", true, 512345.67, 4212345.89},
        {"-1.5e3,+2", true, -1500.0, 2.0},
        {"500000", false, 0, 0},
        {"500000,", false, 0, 0},
        {",4200000", false, 0, 0},
        {"1,2,3", false, 0, 0},
        {"x,4200000", false, 0, 0},
        {"1,inf", false, 0, 0},
        {"nan,1", false, 0, 0},
    };
    for (const Case& c : cases) {
        const Result<MapOrigin> origin = parseMapOrigin(c.text);
        EXPECT_EQ(origin.ok(), c.ok) << c.text << ": " << origin.message();
        // EXPECT_EQ does not end the test, so the result is asked again before it is dereferenced;
        // a wrongly refused text then fails once and the remaining rows still run.
        if (c.ok && origin) {
            // The comparison is exact: the parser must give the same double as the literal. Near
            // 4212345.89 floats lie 0.5 apart, so a detour through float would give 4212346.
            EXPECT_EQ(origin->x, c.x) << c.text;
            EXPECT_EQ(origin->y, c.y) << c.text;
        }
    }
}

TEST(MapOrigin, AnEmptyDialogFieldIsZeroAndABadOneIsNamed) {
    // A blank field counts as 0 here, whereas parseMapOrigin refuses "500000," with its blank
    // second half. The second argument is the label that opens the error message.
    EXPECT_EQ(*parseOriginCoordinate("", "X0"), 0.0);
    EXPECT_EQ(*parseOriginCoordinate("  ", "X0"), 0.0);
    EXPECT_EQ(*parseOriginCoordinate(" 4200000.25 ", "Y0"), 4200000.25);
    const Result<double> bad = parseOriginCoordinate("12a", "Y0");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.message(), "Y0 must be a number, not \"12a\"");
}

TEST(CoordinateReferenceSystem, KnowsEpsgCodesAndSaysWhatIsWrongOtherwise) {
    struct Case {
        const char* text;
        const char* failure; // nullptr: accepted
    };
    // "EPSG:99999" has the right form but an unknown number, so it gets a message of its own; the
    // rows after it fail on the form. The empty text is refused as well, so a caller for whom the
    // CRS is optional must not pass it on to checkCrs.
    const Case cases[] = {
        {"EPSG:32633", nullptr},
        {"epsg:4326", nullptr},
        {" EPSG:25832 ", nullptr},
        {"EPSG:99999", "EPSG:99999 is not a coordinate reference system of the EPSG register"},
        {"EPSG:", "must be EPSG:NNNN"},
        {"EPSG:-4326", "must be EPSG:NNNN"},
        {"EPSG:4326x", "must be EPSG:NNNN"},
        {"4326", "must be EPSG:NNNN"},
        {"WGS84", "must be EPSG:NNNN"},
        {"", "must be EPSG:NNNN"},
    };
    for (const Case& c : cases) {
        const Status checked = checkCrs(c.text);
        if (c.failure == nullptr) {
            EXPECT_TRUE(checked.ok()) << c.text << ": " << checked.message();
        } else {
            // This ends the whole test at the first text wrongly accepted, as there would be no
            // failure message to search.
            ASSERT_FALSE(checked.ok()) << c.text;
            EXPECT_NE(checked.message().find(c.failure), std::string::npos)
                << c.text << ": " << checked.message();
        }
    }
}

} // namespace
} // namespace wysk
