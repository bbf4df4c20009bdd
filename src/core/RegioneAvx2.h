#pragma once
// The functions between VELMIRAN_INIZIO_AVX2 and VELMIRAN_FINE_AVX2 are built for processors with
// 256-bit instructions, the rest of the file as usual: callers choose them at run time. Each
// compiler takes its own form (the GCC pragma is not honoured by clang).

#if defined(__clang__)
#define VELMIRAN_INIZIO_AVX2 _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define VELMIRAN_FINE_AVX2 _Pragma("clang attribute pop")
#else
#define VELMIRAN_INIZIO_AVX2 _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define VELMIRAN_FINE_AVX2 _Pragma("GCC pop_options")
#endif
