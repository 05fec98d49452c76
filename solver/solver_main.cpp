#include "solver/solver_main.h"

#include "solver/deck_checks.h"
#include "solver/deck_error.h"
#include "solver/deck_limits.h"
#include "solver/deck_reader.h"
#include "solver/grid_run.h"
#include "solver/listing_writer.h"
#include "solver/observation_run.h"
#include "solver/overwritten_file.h"
#include "solver/run_options.h"
#include "solver/worker_pool.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace velmor {

namespace {

const char* const deckName = "vm1.dat";
const char* const listingName = "vm1.out";
const char* const concentrationName = "vm1.con";

// A blank NGL selects the 64-point Gauss-Legendre rule.
constexpr int defaultGaussLegendrePoints = 64;
constexpr int integerRecordFields = 15;

class CannotOpen : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void refuseLargeDeck(int fd) {
    ::close(fd);
    throw CannotOpen(std::string(deckName) + " is larger than " + std::to_string(maxDeckBytes) +
                     " bytes (1 GiB), more than any deck needs");
}

std::string readDeck() {
    const int fd = openRunFile(deckName, O_RDONLY);
    if (fd < 0) {
        throw CannotOpen(std::string("cannot open ") + deckName + ": " + runFileOpenReason(errno));
    }
    // Refused before reading where the size is known, and while reading where
    // it is not (a pipe).
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > maxDeckBytes) {
        refuseLargeDeck(fd);
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            throw CannotOpen(std::string("cannot read ") + deckName + ": " + std::strerror(error));
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        if (static_cast<std::int64_t>(text.size()) > maxDeckBytes) {
            refuseLargeDeck(fd);
        }
    }
    ::close(fd);
    return text;
}

struct PreRead {
    int NGL = defaultGaussLegendrePoints;
    int integerLine = 0; // 0: the deck holds only the mode record
};

// Reads the mode record, the first title and the first integer record, then
// rewinds. Only a deck holding the mode record alone may end here.
PreRead preRead(DeckReader& deck) {
    PreRead r;
    deck.readTitle("mode record");
    if (!deck.atEnd()) {
        deck.readTitle("title record of the first data set");
        r.integerLine = deck.nextLine();
        const int NGL =
            deck.readIntegers(integerRecordFields, "integer record of the first data set").back();
        if (NGL != 0) {
            r.NGL = NGL;
        }
    }
    deck.rewind();
    return r;
}

// The observation-point run reads one data set. Whatever follows it is left
// alone, but the user is told, since a second data set there would look as
// if it had been computed.
void noticeIgnoredRest(const DeckReader& deck, TextSink& errors) {
    if (!deck.onlyBlankRecordsLeft()) {
        errors.write(std::string("velmorw: ") + deckName + " line " +
                     std::to_string(deck.nextLine()) +
                     ": an observation-point run reads one data set; the rest of the deck is "
                     "ignored\n");
    }
}

void run(DeckReader& deck, const RunOptions& options, WorkerPool& pool, TextSink& out,
         TextSink& errors) {
    const PreRead first = preRead(deck);
    const int MODE = deck.readFreeInteger("mode record");
    ListingWriter listing(out);
    if (MODE == 0) {
        MODE0RUN(deck, listing, concentrationName, options, pool);
    } else if (MODE == 1) {
        if (first.integerLine != 0) {
            checkGaussLegendrePoints(first.NGL, first.integerLine);
        }
        MODE1RUN(deck, listing, first.NGL, concentrationName, options, pool);
        noticeIgnoredRest(deck, errors);
    }
}

} // namespace

int runSolver(TextSink& errors) {
    OverwrittenFile listingFile;
    try {
        const RunOptions options = runOptionsFromEnvironment();
        // The workers start with the first pass that has work for them. The
        // direct evaluation runs on the one thread.
        WorkerPool pool(options.reference ? 1 : options.threads);
        // The deck must be there before the listing is touched.
        DeckReader deck(readDeck());
        if (!listingFile.open(listingName)) {
            throw CannotOpen(std::string("cannot open ") + listingName + ": " +
                             runFileOpenReason(errno));
        }
        run(deck, options, pool, listingFile, errors);
        if (!listingFile.close()) {
            throw std::runtime_error(std::string("cannot write ") + listingName);
        }
        return 0;
    } catch (const DeckError& e) {
        errors.write(std::string("velmorw: ") + deckName + " line " + std::to_string(e.line()) +
                     ", columns " + std::to_string(e.firstColumn()) + '-' +
                     std::to_string(e.lastColumn()) + ": " + e.what() + '\n');
    } catch (const std::bad_alloc&) {
        errors.write("velmorw: not enough memory for the data set\n");
    } catch (const std::exception& e) {
        errors.write(std::string("velmorw: ") + e.what() + '\n');
    }
    return 1;
}

} // namespace velmor
