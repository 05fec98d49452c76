#pragma once
// One printed distribution of the grid run (GRIDPRINT of every z level): the
// listing's block of every level and the vm1.con records of the first level,
// composed piece by piece from the values of one output time (each piece by
// any thread, into its own place), then written in the listing's order. The
// pieces can so be composed while the next output time is being computed.

#include "solver/data_set.h"
#include "solver/grid_evaluation.h"
#include "solver/level_text.h"
#include "solver/listing_writer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmor {

class DistributionText {
public:
    // The text of the data set's distributions; `layout` must outlive it.
    DistributionText(const DataSet& ds, const LevelLayout& layout);

    int pieces() const;
    // Piece `index` (0..pieces() - 1) from the values g.level(l).
    void compose(int index, const GridEvaluation& g);

    // The case's heading at time T, then every level's block, vm1.con
    // rewritten with the first level after its block (every rewrite of one
    // distribution leaves the same bytes, so the file is written once).
    void write(int CASE, double T, ListingWriter& listing,
               const std::filesystem::path& concentrationPath) const;

private:
    int NX_;
    int NY_;
    std::vector<LevelText> levels_;
    std::size_t blocksPerLevel_ = 0;
    std::string concentrations_; // vm1.con: the first level's records
};

} // namespace velmor
