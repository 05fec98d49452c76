// The solver's deck reader on arbitrary bytes, as velmorw reads vm1.dat
// before it computes anything: the pre-read of NGL, the mode record, then
// the data sets (every one of a grid run, the one of an observation-point
// run), each with the checks of the values the formulas divide by. The
// reader either reads the deck or refuses it with a DeckError that names a
// line of the deck (or the one after its end) and a column range, with a
// message; any other exception, a crash or a sanitizer report is a finding.

#include "solver/data_set.h"
#include "solver/deck_checks.h"
#include "solver/deck_error.h"
#include "solver/deck_limits.h"
#include "solver/deck_reader.h"
#include "solver/derived_quantities.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

int lineCount(const std::string& text) {
    const auto breaks = std::count(text.begin(), text.end(), '\n');
    const bool unterminated = !text.empty() && text.back() != '\n';
    return static_cast<int>(breaks) + (unterminated ? 1 : 0);
}

void readDeck(const std::string& text) {
    using namespace velmor;
    DeckReader deck(text);
    // The pre-read of the first data set's integer record for NGL, as the
    // solver does before it allocates anything; then from the start again.
    deck.readTitle("mode record");
    int NGL = 0;
    if (!deck.atEnd()) {
        deck.readTitle("title record of the first data set");
        NGL = deck.readIntegers(15, "integer record of the first data set").back();
    }
    const int integerLine = deck.nextLine() - 1;
    deck.rewind();
    const int mode = deck.readFreeInteger("mode record");
    if (mode != 0 && mode != 1) {
        return;
    }
    if (mode == 1 && NGL != 0) {
        checkGaussLegendrePoints(NGL, integerLine);
    }
    const RunKind kind = mode == 0 ? RunKind::grid : RunKind::observation;
    while (const std::optional<DataSet> ds = readDataSet(deck, kind)) {
        fuzz::check(ds->x.size() == static_cast<std::size_t>(kind == RunKind::grid ? ds->NX : 0),
                    "the x list holds NX values");
        fuzz::check(ds->rates.size() == static_cast<std::size_t>(ds->NRATE),
                    "the rate list holds NRATE values");
        fuzz::check(ds->points.size() <= static_cast<std::size_t>(maxObservationPoints),
                    "no more observation points than the limit");
        checkDivisors(*ds, deriveQuantities(*ds));
        if (kind == RunKind::observation) {
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        readDeck(text);
    } catch (const velmor::DeckError& e) {
        fuzz::check(*e.what() != '\0', "a refusal says what is wrong");
        fuzz::check(e.line() >= 1 && e.line() <= lineCount(text) + 1,
                    "a refusal names a line of the deck or the one after its end");
        fuzz::check(e.firstColumn() >= 1 && e.firstColumn() <= e.lastColumn(),
                    "a refusal names a column range");
    }
    return 0;
}
