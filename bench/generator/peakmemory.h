#pragma once

#include <sys/resource.h>

// The most memory this process has held at once so far (its peak resident set), in MB.
inline long peakRssMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}
