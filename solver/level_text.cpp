/*
 * Lays out the fixed-width text of one z level: the constructor writes the heading and reserves a
 * span for each column block, and composeColumnBlock later fills one span without moving any
 * other.
 */
#include "solver/level_text.h"

#include "solver/fortran_write.h"

namespace velmor {

LevelText::LevelText(double z, const LevelLayout& layout) : layout_(layout) {
    const std::size_t NY = layout.rows();
    text_ = "\n" + std::string(20, ' ') + "Z = " + formatF(z, 10, 2) + "\n";
    std::size_t size = text_.size();
    for (const LevelLayout::ColumnBlock& b : layout.blocks_) {
        start_.push_back(size);
        // Must equal what composeColumnBlock writes, or neighbouring blocks would overlap or leave
        // gaps: with ten columns a row takes 5 + 12 * 10 + 1 = 126 characters.
        size += b.opening.size() +
                NY * (LevelLayout::rowLabelWidth + LevelLayout::valueWidth * b.count + 1);
    }
    text_.resize(size);
}

void LevelText::composeColumnBlock(std::size_t index, LevelValues values) {
    const LevelLayout::ColumnBlock& b = layout_.blocks_[index];
    const std::size_t NY = layout_.rows();
    char* at = text_.data() + start_[index];
    at += b.opening.copy(at, b.opening.size());
    for (std::size_t j = 0; j < NY; ++j) {
        at +=
            layout_.rowLabels_.copy(at, LevelLayout::rowLabelWidth, j * LevelLayout::rowLabelWidth);
        for (std::size_t i = b.first; i < b.first + b.count; ++i) {
            at = putE(at, values.at(i, j), static_cast<int>(LevelLayout::valueWidth), 3);
        }
        *at++ = '\n';
    }
}

} // namespace velmor
