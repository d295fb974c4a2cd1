#pragma once

#include <QElapsedTimer>

#include <algorithm>

// The shortest time work took in so many runs, in milliseconds.
template <class Work>
double bestOf(int runs, Work work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}
