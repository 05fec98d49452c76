#include "frontend/model/project_file.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "frontend/model/atomic_file.h"
#include "frontend/model/input_limits.h"
#include "frontend/model/number_text.h"
#include "frontend/model/text_file.h"

namespace wysk {

namespace {

// A real is read into a buffer of 23 characters.
constexpr std::size_t kRealTextLimit = 23;
// Strings without a buffer of their own (file path, title, backdrop names).
constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);
// A count limited only by the word that stores it.
constexpr int kMaxWord = 0xffff;

// Names an item in messages: "gridC entry 5" or just "nx".
struct Item {
    const char* name;
    long index = -1;
    std::string text() const {
        return index < 0 ? std::string(name)
                         : std::string(name) + " entry " + std::to_string(index);
    }
};

// The low 16 bits of an int (two's complement), as the archive stores words.
std::uint16_t lowWord(int value) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xffffu);
}

// Truncation toward zero as the processor's conversion does it: a value
// outside the int range (or not a number) becomes the "integer indefinite"
// 0x80000000, whose low word is 0.
int truncatedToInt(float value) {
    if (value >= -2147483648.0f && value < 2147483648.0f) {
        return static_cast<int>(value);
    }
    return std::numeric_limits<int>::min();
}

class ProjectWriter {
public:
    static constexpr bool loading = false;

    void word(int& value, Item) { putWord(lowWord(value)); }
    void wordOfReal(float& value, Item) { putWord(lowWord(truncatedToInt(value))); }
    void real(float& value, Item item) {
        std::string text = formatE(value, 12, 3);
        string(text, item, kRealTextLimit);
    }
    void string(std::string& text, Item, std::size_t) {
        const std::size_t n = text.size();
        if (n < 255) {
            bytes_ += static_cast<char>(n);
        } else if (n < 65534) {
            bytes_ += static_cast<char>(0xff);
            putWord(static_cast<std::uint16_t>(n));
        } else {
            bytes_ += static_cast<char>(0xff);
            putWord(0xffff);
            const auto n32 = static_cast<std::uint32_t>(n);
            putWord(static_cast<std::uint16_t>(n32 & 0xffffu));
            putWord(static_cast<std::uint16_t>(n32 >> 16));
        }
        bytes_ += text;
    }
    // Counts were made consistent before writing.
    void checkCount(int, std::size_t, std::size_t, int, int, Item) {}

    std::string take() { return std::move(bytes_); }

private:
    void putWord(std::uint16_t w) {
        bytes_ += static_cast<char>(w & 0xffu);
        bytes_ += static_cast<char>(w >> 8);
    }
    std::string bytes_;
};

// Thrown inside the reader only; loadProject turns it into its message.
struct ReadFailure {
    std::string reason;
};

class ProjectReader {
public:
    static constexpr bool loading = true;

    ProjectReader(std::string_view bytes, const std::string& source)
        : bytes_(bytes), source_(source) {}

    void word(int& value, Item item) { value = getWord(item); }
    void wordOfReal(float& value, Item item) { value = static_cast<float>(getWord(item)); }
    // The text is converted as it always was (leading blanks skipped, the
    // conversion stops at the first character that does not fit), but NaN,
    // Inf and values beyond the float range would overflow the arithmetic of
    // the drawing and the runs later on: they are refused here.
    void real(float& value, Item item) {
        const std::size_t start = position_;
        std::string text;
        string(text, item, kRealTextLimit);
        const double number = parseDouble(text);
        const auto single = static_cast<float>(number);
        if (!std::isfinite(number) || !std::isfinite(single)) {
            fail(start, item, "holds '" + text + "', which is not a real of the float range");
        }
        value = single;
    }
    void string(std::string& text, Item item, std::size_t limit) {
        const std::size_t start = position_;
        std::size_t n = getByte(item);
        if (n == 0xff) {
            n = getWord(item);
            if (n == 0xfffe) {
                fail(start, item, "is a wide-character string, which project files never hold");
            }
            if (n == 0xffff) {
                const std::size_t low = getWord(item);
                n = low | (static_cast<std::size_t>(getWord(item)) << 16);
            }
        }
        if (n > limit) {
            fail(start, item,
                 "is " + std::to_string(n) + " characters long; at most " + std::to_string(limit) +
                     " fit");
        }
        need(n, item);
        text.assign(bytes_.substr(position_, n));
        position_ += n;
    }
    // A count just read must lie in minimum..maximum, and the rest of the
    // file must be able to hold the count * perItem + extra items it
    // announces (each takes one byte at least), so that no array is sized
    // beyond what the file can fill.
    void checkCount(int count, std::size_t perItem, std::size_t extra, int minimum, int maximum,
                    Item item) {
        const std::size_t start = position_ - 2;
        if (count < minimum) {
            fail(start, item,
                 "is " + std::to_string(count) + ", below the smallest possible " +
                     std::to_string(minimum));
        }
        if (count > maximum) {
            fail(start, item,
                 "is " + std::to_string(count) + ", above the largest possible " +
                     std::to_string(maximum));
        }
        const std::size_t items = static_cast<std::size_t>(count) * perItem + extra;
        if (items > bytes_.size() - position_) {
            fail(start, item,
                 "is " + std::to_string(count) + ", more than the rest of the file can hold");
        }
    }

private:
    [[noreturn]] void fail(std::size_t at, Item item, const std::string& what) const {
        throw ReadFailure{source_ + ": " + item.text() + " at byte " + std::to_string(at) + " " +
                          what + "."};
    }
    void need(std::size_t n, Item item) const {
        if (n > bytes_.size() - position_) {
            throw ReadFailure{source_ + ": the file ends at byte " + std::to_string(bytes_.size()) +
                              ", inside " + item.text() + "."};
        }
    }
    unsigned getByte(Item item) {
        need(1, item);
        return static_cast<unsigned char>(bytes_[position_++]);
    }
    int getWord(Item item) {
        need(2, item);
        const unsigned low = static_cast<unsigned char>(bytes_[position_]);
        const unsigned high = static_cast<unsigned char>(bytes_[position_ + 1]);
        position_ += 2;
        return static_cast<int>(low | (high << 8));
    }

    std::string_view bytes_;
    const std::string& source_;
    std::size_t position_ = 0;
};

template <class Archive>
void reals(Archive& ar, std::initializer_list<std::pair<float*, Item>> list) {
    for (const auto& [value, item] : list) {
        ar.real(*value, item);
    }
}

template <class Archive>
void words(Archive& ar, std::initializer_list<std::pair<int*, Item>> list) {
    for (const auto& [value, item] : list) {
        ar.word(*value, item);
    }
}

#define WYSK_ITEM(field)                                                                           \
    std::pair {                                                                                    \
        &s.field, Item {                                                                           \
#field                                                                                 \
        }                                                                                          \
    }

// The item sequence, walked the same way for storing and loading. Counts
// read from a file are checked before the arrays they size are resized.
template <class Archive> void walkProject(Archive& ar, ProjectState& s, std::string& filePath) {
    words(ar,
          {WYSK_ITEM(headerWord), WYSK_ITEM(untitled), WYSK_ITEM(fileOpened), WYSK_ITEM(modified)});
    ar.string(filePath, Item{"filePath"}, kNoLimit);
    reals(ar, {WYSK_ITEM(xScale),       WYSK_ITEM(labelWork11),   WYSK_ITEM(yScale),
               WYSK_ITEM(viewXMin),     WYSK_ITEM(viewYMin),      WYSK_ITEM(viewXMax),
               WYSK_ITEM(viewYMax),     WYSK_ITEM(metafileXMin),  WYSK_ITEM(metafileYMin),
               WYSK_ITEM(metafileXMax), WYSK_ITEM(metafileYMax),  WYSK_ITEM(labelWork10),
               WYSK_ITEM(labelWork9),   WYSK_ITEM(labelWork8),    WYSK_ITEM(labelWork7),
               WYSK_ITEM(labelWork6),   WYSK_ITEM(labelWork5),    WYSK_ITEM(gridDx),
               WYSK_ITEM(gridDy),       WYSK_ITEM(curveGradient), WYSK_ITEM(labelWork4),
               WYSK_ITEM(contourWork1), WYSK_ITEM(labelDistance), WYSK_ITEM(spareReal11),
               WYSK_ITEM(spareReal9),   WYSK_ITEM(spareReal10),   WYSK_ITEM(spareReal8),
               WYSK_ITEM(xMin),         WYSK_ITEM(yMin),          WYSK_ITEM(xMax),
               WYSK_ITEM(yMax),         WYSK_ITEM(spareReal7),    WYSK_ITEM(spareReal6)});
    ar.wordOfReal(s.spareReal5, Item{"spareReal5"});
    ar.wordOfReal(s.spareReal4, Item{"spareReal4"});
    words(ar, {WYSK_ITEM(scaleMode), WYSK_ITEM(labelWork3), WYSK_ITEM(labelWork2),
               WYSK_ITEM(significantDigits)});
    reals(ar, {WYSK_ITEM(yZoomFactor), WYSK_ITEM(spareReal3), WYSK_ITEM(contourFontHeight)});
    ar.word(s.labelScale, Item{"labelScale"});
    for (std::size_t k = 0; k < s.labelWork.size(); ++k) {
        ar.word(s.labelWork[k], Item{"labelWork", static_cast<long>(k)});
    }
    ar.string(s.bitmapFileName, Item{"bitmapFileName"}, kNoLimit);
    ar.string(s.dxfFileName, Item{"dxfFileName"}, kNoLimit);
    ar.string(s.spareName, Item{"spareName"}, kNoLimit);

    ar.word(s.hasResults, Item{"hasResults"});
    if (s.hasResults != 0) {
        ar.word(s.nx, Item{"nx"});
        ar.checkCount(s.nx, 1, 0, 2, kMaxGridNodes, Item{"nx"});
        ar.word(s.ny, Item{"ny"});
        const auto columns = static_cast<std::size_t>(s.nx);
        ar.checkCount(s.ny, columns + 1, columns, 2, kMaxGridNodes, Item{"ny"});
        if constexpr (Archive::loading) {
            s.resizeGrid();
        }
        const auto rows = static_cast<std::size_t>(s.ny);
        for (std::size_t i = 1; i <= columns; ++i) {
            ar.real(s.gridX[i], Item{"gridX", static_cast<long>(i)});
        }
        for (std::size_t j = 1; j <= rows; ++j) {
            ar.real(s.gridY[j], Item{"gridY", static_cast<long>(j)});
        }
        for (std::size_t k = 1; k <= columns * rows; ++k) {
            ar.real(s.gridC[k], Item{"gridC", static_cast<long>(k)});
        }
    }

    ar.word(s.displayMode, Item{"displayMode"});
    // The retardation factor takes the slot of a spare real that older files
    // always hold as 1.0, the retardation factor of a new project: a file
    // written before it was stored reads back with Rf = 1.
    reals(ar, {WYSK_ITEM(cMin), WYSK_ITEM(cMax), WYSK_ITEM(spareReal2), WYSK_ITEM(drRetardation),
               WYSK_ITEM(contourFirst), WYSK_ITEM(contourLast), WYSK_ITEM(contourStep)});
    ar.word(s.contourCount, Item{"contourCount"});
    ar.checkCount(s.contourCount, 1, 0, 0, kMaxWord, Item{"contourCount"});
    if constexpr (Archive::loading) {
        s.resizeContourValues();
    }
    ar.word(s.spareCount, Item{"spareCount"});
    for (std::size_t k = 0; k < static_cast<std::size_t>(s.contourCount); ++k) {
        ar.real(s.contourValues[k], Item{"contourValues", static_cast<long>(k)});
    }
    words(ar, {WYSK_ITEM(solutionKind), WYSK_ITEM(hasSolution)});
    if (s.solutionKind == kDomenicoRobins) {
        reals(ar,
              {WYSK_ITEM(simulationTime), WYSK_ITEM(dispersivityX), WYSK_ITEM(dispersivityY),
               WYSK_ITEM(dispersivityZ), WYSK_ITEM(drVelocity), WYSK_ITEM(drSourceWidth),
               WYSK_ITEM(drSourceHeight), WYSK_ITEM(drC0), WYSK_ITEM(zValue), WYSK_ITEM(drDecay)});
    } else if (s.solutionKind == kVelmor) {
        ar.string(s.title, Item{"title"}, kNoLimit);
        words(ar,
              {WYSK_ITEM(eigenvalueCount), WYSK_ITEM(beginStep), WYSK_ITEM(endStep),
               WYSK_ITEM(printIntervals), WYSK_ITEM(continuousRelease), WYSK_ITEM(sourceVarying),
               WYSK_ITEM(intermittentOutput), WYSK_ITEM(transportType), WYSK_ITEM(widthFinite),
               WYSK_ITEM(depthFinite), WYSK_ITEM(listSeries)});
        reals(ar, {WYSK_ITEM(simulationTime),
                   WYSK_ITEM(dispersivityX),
                   WYSK_ITEM(dispersivityY),
                   WYSK_ITEM(dispersivityZ),
                   WYSK_ITEM(zValue),
                   WYSK_ITEM(aquiferDepth),
                   WYSK_ITEM(aquiferWidth),
                   WYSK_ITEM(sourceXBegin),
                   WYSK_ITEM(sourceXEnd),
                   WYSK_ITEM(sourceYBegin),
                   WYSK_ITEM(sourceYEnd),
                   WYSK_ITEM(sourceZBegin),
                   WYSK_ITEM(sourceZEnd),
                   WYSK_ITEM(porosity),
                   WYSK_ITEM(hydraulicConductivity),
                   WYSK_ITEM(hydraulicGradient),
                   WYSK_ITEM(distributionCoefficient),
                   WYSK_ITEM(heatExchangeCoefficient),
                   WYSK_ITEM(diffusionCoefficient),
                   WYSK_ITEM(decayConstant),
                   WYSK_ITEM(bulkDensity),
                   WYSK_ITEM(waterDensity),
                   WYSK_ITEM(steadyTolerance),
                   WYSK_ITEM(timeStep),
                   WYSK_ITEM(releaseDuration),
                   WYSK_ITEM(releaseRate)});
    }

    ar.word(s.hasComparison, Item{"hasComparison"});
    if (s.hasComparison != 0) {
        reals(ar, {WYSK_ITEM(meanError), WYSK_ITEM(meanAbsError), WYSK_ITEM(rmsError)});
        ar.word(s.measuredCount, Item{"measuredCount"});
        ar.checkCount(s.measuredCount, 5, 0, 0, kMaxMeasuredWells, Item{"measuredCount"});
        if constexpr (Archive::loading) {
            s.resizeMeasured();
        }
        for (std::size_t k = 0; k < static_cast<std::size_t>(s.measuredCount); ++k) {
            const auto index = static_cast<long>(k);
            ar.real(s.measuredX[k], Item{"measuredX", index});
            ar.real(s.measuredY[k], Item{"measuredY", index});
            ar.real(s.measuredZ[k], Item{"measuredZ", index});
            ar.real(s.measuredC[k], Item{"measuredC", index});
            ar.real(s.calculatedC[k], Item{"calculatedC", index});
        }
    }

    ar.string(s.solverPath, Item{"solverPath"}, kPathTextLimit);
    ar.string(s.deckPath, Item{"deckPath"}, kPathTextLimit);
    ar.string(s.concentrationPath, Item{"concentrationPath"}, kPathTextLimit);
}

#undef WYSK_ITEM

} // namespace

std::string projectFileBytes(const ProjectState& state, const std::string& filePath) {
    // The walk takes its fields by reference in both directions; a copy with
    // its arrays at the sizes the counts say keeps the original untouched.
    ProjectState copy = state;
    // A count below zero (the dialogs let one through) has no items to
    // store; it is written as the 0 items that follow it, so that the file
    // reads back instead of naming 65535 entries it does not hold.
    for (int* count : {&copy.nx, &copy.ny, &copy.contourCount, &copy.measuredCount}) {
        *count = std::max(*count, 0);
    }
    copy.resizeGrid();
    copy.resizeContourValues();
    copy.resizeMeasured();
    std::string path = filePath;
    ProjectWriter writer;
    walkProject(writer, copy, path);
    return writer.take();
}

Status readProjectBytes(ProjectState& current, std::string_view bytes, const std::string& source,
                        std::string* storedFilePath) {
    ProjectState fresh = current;
    std::string filePath;
    ProjectReader reader(bytes, source);
    try {
        walkProject(reader, fresh, filePath);
    } catch (const ReadFailure& failure) {
        return Status::failure(failure.reason);
    }
    // The program runs only its own solver and writes its deck and reads its
    // concentrations only in its own start directory, whatever a file says.
    fresh.startDirectory = current.startDirectory;
    fresh.solverPath = current.solverPath;
    fresh.deckPath = current.deckPath;
    fresh.concentrationPath = current.concentrationPath;
    current = std::move(fresh);
    if (storedFilePath != nullptr) {
        *storedFilePath = std::move(filePath);
    }
    return Status();
}

Status loadProject(ProjectState& current, const std::string& path, std::string* storedFilePath) {
    const Result<std::string> file = readTextFile(path);
    if (!file) {
        return Status::failure("Not able to open file.\n" + file.message());
    }
    const Status read = readProjectBytes(current, *file, path, storedFilePath);
    if (!read) {
        return Status::failure("Not able to open file.\n" + read.message());
    }
    current.fileOpened = 1;
    return Status();
}

Status saveProject(ProjectState& state, const std::string& path) {
    ProjectState stored = state;
    stored.untitled = 0;
    const Status written = writeFileAtomically(path, projectFileBytes(stored, path));
    if (!written) {
        return Status::failure("Not able to create file.\n" + written.message());
    }
    state.untitled = 0;
    state.modified = 0;
    return Status();
}

} // namespace wysk
