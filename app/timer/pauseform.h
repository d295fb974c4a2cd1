#pragma once

#include "timer/suspensionwindow.h"

class QPushButton;
class TMRXDateTimeLabel;
class TMRXLabel;
class TimerState;
class WindowTimer;

// The modal window shown while a period is paused: when the pause began and how long it has
// lasted so far, as State measures it. Resume ends it with Accepted, Stop with Rejected.
class TPauseTimer : public SuspensionWindow {
    Q_OBJECT

public:
    explicit TPauseTimer(const TimerState &State, QWidget *parent = nullptr);

    void EndForStop() override;

    TMRXLabel *ProjectNameLabel = nullptr;
    TMRXDateTimeLabel *PauseDateLabel = nullptr;
    TMRXDateTimeLabel *TotalPauseLabel = nullptr;
    QPushButton *ButtonStop = nullptr;
    QPushButton *ButtonCancel = nullptr;  // "Resume"
    WindowTimer *PauseTimer = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PauseTimerTimer();

    const TimerState &FState;
};
