#pragma once

#include <QtGlobal>

#include <csignal>
#include <cstdlib>
#include <ctime>

// Kills this process (SIGKILL, no clean-up of any kind) the given time from now, wherever
// it is then: what it leaves on disk is what a crash or a power cut would leave.
inline void killSelfAfter(qint64 microseconds)
{
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGKILL;
    timer_t timer;
    itimerspec when{};
    when.it_value.tv_sec = time_t(microseconds / 1000000);
    when.it_value.tv_nsec = long(microseconds % 1000000) * 1000 + 1;
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0 || timer_settime(timer, 0, &when, nullptr) != 0)
        std::abort();
}
