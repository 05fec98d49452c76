#include "solver/numerics/processor_features.h"

// glibc's header spells its results _Bool, which only GCC takes in C++;
// clang (the fuzzing build) asks its own built-in.
#if defined(__x86_64__) && defined(__has_include) && !defined(__clang__)
#if __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define VELMOR_GLIBC_CPU_FEATURES 1
#endif
#endif

namespace velmor {

bool processorHasAvx2() {
#if defined(VELMOR_GLIBC_CPU_FEATURES)
    return CPU_FEATURE_ACTIVE(AVX2);
#elif defined(__x86_64__)
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

bool processorHasAvx512() {
#if defined(VELMOR_GLIBC_CPU_FEATURES)
    return CPU_FEATURE_ACTIVE(AVX512F);
#elif defined(__x86_64__)
    return __builtin_cpu_supports("avx512f") != 0;
#else
    return false;
#endif
}

} // namespace velmor
