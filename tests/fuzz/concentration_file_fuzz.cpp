// The front end's vm1.con reader on arbitrary bytes. The first three bytes
// choose the run (grid or observation points) and how many values the deck
// asked for (at most the largest grid, 100 x 100 nodes); the rest is the
// file. The reader either refuses it with a message that names the file, or
// returns exactly that many finite values. Those values written with the
// solver's own field writer (1P E12.3 with three-digit exponents) must read
// back to the values the text says, and once more to the same bits: the two
// programs agree on every number that passes between them.

#include "frontend/model/concentration_file.h"
#include "solver/fortran_write.h"
#include "tests/fuzz/fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string kName = "vm1.con";
constexpr std::size_t kLargestCount = 100 * 100;

void appendField(std::string& text, float value) {
    char field[16];
    char* end = velmor::putScaledE(field, static_cast<double>(value), 12, 3);
    text.append(field, end);
}

// The solver's records for values: one per record (grid) or four per record
// after the output time record (points).
std::string solverText(const std::vector<float>& values, std::size_t perRecord) {
    std::string text = perRecord == 1 ? "" : "   0.365E+03\n";
    for (std::size_t k = 0; k < values.size(); ++k) {
        appendField(text, values[k]);
        if ((k + 1) % perRecord == 0) {
            text += '\n';
        }
    }
    return text;
}

std::vector<float> readValues(std::string_view text, std::size_t count, bool grid) {
    if (grid) {
        const auto r = wysk::parseGridConcentrations(text, count, kName);
        fuzz::check(r.ok(), "the solver's own grid records are read");
        return *r;
    }
    const auto r = wysk::parsePointConcentrations(text, count, kName);
    fuzz::check(r.ok(), "the solver's own point records are read");
    std::vector<float> values;
    for (const wysk::PointConcentration& p : *r) {
        values.insert(values.end(), {p.x, p.y, p.z, p.c});
    }
    return values;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (std::signbit(a[k]) != std::signbit(b[k]) || !(a[k] == b[k])) {
            return false;
        }
    }
    return true;
}

void checkRoundTrip(const std::vector<float>& values, std::size_t count, bool grid) {
    const std::size_t perRecord = grid ? 1 : 4;
    const std::vector<float> once = readValues(solverText(values, perRecord), count, grid);
    for (std::size_t k = 0; k < values.size(); ++k) {
        // Four significant digits, and the float's spacing for subnormals.
        const float v = values[k];
        fuzz::check(std::fabs(once[k] - v) <= 6e-4f * std::fabs(v) + 1e-44f,
                    "a value written by the solver reads back to four digits");
    }
    const std::vector<float> twice = readValues(solverText(once, perRecord), count, grid);
    fuzz::check(sameBits(once, twice), "a value read from the solver's text is read again alike");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const bool grid = (data[0] & 1) == 0;
    const std::size_t count =
        (std::size_t{data[1]} | std::size_t{data[2]} << 8) % (kLargestCount + 1);
    const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
    std::vector<float> values;
    if (grid) {
        const auto r = wysk::parseGridConcentrations(text, count, kName);
        if (!r) {
            fuzz::check(r.message().starts_with(kName), "a refusal names the file");
            return 0;
        }
        values = *r;
        fuzz::check(values.size() == count, "a grid holds the nodes the deck asked for");
    } else {
        const auto r = wysk::parsePointConcentrations(text, count, kName);
        if (!r) {
            fuzz::check(r.message().starts_with(kName), "a refusal names the file");
            return 0;
        }
        fuzz::check(r->size() == count, "a point run holds the points the deck asked for");
        for (const wysk::PointConcentration& p : *r) {
            values.insert(values.end(), {p.x, p.y, p.z, p.c});
        }
    }
    for (const float v : values) {
        fuzz::check(std::isfinite(v), "every value read is finite");
    }
    checkRoundTrip(values, count, grid);
    return 0;
}
