#pragma once
// What the processor offers beyond the baseline the solver is built for, so
// that the few loops also built for wider vector registers can choose.

namespace velmor {

// True where AVX2 can be used (the processor has it and the system keeps its
// registers). Read from what the C library found when it loaded the program
// (no CPUID here: under a hypervisor every CPUID costs a trap, and a whole
// run of a small deck takes only a few of those times).
bool processorHasAvx2();
// The same for AVX-512 Foundation (512-bit registers of eight doubles).
bool processorHasAvx512();

} // namespace velmor
