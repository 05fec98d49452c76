#pragma once
// The text of one z level's block of the listing (layout in listing_writer.h):
// the "Z =" heading, then per block of up to ten x columns its opening lines
// and its rows. Every line has its fixed length, so each column block's
// place in the text is known before any of it is written; the column blocks
// are composed one by one, by any thread, each into its own place.

#include "solver/level_values.h"
#include "solver/listing_writer.h"

#include <cstddef>
#include <string>
#include <vector>

namespace velmor {

class LevelText {
public:
    // The block of level z in `layout` (which must outlive this text), its
    // heading written and its column blocks still to be composed.
    LevelText(double z, const LevelLayout& layout);

    std::size_t columnBlocks() const { return start_.size(); }
    // Column block b (0-based) from `values`, which hold C(i, j) of the
    // level: layout.columns() columns and layout.rows() rows.
    void composeColumnBlock(std::size_t b, LevelValues values);

    const std::string& text() const { return text_; }

private:
    const LevelLayout& layout_;
    std::vector<std::size_t> start_; // of every column block in text_
    std::string text_;
};

} // namespace velmor
