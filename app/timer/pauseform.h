#pragma once

#include "controls/escapelessdialog.h"
#include "core/datetime.h"

class QPushButton;
class TMRXDateTimeLabel;
class TMRXLabel;
class WindowTimer;

// The modal window shown while a period is paused. It measures the pause in whole minutes
// from its showing to its closing. Resume ends it with Accepted, Stop with Rejected.
class TPauseTimer : public EscapelessDialog {
    Q_OBJECT

public:
    explicit TPauseTimer(QWidget *parent = nullptr);

    // Closing by either button (or any other way) takes the pause's length.
    void done(int result) override;

    QDateTime FPauseStart;  // cut to the minute
    TDateTime FPauseTime = 0;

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
    TDateTime PauseLength() const;
};
