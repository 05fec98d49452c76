#include "frontend/app/font_choice.h"

#include <QFontDialog>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace wysk {

void PrintTo(const FontSpec& font, std::ostream* out) {
    *out << "{\"" << font.face << "\" height " << font.height << " width " << font.width
         << " angle " << font.escapement << " weight " << font.weight
         << (font.italic ? " italic" : "") << (font.underline ? " underline" : "")
         << (font.strikeOut ? " strike-out" : "") << "}";
}

namespace {

FontSpec fontOfHeight(int height) {
    FontSpec font;
    font.height = height;
    return font;
}

// What the font dialog returns when it is opened on font and closed with
// OK, the way the view opens it; the dialog's own font after opening goes
// through change before OK, as a user's choice would.
FontSpec throughDialog(const FontSpec& font, const std::function<void(QFont&)>& change = {}) {
    QFontDialog dialog;
    dialog.setCurrentFont(dialogFont(font));
    const QFont shown = dialog.currentFont();
    if (change) {
        QFont changed = shown;
        change(changed);
        dialog.setCurrentFont(changed);
    }
    dialog.accept();
    return chosenFont(font, shown, dialog.selectedFont());
}

TEST(FontChoice, CellHeightsAndPointsConvertAtSeventyTwoPerHundredUnits) {
    struct Case {
        int height;
        int points;
    };
    // The five default heights of the 1100-unit page, and small and large ones.
    for (const Case c : {Case{22, 16}, Case{11, 8}, Case{17, 12}, Case{1, 1}, Case{250, 180}}) {
        EXPECT_EQ(pointsFromCellHeight(c.height), c.points) << c.height;
        EXPECT_EQ(cellHeightFromPoints(c.points), c.height) << c.points;
    }
    // Chosen sizes: 12 points are 16.7 units, 10 points 13.9.
    EXPECT_EQ(cellHeightFromPoints(12), 17);
    EXPECT_EQ(cellHeightFromPoints(10), 14);
}

TEST(FontChoice, DialogOpensOnTheFaceThatStandsInForTimesNewRoman) {
    const QFont shown = dialogFont(fontOfHeight(22));
    EXPECT_EQ(shown.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(shown.pointSize(), 16);
}

TEST(FontChoice, OkWithoutAChangeKeepsTheFontExactly) {
    // 12, 13 and 30 units do not survive whole points (9, 9 and 22 points
    // give back 13, 13 and 31): the unchanged size keeps its height.
    for (const int height : {22, 11, 17, 12, 13, 30, 1, 250}) {
        const FontSpec font = fontOfHeight(height);
        EXPECT_EQ(throughDialog(font), font) << height;
    }
    FontSpec styled = fontOfHeight(15);
    styled.weight = 700;
    styled.italic = true;
    styled.underline = true;
    styled.strikeOut = true;
    styled.escapement = 900;
    EXPECT_EQ(throughDialog(styled), styled);
    // A weight the face has no style for, and a face that is not installed,
    // are shown as something near; left alone they stay as they were.
    FontSpec unusual = fontOfHeight(22);
    unusual.weight = 550;
    unusual.face = "No Such Face";
    EXPECT_EQ(throughDialog(unusual), unusual);
}

TEST(FontChoice, ChangesInTheDialogReachTheFont) {
    struct Case {
        const char* name;
        std::function<void(QFont&)> change;
        std::function<void(FontSpec&)> expected;
    };
    const Case cases[] = {
        {"Size", [](QFont& f) { f.setPointSize(12); }, [](FontSpec& s) { s.height = 17; }},
        // Styles as the dialog lists them for the face.
        {"Bold", [](QFont& f) { f.setStyleName(QStringLiteral("Bold")); },
         [](FontSpec& s) { s.weight = 700; }},
        {"Italic", [](QFont& f) { f.setStyleName(QStringLiteral("Italic")); },
         [](FontSpec& s) { s.italic = true; }},
        {"Underline", [](QFont& f) { f.setUnderline(true); },
         [](FontSpec& s) { s.underline = true; }},
        {"StrikeOut", [](QFont& f) { f.setStrikeOut(true); },
         [](FontSpec& s) { s.strikeOut = true; }},
        // Installed with the program's fonts.
        {"Face", [](QFont& f) { f.setFamily(QStringLiteral("Liberation Sans")); },
         [](FontSpec& s) { s.face = "Liberation Sans"; }},
    };
    for (const Case& c : cases) {
        FontSpec font = fontOfHeight(22);
        font.escapement = 450; // the angle a contour label left: kept
        FontSpec expected = font;
        c.expected(expected);
        EXPECT_EQ(throughDialog(font, c.change), expected) << c.name;
    }
}

} // namespace
} // namespace wysk
