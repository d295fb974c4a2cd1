#pragma once

#include <QByteArray>
#include <QFile>

#include <sys/resource.h>

// The most memory this process has held at once so far (its peak resident set), in MB.
inline long peakRssMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// A memory figure of this process in MB (Linux): "VmRSS" now, "VmHWM" its peak since the
// last resetPeak.
inline double megabytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Starts a new peak: from here VmHWM counts from what the process holds now.
inline void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
