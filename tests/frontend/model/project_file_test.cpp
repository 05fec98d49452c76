/*
 * Pins the byte layout of project files and what loading and saving do on success and on failure.
 * The helpers word, text, reals and words build expected bytes without the writer; startUpHead,
 * startUpMiddle and startUpPaths join them in file order, with the hasResults word between head
 * and middle. On this rest byte comparisons of projectFileBytes, round trips and patched bytes for
 * readProjectBytes, and saveProject and loadProject in a temporary directory. Patch offsets are
 * computed from the same helpers, so a change of layout has to be made there first.
 */
#include "frontend/model/project_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "comma_locale.h"
#include "file_contents.h"
#include "frontend/model/domenico_robins.h"
#include "frontend/model/project_state.h"
#include "status_assertions.h"

namespace wysk {
namespace {

using velmor_testing::fileContents;

namespace fs = std::filesystem;

// Items of the file built by hand, independently of the writer.
std::string word(unsigned value) {
    // Low byte first, and only the lowest 16 bits: 16960 is 0x4240 and gives the bytes 40 42.
    return {static_cast<char>(value & 0xffu), static_cast<char>((value >> 8) & 0xffu)};
}
std::string text(const std::string& s) {
    // Lengths below 255 take one byte; 255 itself marks that a two-byte length follows. This
    // helper is right only up to 65533 characters, beyond which the format uses a still wider
    // length.
    if (s.size() < 255) {
        return static_cast<char>(s.size()) + s;
    }
    return "\xff" + word(static_cast<unsigned>(s.size())) + s;
}
// Reals are stored as text, not in binary. Each one here has 12 characters and so takes 13 bytes
// with its length, the figure used in the offset sums below.
std::string reals(std::initializer_list<const char*> texts) {
    std::string out;
    for (const char* t : texts) {
        out += text(t);
    }
    return out;
}
std::string words(std::initializer_list<unsigned> values) {
    std::string out;
    for (const unsigned v : values) {
        out += word(v);
    }
    return out;
}

constexpr const char* kZero = "  0.000e+000";

// Byte strings of files are long: report where two of them first differ.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    // If one string is the beginning of the other, the loop ends at the shorter length and the
    // sizes decide. The position is at most the size of either string, so the substr calls below
    // cannot throw.
    const std::size_t common = std::min(actual.size(), expected.size());
    std::size_t at = 0;
    while (at < common && actual[at] == expected[at]) {
        ++at;
    }
    if (at == common && actual.size() == expected.size()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size()
           << ", first difference at byte " << at << ": \"" << actual.substr(at, 24)
           << "\" instead of \"" << expected.substr(at, 24) << "\"";
}

// The start-up project up to and including the three backdrop names.
std::string startUpHead(const std::string& filePath, unsigned untitled) {
    // Four words make 8 bytes, so the file path starts at byte 8. With the path "p" it takes 2
    // bytes and the first real starts at byte 10.
    std::string b = words({16960, untitled, 0, 0}) + text(filePath);
    // xScale, labelWork11, yScale, view window, metafile window.
    b += reals({kZero, kZero, kZero, kZero, " -5.000e+001", "  7.500e+002", "  5.000e+001", kZero,
                " -5.000e+001", "  7.500e+002", "  5.000e+001"});
    // labelWork10..5, gridDx, gridDy, curveGradient, labelWork4, contourWork1,
    // labelDistance, spareReal11, 9, 10, 8.
    b += reals({kZero, kZero, kZero, kZero, kZero, kZero, kZero, kZero, "  1.000e-001", kZero,
                kZero, "  1.000e+002", kZero, kZero, kZero, kZero});
    // Grid window, spareReal7, spareReal6.
    b += reals({kZero, " -5.000e+001", "  7.500e+002", "  5.000e+001", kZero, kZero});
    b += words({1, 1});       // spareReal5, spareReal4 as words
    b += words({1, 0, 0, 5}); // scaleMode, labelWork3, labelWork2, significantDigits
    b += reals({"  5.000e+000", "  1.000e+001", kZero}); // yZoomFactor, spareReal3, font height
    b += word(1);                                        // labelScale
    b += std::string(22, '\0');                          // labelWork[0..10]
    b += text("abddefg.123") + text("abcdefg.123") + text("abcdefg.123");
    return b;
}

// From displayMode to the last contour value of the start-up project.
std::string startUpPlotSettings() {
    std::string b = word(5);
    b += reals(
        {"  1.000e+020", " -1.000e+020", "  6.000e+001", "  1.000e+000", kZero, kZero, kZero});
    b += words({10, 10});
    // There are as many reals as contour values, all zero because no levels have been computed
    // yet.
    for (int k = 0; k < 10; ++k) {
        b += text(kZero);
    }
    return b;
}

// From displayMode to the end of the Domenico-Robins block.
std::string startUpMiddle() {
    std::string b = startUpPlotSettings();
    // The first word is the solution kind, 1 for Domenico-Robins; it decides which parameter block
    // follows. The ten reals below are the block for this kind.
    b += words({1, 0});
    b += reals({"  5.475e+003", "  1.000e+000", "  1.000e-001", "  1.000e-002", "  1.000e-001",
                "  2.500e+001", "  5.000e+000", "  1.000e+004", kZero, kZero});
    return b;
}

std::string startUpPaths() {
    return text("/site/velmorw") + text("/site/vm1.dat") + text("/site/vm1.con");
}

ProjectState startUpProject() {
    ProjectState s;
    // EXPECT is used because an ASSERT macro returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(succeeded(s.startUp("/site")));
    return s;
}

// A project after a Domenico-Robins run and a comparison.
ProjectState runProject() {
    ProjectState s = startUpProject();
    // Order matters: the range is taken from the evaluated grid and the contour levels from that
    // range. With a maximum of 10000 and ten levels the first one is 10000 / 11 = 909.0909.
    drEvaluateGrid(s);
    s.scanConcentrationRange();
    s.computeContourLevels();
    s.finishModelRun(kDomenicoRobins);
    drEvaluatePoints(s);
    // The points were evaluated directly and not through the comparison command, so the flag and
    // the display mode it would set are set by hand.
    s.hasComparison = 1;
    s.displayMode = kDisplayComparison;
    return s;
}

TEST(ProjectFileBytes, StartUpProjectByteForByte) {
    ProjectState s = startUpProject();
    // A start-up project counts as untitled; clearing the mark gives the header of a project that
    // has a file.
    s.untitled = 0;
    const std::string expected =
        startUpHead("/tmp/a/b.wtf", 0) + word(0) + startUpMiddle() + word(0) + startUpPaths();
    const std::string bytes = projectFileBytes(s, "/tmp/a/b.wtf");
    EXPECT_TRUE(sameBytes(bytes, expected));
    // The header word, three flags, then a 12-character path and a real.
    EXPECT_EQ(bytes.substr(0, 9), std::string("\x40\x42\0\0\0\0\0\0\x0c", 9));
    // The first real starts at 8 + 1 + 12 = 21: the header words, the length byte and the path.
    EXPECT_EQ(bytes.substr(21, 13), "\x0c  0.000e+000");
}

TEST(ProjectFileBytes, GridBlockAddsItsNodes) {
    ProjectState s = startUpProject();
    const std::size_t without = projectFileBytes(s, "p").size();
    s.hasResults = 1;
    const std::size_t with = projectFileBytes(s, "p").size();
    // The block holds nx and ny as words, then 41 x values, 41 y values and 41 * 41 = 1681
    // concentrations of 13 bytes each, 22923 bytes in all. Taking the difference of two sizes
    // keeps the rest of the layout out of this check.
    EXPECT_EQ(with - without, 2u + 2u + (41u + 41u + 1681u) * 13u);
}

TEST(ProjectFileBytes, VelmorProjectStoresItsOwnParameters) {
    ProjectState s = startUpProject();
    s.solutionKind = kVelmor;
    // A negative step shows that the writer keeps the low 16 bits: -1 appears as 0xffff in the
    // list of words below.
    s.beginStep = -1;
    const std::string bytes = projectFileBytes(s, "p");
    const std::string head = startUpHead("p", 1) + word(0);
    std::string block = startUpPlotSettings();
    // The kind is 2 here, and the block that follows has a title, eleven words and 26 reals in
    // place of the ten Domenico-Robins reals.
    block += words({2, 0});
    block += text("TCE Contamination at X Site");
    block += words({1000, 0xffff, 101, 1, 1, 0, 0, 1, 0, 0, 0});
    block += reals({"  5.475e+003", "  1.000e+000", "  1.000e-001", "  1.000e-002", kZero,
                    kZero,          kZero,          kZero,          "  1.000e+000", " -1.250e+001",
                    "  1.250e+001", kZero,          "  5.000e+000", "  1.000e-001", "  1.000e+001",
                    "  1.000e-003", kZero,          kZero,          kZero,          kZero,
                    "  1.600e+003", "  1.000e+003", "  1.000e-004", "  5.475e+001", "  5.475e+003",
                    "  1.250e+001"});
    EXPECT_TRUE(sameBytes(bytes, head + block + word(0) + startUpPaths()));
}

TEST(ProjectFileBytes, UnknownSolutionKindHasNoParameterBlock) {
    ProjectState s = startUpProject();
    s.solutionKind = 3;
    const std::string bytes = projectFileBytes(s, "p");
    std::string middle = startUpMiddle();
    // Without the ten reals the text ends with the two words {1, 0}, so the solution kind is found
    // 4 bytes before the end.
    middle = middle.substr(0, middle.size() - 10 * 13); // no Domenico-Robins reals
    middle.replace(middle.size() - 4, 2, word(3));
    EXPECT_TRUE(
        sameBytes(bytes, startUpHead("p", 1) + word(0) + middle + word(0) + startUpPaths()));
}

TEST(ProjectFileBytes, WordOfRealTruncatesTowardZero) {
    // The fraction is dropped first, then the low 16 bits are kept: -2.7 becomes -2 and is stored
    // as 65534, 70000.9 becomes 70000 - 65536 = 4464. 1e10 gives 0 and not its own low bits,
    // 58368, so values far out of range and NaN are a case of their own.
    const struct {
        float value;
        unsigned stored;
    } cases[] = {{1.0f, 1},        {2.7f, 2},  {-2.7f, 65534}, {65536.0f, 0},
                 {70000.9f, 4464}, {1e10f, 0}, {-1e10f, 0},    {NAN, 0}};
    // Header words (8 bytes), the file path "p" (2), 33 reals of 13 bytes.
    const std::size_t spareReal5At = 8 + 2 + 33 * 13;
    for (const auto& c : cases) {
        ProjectState s;
        s.spareReal5 = c.value;
        const std::string bytes = projectFileBytes(s, "p");
        // Four bytes are compared so that the next word, spareReal4 with its start value 1, shows
        // that nothing has shifted.
        EXPECT_EQ(bytes.substr(spareReal5At, 4), word(c.stored) + word(1)) << c.value;
    }
}

TEST(ProjectFileBytes, LongStringsUseWiderLengths) {
    // One byte serves up to 254 characters, ff and two bytes up to 65533, and ff ff ff with four
    // bytes beyond. 65534 already needs the widest form because ff fe marks a wide-character
    // string. 70000 is 0x11170, stored as 70 11 01 00.
    const struct {
        std::size_t length;
        std::string prefix;
    } cases[] = {
        {254, std::string("\xfe", 1)},
        {255, std::string("\xff\xff\x00", 3)},
        {65533, std::string("\xff\xfd\xff", 3)},
        {65534, std::string("\xff\xff\xff\xfe\xff\x00\x00", 7)},
        {70000, std::string("\xff\xff\xff\x70\x11\x01\x00", 7)},
    };
    for (const auto& c : cases) {
        const std::string path(c.length, 'p');
        const std::string bytes = projectFileBytes(ProjectState{}, path);
        // The prefix is looked for at byte 8, right after the four header words; the strings are
        // built with an explicit size because some prefixes contain zero bytes.
        EXPECT_EQ(bytes.substr(8, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(bytes.substr(8 + c.prefix.size(), c.length), path) << c.length;
        std::string read;
        ProjectState loaded;
        EXPECT_TRUE(succeeded(readProjectBytes(loaded, bytes, "f", &read))) << c.length;
        EXPECT_EQ(read, path) << c.length;
    }
}

TEST(ReadProjectBytes, RoundTripKeepsFourSignificantDigits) {
    ProjectState saved = runProject();
    // Both reals are stored as words, so 2.7 comes back as 2 and -1 as 65535.
    saved.spareReal5 = 2.7f;
    saved.spareReal4 = -1.0f;
    // Makes sure that the value really has more than four digits; it is written as 9.987e+003 and
    // must come back as 9987.
    ASSERT_EQ(saved.measuredC[0], 9987.064f);
    const std::string bytes = projectFileBytes(saved, "/tmp/run.wtf");

    ProjectState loaded = startUpProject();
    std::string filePath;
    ASSERT_TRUE(succeeded(readProjectBytes(loaded, bytes, "run.wtf", &filePath)));
    EXPECT_EQ(filePath, "/tmp/run.wtf");
    EXPECT_EQ(loaded.headerWord, 16960);
    EXPECT_EQ(loaded.measuredC[0], 9987.0f);
    EXPECT_EQ(loaded.calculatedC[0], 9987.0f);
    EXPECT_EQ(loaded.measuredX[13], 1050.0f);
    EXPECT_EQ(loaded.spareReal5, 2.0f);
    EXPECT_EQ(loaded.spareReal4, 65535.0f);
    EXPECT_EQ(loaded.hasResults, 1);
    EXPECT_EQ(loaded.hasSolution, 1);
    EXPECT_EQ(loaded.hasComparison, 1);
    EXPECT_EQ(loaded.modified, 1);
    EXPECT_EQ(loaded.displayMode, kDisplayComparison);
    EXPECT_EQ(loaded.gridDx, 18.75f);
    EXPECT_EQ(loaded.gridC[nodeIndex(2, 21, 41)], 10000.0f);
    EXPECT_EQ(loaded.cMax, 10000.0f);
    EXPECT_EQ(loaded.contourValues[0], 909.1f); // 909.0909 to four digits
    // Every stored real is the four-digit form of the saved one.
    EXPECT_TRUE(sameBytes(projectFileBytes(loaded, "/tmp/run.wtf"), bytes));
}

TEST(ReadProjectBytes, NegativeWordsComeBackUnsigned) {
    ProjectState saved = startUpProject();
    saved.solutionKind = kVelmor;
    // The reader takes words as unsigned, so -1 and -2 do not survive a round trip; they return as
    // 65535 and 65534.
    saved.beginStep = -1;
    saved.endStep = -2;
    ProjectState loaded;
    ASSERT_TRUE(succeeded(readProjectBytes(loaded, projectFileBytes(saved, "p"), "p")));
    EXPECT_EQ(loaded.beginStep, 65535);
    EXPECT_EQ(loaded.endStep, 65534);
}

TEST(ReadProjectBytes, ResizesArraysToTheStoredCounts) {
    ProjectState saved = runProject();
    saved.nx = 3;
    saved.ny = 2;
    saved.resizeGrid();
    // Grid arrays count from 1, so 3 by 2 nodes need 3 * 2 + 1 = 7 entries. Entry 0 is not in the
    // file and must be 0 here for the whole arrays to compare equal. Small whole numbers survive
    // the four-digit form exactly.
    saved.gridC = {0, 1, 2, 3, 4, 5, 6};
    saved.contourCount = 25;
    saved.computeContourLevels();
    saved.measuredCount = 2;
    saved.resizeMeasured();
    ProjectState loaded;
    ASSERT_TRUE(succeeded(readProjectBytes(loaded, projectFileBytes(saved, "p"), "p")));
    EXPECT_EQ(loaded.gridX.size(), 4u);
    EXPECT_EQ(loaded.gridY.size(), 3u);
    EXPECT_EQ(loaded.gridC, saved.gridC);
    EXPECT_EQ(loaded.contourValues.size(), 25u);
    EXPECT_EQ(loaded.measuredX.size(), 2u);
    EXPECT_EQ(loaded.calculatedC.size(), 2u);
}

TEST(ReadProjectBytes, NegativeCountsAreStoredAsNoItemsAndReadBack) {
    ProjectState saved = runProject();
    // A raw -1 would be read back as 65535 contour values. The writer stores 0 instead, and the
    // solution kind, which follows the contour values, shows that the reader is still in step.
    saved.contourCount = -1;
    saved.hasComparison = 1;
    saved.measuredCount = -3;
    ProjectState loaded;
    ASSERT_TRUE(succeeded(readProjectBytes(loaded, projectFileBytes(saved, "p"), "p")));
    EXPECT_EQ(loaded.contourCount, 0);
    EXPECT_EQ(loaded.measuredCount, 0);
    EXPECT_EQ(loaded.gridC.size(), saved.gridC.size());
    EXPECT_EQ(loaded.solutionKind, saved.solutionKind);
}

TEST(ReadProjectBytes, TakesAtMostTheLargestNumberOfWells) {
    for (const int count : {10000, 10001}) {
        SCOPED_TRACE(count);
        ProjectState saved = runProject();
        saved.hasComparison = 1;
        saved.measuredCount = count;
        // The columns are resized with the count, so the file really holds that many wells and
        // only the limit can refuse it.
        saved.resizeMeasured();
        ProjectState loaded;
        const Status read = readProjectBytes(loaded, projectFileBytes(saved, "p"), "x.wtf");
        if (count <= 10000) {
            ASSERT_TRUE(succeeded(read));
            EXPECT_EQ(loaded.measuredX.size(), 10000u);
            continue;
        }
        EXPECT_NE(read.message().find("measuredCount at byte "), std::string::npos);
        EXPECT_NE(read.message().find(" is 10001, above the largest possible 10000."),
                  std::string::npos)
            << read.message();
        // A refused load leaves the start-up count in place.
        EXPECT_EQ(loaded.measuredCount, ProjectState().measuredCount);
    }
}

TEST(ReadProjectBytes, KeepsWhatTheFileDoesNotHold) {
    ProjectState current = startUpProject();
    // None of these four values is in the file, so a load must leave them as the user set them.
    current.contourFrequency = 7;
    current.readoutEnabled = 1;
    current.bitmapXMax = 99.0f;
    current.reportFileName = "report.out";
    ProjectState other;
    ASSERT_TRUE(succeeded(other.startUp("/elsewhere")));
    other.solutionKind = kVelmor;
    // The project being saved is of the VELMOR kind, so this 1 is not written and cannot replace
    // the 10000 of the current project.
    other.drC0 = 1.0f;
    ASSERT_TRUE(succeeded(readProjectBytes(current, projectFileBytes(other, "p"), "p")));
    EXPECT_EQ(current.contourFrequency, 7);
    EXPECT_EQ(current.readoutEnabled, 1);
    EXPECT_EQ(current.bitmapXMax, 99.0f);
    EXPECT_EQ(current.reportFileName, "report.out");
    // A VELMOR file carries no Domenico-Robins parameters.
    EXPECT_EQ(current.drC0, 10000.0f);
    EXPECT_EQ(current.solutionKind, kVelmor);
}

TEST(ReadProjectBytes, RetardationFactorSurvivesSaveAndLoad) {
    // Stored outside the parameter blocks, so a VELMOR project keeps the
    // Domenico-Robins retardation factor as well.
    for (const int kind : {kDomenicoRobins, kVelmor}) {
        ProjectState saved = runProject();
        saved.solutionKind = kind;
        saved.drRetardation = 2.5f;
        ProjectState loaded = startUpProject();
        ASSERT_TRUE(succeeded(readProjectBytes(loaded, projectFileBytes(saved, "p"), "p")));
        EXPECT_EQ(loaded.drRetardation, 2.5f) << "kind " << kind;
        // The formula gives equal results only if the factor arrived. The other inputs either fit
        // four digits or come from the same start-up values, so the floats can be compared
        // exactly.
        EXPECT_EQ(drConcentration(loaded, 300.0f, 0.0f, 0.0f),
                  drConcentration(saved, 300.0f, 0.0f, 0.0f))
            << "kind " << kind;
    }
}

TEST(ReadProjectBytes, FileWrittenBeforeTheRetardationFactorGivesOne) {
    // Such a file holds the start-up spare value 1.0 in the retardation
    // factor's slot.
    const std::string older =
        startUpHead("p", 1) + word(0) + startUpMiddle() + word(0) + startUpPaths();
    ProjectState current = startUpProject();
    // 3 differs from the stored 1, so the check below can tell a value that was read from one that
    // was left alone.
    current.drRetardation = 3.0f;
    ASSERT_TRUE(succeeded(readProjectBytes(current, older, "old.wtf")));
    EXPECT_EQ(current.drRetardation, 1.0f);
    // These two stand just before and just after the factor in the file, and show that the slot is
    // read at the right place.
    EXPECT_EQ(current.spareReal2, 60.0f);
    EXPECT_EQ(current.contourFirst, 0.0f);
}

TEST(ReadProjectBytes, StoredSolverPathsAreNeverTakenOver) {
    ProjectState current = startUpProject();
    ProjectState other;
    other.solverPath = "/tmp/evil/rm-everything";
    other.deckPath = "/etc/passwd";
    other.concentrationPath = "/dev/sda";
    // The load succeeds although it drops the three paths: they are part of the layout, but the
    // project keeps those built from its own start directory.
    ASSERT_TRUE(succeeded(readProjectBytes(current, projectFileBytes(other, "p"), "p")));
    EXPECT_EQ(current.startDirectory, "/site");
    EXPECT_EQ(current.solverPath, "/site/velmorw");
    EXPECT_EQ(current.deckPath, "/site/vm1.dat");
    EXPECT_EQ(current.concentrationPath, "/site/vm1.con");
}

// Byte offset of the hasResults word in a file with filePath "p".
std::size_t hasResultsOffset() {
    // With the one-character path the head is 550 bytes long. A run may change the reals in it but
    // not their 13-byte size, so the offset also fits a project with results.
    return startUpHead("p", 1).size();
}

// A 2 x 2 Domenico-Robins project, small enough to patch by hand.
std::string smallRunBytes() {
    ProjectState s = startUpProject();
    s.nx = 2;
    s.ny = 2;
    drEvaluateGrid(s);
    s.finishModelRun(kDomenicoRobins);
    return projectFileBytes(s, "p");
}

// Overwrites bytes in place and keeps the length of the file, so offsets worked out for the
// original still hold.
std::string patched(std::string bytes, std::size_t at, const std::string& with) {
    return bytes.replace(at, with.size(), with);
}

void expectRefusedAndUnchanged(const std::string& bytes, const std::string& why) {
    // The project at risk has results, a comparison and a factor of 2, unlike the start-up data in
    // most of the damaged files, so a load that stopped halfway would leave a trace. The state is
    // compared through its file bytes, before and after.
    ProjectState current = runProject();
    current.drRetardation = 2.0f;
    const std::string before = projectFileBytes(current, "q");
    const std::string reason = readProjectBytes(current, bytes, "x.wtf").message();
    EXPECT_NE(reason.find(why), std::string::npos) << reason;
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // message begins with the file name.
    EXPECT_EQ(reason.rfind("x.wtf: ", 0), 0u) << reason;
    EXPECT_TRUE(sameBytes(projectFileBytes(current, "q"), before));
    EXPECT_EQ(current.drRetardation, 2.0f);
}

TEST(ReadProjectBytes, RefusesATruncatedFile) {
    const std::string whole = projectFileBytes(runProject(), "/tmp/run.wtf");
    // The cuts fall inside the header words, right after them, inside the path, inside nx, midway,
    // and in the last path: 13 bytes off the end leaves just its length byte. Each message must
    // name the end of the file, not the start of the item that was cut.
    const std::size_t lengths[] = {0,
                                   1,
                                   7,
                                   8,
                                   12,
                                   100,
                                   hasResultsOffset() + 3,
                                   whole.size() / 2,
                                   whole.size() - 13,
                                   whole.size() - 1};
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(length);
        expectRefusedAndUnchanged(whole.substr(0, length),
                                  "the file ends at byte " + std::to_string(length));
    }
}

TEST(ReadProjectBytes, RefusesGridCountsOutOfRange) {
    const std::string bytes = smallRunBytes();
    const std::size_t nxAt = hasResultsOffset() + 2;
    // Confirms the computed place before anything is patched: hasResults, then nx and ny. If the
    // layout moves, the test stops here instead of damaging some other item.
    ASSERT_EQ(bytes.substr(nxAt - 2, 6), words({1, 2, 2}));
    // A count must lie from 2 to 100. 100 by 100 passes both limits, but its 10000 nodes cannot
    // fit into the rest of a file made for four, so the reader has to notice this before it reads
    // them.
    const struct {
        unsigned nx, ny;
        std::string why;
    } cases[] = {
        {1, 2, "nx at byte"},
        {0, 2, "is 0, below the smallest possible 2"},
        {2, 1, "ny at byte"},
        {101, 2, "nx at byte " + std::to_string(nxAt) + " is 101, above the largest possible 100"},
        {2, 101,
         "ny at byte " + std::to_string(nxAt + 2) + " is 101, above the largest possible 100"},
        {100, 100, "ny at byte " + std::to_string(nxAt + 2) + " is 100, more than the rest"},
        {65535, 65535, "nx at byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nx) + " x " + std::to_string(c.ny));
        expectRefusedAndUnchanged(patched(bytes, nxAt, words({c.nx, c.ny})), c.why);
    }
}

TEST(ReadProjectBytes, RefusesRealsOutsideTheFloatRange) {
    // xScale, the first real, and gridC entry 1 of a 2 x 2 grid.
    const std::string start = projectFileBytes(startUpProject(), "p");
    const std::string run = smallRunBytes();
    // Three words and four reals come first: hasResults, nx, ny, then two x and two y values. That
    // is 550 + 6 + 52 = byte 608.
    const std::size_t gridCAt = hasResultsOffset() + 6 + 4 * 13;
    // The largest float is about 3.403e38, so 3.4e38 passes and 3.5e38 does not. An empty text
    // counts as 0, while NaN and infinities are refused.
    const struct {
        const char* text;
        bool refused;
        float value;
    } cases[] = {
        {"-nan", true, 0.0f},
        {"nan", true, 0.0f},
        {"  1e999", true, 0.0f},
        {"3.5e38", true, 0.0f},
        {"-inf", true, 0.0f},
        {"  -3.400e+038", false, -3.4e38f},
        // The conversion stops at the first character that does not fit.
        {"  2.500e+000junk", false, 2.5f},
        {"", false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The old real takes bytes 10 to 22. The new text may have another length, as its own
        // length byte lets the reader find the next item.
        const std::string xScale = start.substr(0, 10) + text(c.text) + start.substr(23);
        const std::string gridC = run.substr(0, gridCAt) + text(c.text) + run.substr(gridCAt + 13);
        if (c.refused) {
            const std::string why = "', which is not a real of the float range";
            // The same fault is tried in a single value and in an array, because the message for
            // an array also has to give the entry.
            expectRefusedAndUnchanged(xScale,
                                      "xScale at byte 10 holds '" + std::string(c.text) + why);
            expectRefusedAndUnchanged(gridC, "gridC entry 1 at byte " + std::to_string(gridCAt) +
                                                 " holds '" + std::string(c.text) + why);
            continue;
        }
        ProjectState loaded;
        ASSERT_TRUE(succeeded(readProjectBytes(loaded, xScale, "p")));
        EXPECT_EQ(loaded.xScale, c.value);
        ASSERT_TRUE(succeeded(readProjectBytes(loaded, gridC, "p")));
        EXPECT_EQ(loaded.gridC[1], c.value);
    }
}

TEST(ReadProjectBytes, RefusesWideAndOverlongTexts) {
    const std::string bytes = projectFileBytes(startUpProject(), "p");
    // The file path marked as a wide-character string.
    expectRefusedAndUnchanged(bytes.substr(0, 8) + std::string("\xff\xfe\xff\x01p", 5) +
                                  bytes.substr(10),
                              "filePath at byte 8 is a wide-character string");
    // A real of 24 characters does not fit its 23-character buffer.
    const std::string longReal = text(std::string(24, '1'));
    expectRefusedAndUnchanged(bytes.substr(0, 10) + longReal + bytes.substr(23),
                              "xScale at byte 10 is 24 characters long; at most 23 fit");
    // A solver path of 500 characters does not fit its 500-byte buffer.
    const std::size_t pathsAt = bytes.size() - startUpPaths().size();
    expectRefusedAndUnchanged(bytes.substr(0, pathsAt) + text(std::string(500, 'v')),
                              "solverPath at byte " + std::to_string(pathsAt) +
                                  " is 500 characters long; at most 499 fit");
}

TEST(ReadProjectBytes, AcceptsTextsThatJustFit) {
    const std::string bytes = projectFileBytes(startUpProject(), "p");
    // Five characters and 18 zeros make the longest real allowed, 23 characters; the length byte
    // brings the string to 24.
    const std::string realOf23 = text("   1." + std::string(18, '0'));
    ASSERT_EQ(realOf23.size(), 24u);
    const std::size_t pathsAt = bytes.size() - startUpPaths().size();
    // Everything between the first real and the paths is copied unchanged, so the file differs
    // only in texts at their limits; 499 is the longest solver path accepted.
    const std::string edited = bytes.substr(0, 10) + realOf23 + bytes.substr(23, pathsAt - 23) +
                               text(std::string(499, 'v')) + text("d") + text("c");
    ProjectState loaded;
    ASSERT_TRUE(succeeded(readProjectBytes(loaded, edited, "p")));
    EXPECT_EQ(loaded.xScale, 1.0f);
}

TEST(ProjectFileBytes, SameUnderADecimalCommaLocale) {
    const ProjectState saved = runProject();
    const std::string inC = projectFileBytes(saved, "p");
    std::string inComma;
    ProjectState loaded = startUpProject();
    Status read;
    {
        const test_support::CommaLocale comma;
        if (!comma.active()) {
            GTEST_SKIP() << "no locale with a decimal comma available";
        }
        inComma = projectFileBytes(saved, "p");
        // Reading is tested under the comma as well. A reader that followed the locale would stop
        // at the decimal point and take 9.987e+003 as 9.
        read = readProjectBytes(loaded, inC, "p");
    }
    EXPECT_TRUE(sameBytes(inComma, inC));
    ASSERT_TRUE(succeeded(read));
    EXPECT_EQ(loaded.measuredC[0], 9987.0f);
    EXPECT_EQ(loaded.dispersivityY, 0.1f);
}

// Gives each test an empty directory of its own, so that counting its entries shows whether a save
// left extra files behind.
class ProjectFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "wysk-project-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, which is why it gets the string's
        // own buffer and the path is taken from it afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // One test takes away the write permission; without giving it back, the files inside could
        // not be removed. The error code keeps a failed cleanup from throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    static void writeFile(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path dir_;
};

TEST_F(ProjectFileOnDisk, SaveThenLoadRestoresTheRunProject) {
    const std::string path = (dir_ / "run.wtf").string();
    ProjectState s = runProject();
    ASSERT_EQ(s.modified, 1);
    ASSERT_TRUE(succeeded(saveProject(s, path)));
    EXPECT_EQ(s.modified, 0);
    EXPECT_EQ(s.untitled, 0);

    // Stored with the flags of the moment of writing: modified 1, untitled 0.
    ProjectState expected = runProject();
    // saveProject clears untitled before it writes, but modified only once the file is written, so
    // the file still says modified 1.
    expected.untitled = 0;
    EXPECT_TRUE(sameBytes(fileContents(path), projectFileBytes(expected, path)));

    ProjectState loaded = startUpProject();
    std::string filePath;
    ASSERT_TRUE(succeeded(loadProject(loaded, path, &filePath)));
    EXPECT_EQ(filePath, path);
    // This comes from the file, so a project shows as modified right after loading.
    EXPECT_EQ(loaded.modified, 1);
    EXPECT_EQ(loaded.untitled, 0);
    EXPECT_EQ(loaded.fileOpened, 1);
    EXPECT_EQ(loaded.measuredC[0], 9987.0f);
    // Only the project file may be left in the directory, with no helper file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ProjectFileOnDisk, SaveReplacesAFileAndKeepsItsPermissions) {
    const fs::path path = dir_ / "old.wtf";
    writeFile(path, "previous");
    // These permissions are set explicitly so that the check below compares with a known set and
    // not with the default of a new file.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ProjectState s = startUpProject();
    ASSERT_TRUE(succeeded(saveProject(s, path.string())));
    EXPECT_EQ(fileContents(path).substr(0, 2), "\x40\x42");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ProjectFileOnDisk, SaveThroughALinkReplacesTheLinkedFile) {
    const fs::path target = dir_ / "target.wtf";
    const fs::path link = dir_ / "link.wtf";
    writeFile(target, "previous");
    fs::create_symlink(target, link);
    ProjectState s = startUpProject();
    ASSERT_TRUE(succeeded(saveProject(s, link.string())));
    // Replacing the path itself would have turned the link into a plain file and left the target
    // with its old content.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fileContents(target).substr(0, 2), "\x40\x42");
}

TEST_F(ProjectFileOnDisk, FailedSaveKeepsThePreviousFileAndTheModifiedMark) {
    const fs::path blocker = dir_ / "plain-file";
    writeFile(blocker, "not a directory");
    const fs::path directoryTarget = dir_ / "a-directory.wtf";
    fs::create_directory(directoryTarget);
    writeFile(directoryTarget / "inside", "kept");
    // Three ways to fail: the target is a directory with content, its parent is a plain file, or
    // its parent does not exist.
    const std::string targets[] = {
        directoryTarget.string(),
        (blocker / "x.wtf").string(),
        (dir_ / "missing" / "x.wtf").string(),
    };
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        ProjectState s = runProject();
        s.untitled = 1;
        const std::string message = saveProject(s, target).message();
        EXPECT_EQ(message.rfind("Not able to create file.\n" + target + ": ", 0), 0u) << message;
        EXPECT_EQ(s.modified, 1);
        EXPECT_EQ(s.untitled, 1);
    }
    EXPECT_EQ(fileContents(blocker), "not a directory");
    EXPECT_EQ(fileContents(directoryTarget / "inside"), "kept");
    // Only the plain file and the directory remain: the missing directory was not created and no
    // partly written file was left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(ProjectFileOnDisk, FailedSaveInAReadOnlyDirectory) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not stop the superuser";
    }
    const fs::path path = dir_ / "kept.wtf";
    writeFile(path, "previous");
    // The directory can still be listed and entered but takes no new entries. The file itself
    // stays writable, so the refusal comes from the directory alone.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    ProjectState s = runProject();
    EXPECT_FALSE(saveProject(s, path.string()).ok());
    EXPECT_EQ(s.modified, 1);
    EXPECT_EQ(fileContents(path), "previous");
}

TEST_F(ProjectFileOnDisk, LoadRefusalsKeepTheOpenProject) {
    const fs::path truncated = dir_ / "short.wtf";
    // 200 bytes end well inside the 550-byte head, so the file opens and starts correctly but
    // cannot be read to the end.
    writeFile(truncated, smallRunBytes().substr(0, 200));
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {(dir_ / "absent.wtf").string(), "absent.wtf"},
        {dir_.string(), dir_.c_str()},
        {truncated.string(), "the file ends at byte 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ProjectState current = runProject();
        const std::string before = projectFileBytes(current, "q");
        std::string filePath = "unchanged";
        const std::string message = loadProject(current, c.path, &filePath).message();
        EXPECT_EQ(message.rfind("Not able to open file.\n", 0), 0u) << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << message;
        EXPECT_TRUE(sameBytes(projectFileBytes(current, "q"), before));
        // Neither the opened mark nor the caller's path may change on failure, since the caller
        // still shows the project that was open before.
        EXPECT_EQ(current.fileOpened, 0);
        EXPECT_EQ(filePath, "unchanged");
    }
}

} // namespace
} // namespace wysk
