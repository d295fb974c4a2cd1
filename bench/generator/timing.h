#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

// How long work took, in milliseconds.
template <class Work>
double millisecondsOf(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The median time work took in so many runs, in milliseconds: unlike the best, it counts
// what a run usually costs.
template <class Work>
double medianOf(int runs, Work work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(millisecondsOf(work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The shortest time work took in so many runs, in milliseconds.
template <class Work>
double bestOf(int runs, Work work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, millisecondsOf(work));
    return best;
}
