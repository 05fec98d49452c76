#pragma once
// The one conversion of a computed drawing position to an integer logical
// coordinate.
//
// Positions are formed in floating point from world values and scales that
// can be anything a project or a run holds: values near the float range, a
// window without extent (infinite scales), NaN. Converting such a value to
// int straight away is undefined, and a position at the int range overflows
// as soon as a tick length or a dot radius is added to it. Every drawing
// routine therefore converts through saturatedLogical, which truncates
// toward zero as a plain conversion does, but keeps the result within
// +-kLogicalLimit. That limit lies far beyond any page (a page is about a
// thousand units; zoomed, a few hundred thousand), so nothing visible moves,
// and leaves room for sums and differences of a few coordinates in int.

namespace wysk {

// 2^28 logical units.
inline constexpr int kLogicalLimit = 1 << 28;

// value truncated toward zero and clamped to -kLogicalLimit..kLogicalLimit;
// NaN, which has no position, gives 0.
int saturatedLogical(double value);

} // namespace wysk
