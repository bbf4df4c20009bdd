#pragma once
// What the processor offers beyond the x86-64 base, asked once per process: the wide loops
// of the glyph drawing and of the price-list scans choose their way on it.

#include <thread>

inline bool HaAvx2()
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool si = __builtin_cpu_supports("avx2");
    return si;
#else
    return false;
#endif
}

// The processors the system has, asked once per process: the library asks the system each time
// (a file read), and an open that chooses whether to read on a second thread asks every time.
inline unsigned ProcessoriDelSistema()
{
    static const unsigned n = std::thread::hardware_concurrency();
    return n;
}
