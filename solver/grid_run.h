#pragma once
// MODE0RUN, the grid run: for every data set of the deck, the concentration
// at every node of an x-y-z grid at a series of output times, listed level
// by level (GRIDPRINT) and left for the front end in vm1.con (first z level
// of the final output time of the last data set).

#include "solver/deck_reader.h"
#include "solver/listing_writer.h"
#include "solver/run_options.h"
#include "solver/worker_pool.h"

#include <filesystem>

namespace velmor {

// Reads data sets until the deck ends at a title record. Throws DeckError
// for bad input (nothing of that data set reaches vm1.con). The nodes and
// the text of listing and vm1.con are shared out over the threads of `pool`.
void MODE0RUN(DeckReader& deck, ListingWriter& listing,
              const std::filesystem::path& concentrationPath, const RunOptions& options,
              WorkerPool& pool);

} // namespace velmor
