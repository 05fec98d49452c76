// Record reading: padding of short records, columns beyond the format,
// free-form values across records, and where the deck runs out.
#include "solver/deck_error.h"
#include "solver/deck_reader.h"

#include <gtest/gtest.h>

namespace velmor {
namespace {

// Text past column 80 is dropped with its record: BEYOND does not turn up as a further title, and
// the deck is at its end after two reads.
TEST(DeckReader, TitleIsColumnsOneToEightyPadded) {
    DeckReader deck("SHORT\n" + std::string(80, 'A') + "BEYOND\n");
    EXPECT_EQ(deck.readTitle("title"), "SHORT" + std::string(75, ' '));
    EXPECT_EQ(deck.readTitle("title"), std::string(80, 'A'));
    EXPECT_TRUE(deck.atEnd());
}

// Integer fields are 5 columns wide and real fields 10. The missing fields become 0 instead of
// being taken from the next record, so 12.5 is still there for the second read.
TEST(DeckReader, ShortRecordsReadTrailingFieldsAsZero) {
    DeckReader deck("   41   41\n      12.5\n");
    EXPECT_EQ(deck.readIntegers(4, "integer record"), (std::vector<int>{41, 41, 0, 0}));
    EXPECT_EQ(deck.readReals(3, "geometry record"), (std::vector<double>{12.5, 0.0, 0.0}));
}

TEST(DeckReader, RealListTakesEightValuesPerRecordAndStartsOnANewRecord) {
    std::string first;
    for (int k = 1; k <= 8; ++k) {
        // Seven blanks, a digit and ".0" make one field of 10 columns, so eight values fill
        // columns 1 to 80 and IGNORED begins in column 81.
        first += "       " + std::to_string(k) + ".0";
    }
    DeckReader deck(first + "IGNORED\n       9.0      10.0\n      11.0\n");
    const std::vector<double> v = deck.readReals(10, "x list");
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ(v[7], 8.0);
    EXPECT_EQ(v[9], 10.0);
    EXPECT_EQ(deck.readReals(1, "y list"), (std::vector<double>{11.0}));
}

TEST(DeckReader, FreeFormValuesContinueOntoFollowingRecords) {
    // The comma and the empty record after 1.5 only separate values; neither counts as a value of
    // its own, so the next one read is 2.5.
    DeckReader deck("    3 extra words\n 1.5,\n\n  2.5   3.5 rest\n4.5\n");
    EXPECT_EQ(deck.readFreeInteger("point count"), 3);
    EXPECT_EQ(deck.readFreeReals(3, "observation point"), (std::vector<double>{1.5, 2.5, 3.5}));
    // The rest of the record the read ended in is skipped.
    EXPECT_EQ(deck.readFreeReals(1, "observation point"), (std::vector<double>{4.5}));
    EXPECT_TRUE(deck.atEnd());
}

TEST(DeckReader, LfAndCrLfLineEndsAndALastLineWithoutEnd) {
    DeckReader deck("    1\r\n    2\n    3");
    EXPECT_EQ(deck.readIntegers(1, "a"), std::vector<int>{1});
    EXPECT_EQ(deck.readIntegers(1, "b"), std::vector<int>{2});
    EXPECT_EQ(deck.readIntegers(1, "c"), std::vector<int>{3});
    EXPECT_TRUE(deck.atEnd());
    deck.rewind();
    EXPECT_EQ(deck.nextLine(), 1);
}

TEST(DeckReader, ErrorsNameLineAndColumns) {
    struct Case {
        std::string text;
        int line, first, last;
        const char* message;
    };
    const Case cases[] = {
        {"\n   12   1x", 2, 6, 10, "integer record: \"   1x\" is not an integer"},
        {"       1.0     1.0.0", 1, 11, 20, "geometry record: \"     1.0.0\" is not a real number"},
        {"  1.0  two", 1, 8, 10, "observation point: \"two\" is not a real number"},
        {"", 1, 1, 80, "the deck ends where the geometry record is expected"},
    };
    for (const Case& c : cases) {
        DeckReader deck(c.text);
        try {
            if (c.message[0] == 'i') {
                deck.readTitle("title");
                deck.readIntegers(2, "integer record");
            } else if (c.message[0] == 'o') {
                deck.readFreeReals(2, "observation point");
            } else {
                deck.readReals(2, "geometry record");
            }
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const DeckError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_EQ(e.firstColumn(), c.first) << c.text;
            EXPECT_EQ(e.lastColumn(), c.last) << c.text;
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

} // namespace
} // namespace velmor
