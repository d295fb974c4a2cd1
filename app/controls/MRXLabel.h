#pragma once

#include "core/datetime.h"

#include <QLabel>

// A label that can be cleared.
class TMRXLabel : public QLabel {
    Q_OBJECT

public:
    explicit TMRXLabel(QWidget *parent = nullptr);
    explicit TMRXLabel(const QString &text, QWidget *parent = nullptr);

    void Clear() { setText(QString()); }
};

enum TMRXLabelDisplayType { dtDateTime, dtDate, dtTime, dtDuration };

// A label that keeps a date-time value (without milliseconds) and shows it as a date and
// time, a date, a time of day, or a length of time in hours and minutes (DurationText).
class TMRXDateTimeLabel : public TMRXLabel {
    Q_OBJECT

public:
    explicit TMRXDateTimeLabel(QWidget *parent = nullptr);
    explicit TMRXDateTimeLabel(const QString &text, QWidget *parent = nullptr);

    // Stores V to the nearest millisecond with the milliseconds dropped, and shows it by
    // DisplayType. Clear() empties the caption but keeps Value.
    virtual void SetValue(TDateTime V);
    TDateTime Value() const { return FValue; }

    TMRXLabelDisplayType DisplayType = dtDateTime;

private:
    TDateTime FValue = 0;
};
