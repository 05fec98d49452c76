/*
 * Splits the text of one grid distribution into numbered pieces that are composed separately and
 * written out together. The column blocks of the listing come first, level after level, followed
 * by the pieces of the concentration text, which covers the first level alone. All pieces from 0
 * to pieces() - 1 need composing before write, which only outputs what is stored.
 */
#include "solver/distribution_text.h"

#include "solver/concentration_file.h"

#include <algorithm>
#include <cstddef>

namespace velmor {

namespace {

// The vm1.con records are formed this many grid columns to a piece, about as
// many values as a column block of the listing.
constexpr int concentrationColumnsPerPiece = 10;

int concentrationPieces(int NX, int NZ) {
    // Rounds up so that a partial piece counts: NX = 25 gives 34 / 10 = 3.
    return NZ == 0 ? 0 : (NX + concentrationColumnsPerPiece - 1) / concentrationColumnsPerPiece;
}

} // namespace

DistributionText::DistributionText(const DataSet& ds, const LevelLayout& layout)
    : NX_(ds.NX), NY_(ds.NY) {
    for (int l = 1; l <= ds.NZ; ++l) {
        levels_.emplace_back(ds.z[static_cast<std::size_t>(l - 1)], layout);
    }
    if (!levels_.empty()) {
        blocksPerLevel_ = levels_.front().columnBlocks();
        sizeGridConcentrationText(NX_, NY_, concentrations_);
    }
}

int DistributionText::pieces() const {
    return static_cast<int>(levels_.size() * blocksPerLevel_) +
           concentrationPieces(NX_, static_cast<int>(levels_.size()));
}

void DistributionText::compose(int index, const GridEvaluation& g) {
    const std::size_t piece = static_cast<std::size_t>(index);
    const std::size_t listed = levels_.size() * blocksPerLevel_;
    if (piece < listed) {
        // With 3 levels of 2 blocks, index 3 is the second block of level 2, while index 7 is past
        // the 6 listed pieces and starts at column offset 10.
        const std::size_t l = piece / blocksPerLevel_;
        levels_[l].composeColumnBlock(piece % blocksPerLevel_, g.level(static_cast<int>(l) + 1));
        return;
    }
    const int first = static_cast<int>(piece - listed) * concentrationColumnsPerPiece;
    // The last piece may be narrower: for NX = 25 it starts at 20 and takes 5 columns.
    gridConcentrationColumns(g.level(1), first, std::min(concentrationColumnsPerPiece, NX_ - first),
                             NY_, concentrations_);
}

void DistributionText::write(int CASE, double T, ListingWriter& listing,
                             const std::filesystem::path& concentrationPath) const {
    listing.distributionHeading(CASE, T);
    for (std::size_t l = 0; l < levels_.size(); ++l) {
        listing.levelBlock(levels_[l]);
        if (l == 0) {
            rewriteConcentrationFile(concentrationPath, concentrations_);
        }
    }
}

} // namespace velmor
