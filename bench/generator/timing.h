#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <vector>

// Runs of each measure: its median is what a run usually costs, which neither a lucky run
// nor one disturbed by other work on the machine decides.
constexpr int MedianRuns = 5;

// How long work took, in milliseconds.
template <class Work>
double millisecondsOf(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// The median time, in milliseconds, of each piece of work over runs rounds. The pieces take
// turns, each once a round, so that all meet the same load on the machine and a ratio of
// two medians compares like with like.
template <class... Work>
std::array<double, sizeof...(Work)> mediansInTurns(int runs, Work &&...work)
{
    std::array<std::vector<double>, sizeof...(Work)> times;
    for (int run = 0; run < runs; ++run) {
        size_t i = 0;
        (times[i++].push_back(millisecondsOf(work)), ...);
    }
    std::array<double, sizeof...(Work)> medians{};
    for (size_t i = 0; i < times.size(); ++i)
        medians[i] = median(times[i]);
    return medians;
}

// The median time work took over runs runs, in milliseconds.
template <class Work>
double medianOf(int runs, Work &&work)
{
    return mediansInTurns(runs, work)[0];
}
