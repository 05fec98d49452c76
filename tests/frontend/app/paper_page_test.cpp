/*
 * Checks that a paper name, with or without ",landscape", and a size in millimetres become a page
 * in hundredths of an inch, and that a name in any other spelling tried here gives no page.
 */
#include "frontend/app/paper_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace wysk {
namespace {

TEST(PaperPage, SheetsGiveThePageInHundredthsOfAnInch) {
    struct Case {
        std::string name;
        std::optional<Size> page;
    };
    const std::vector<Case> cases = {
        // 215 x 279 mm (letter, 215.9 x 279.4, in whole millimetres):
        // 215 * 1000 / 254 and 279 * 1000 / 254.
        {"letter", Size{846, 1098}},
        {"a4", Size{826, 1169}},
        {"a3", Size{1169, 1653}},
        {"a4,landscape", Size{1169, 826}},
        {"letter,landscape", Size{1098, 846}},
        {"A4", std::nullopt},
        {"a4,", std::nullopt},
        {",landscape", std::nullopt},
        {"legal", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pageOfPaperName(c.name), c.page) << c.name;
    }
}

TEST(PaperPage, MillimetresAreConvertedInIntegers) {
    // An inch is 25.4 mm, so 254 mm make ten inches, or 1000 hundredths.
    EXPECT_EQ(pageOfMillimetres(254, 508), (Size{1000, 2000}));
    // 1 mm is 3.9 hundredths of an inch: truncated.
    EXPECT_EQ(pageOfMillimetres(1, 0), (Size{3, 0}));
}

} // namespace
} // namespace wysk
