// The benchmarks' clock: seconds from the performance counter, and the
// best of several runs.
#pragma once

#include <windows.h>

#include <algorithm>

namespace bench {

inline double now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The shortest of several timed runs.
struct Best {
    double seconds = 1e30;
    void add(double value) { seconds = std::min(seconds, value); }
};

// Seconds of the fastest of runs calls of action.
template <typename Action>
double bestOf(int runs, Action action)
{
    Best best;
    for (int i = 0; i < runs; ++i) {
        const double start = now();
        action();
        best.add(now() - start);
    }
    return best.seconds;
}

} // namespace bench
