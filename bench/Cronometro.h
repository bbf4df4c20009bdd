#pragma once
// Timing shared by the measures: milliseconds of a timer, and the best of several runs.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>

inline double Ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The fastest of giri runs, in milliseconds; riscalda: one run first, not counted, so that
// caches and first-time allocations do not weigh on the figure.
inline double Migliore(int giri, const std::function<void()>& misura, bool riscalda = false)
{
    if (riscalda)
        misura();
    double migliore = 1e300;
    for (int i = 0; i < giri; ++i) {
        QElapsedTimer t;
        t.start();
        misura();
        migliore = std::min(migliore, Ms(t));
    }
    return migliore;
}

// What is left to do after a step (repaints posted, timers due) done before the next is timed:
// it belongs to the step before.
inline void SvuotaEventi()
{
    for (int volta = 0; volta < 10; ++volta) {
        QElapsedTimer t;
        t.start();
        QCoreApplication::processEvents();
        if (t.nsecsElapsed() < 50000)
            return;
    }
}
