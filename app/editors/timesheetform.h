#pragma once

#include "core/currency.h"
#include "core/datetime.h"
#include "editors/clientprojecteditform.h"

#include <optional>

class DateBox;
class DurationEdit;
class MoneyEdit;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class TimeEdit;

// The editor of one timesheet row: its project (picked; the client comes with it), the
// start, the time worked and paused, the hourly rate, the billable flag and notes. The end
// and the amount are worked out: the end lies after the start by the time worked, paused
// and interrupted; the amount is the rate times the hours worked, billable or not. A new row
// starts with both worked out; each is worked out again whenever something it comes from
// changes in the window. A loaded row shows and keeps what it holds until then: what is
// saved is what the window shows.
class TEditTimesheet : public TClientProjectEditForm {
    Q_OBJECT

public:
    explicit TEditTimesheet(QWidget *Owner = nullptr);

    // The start date with the start time, and the end worked out from it.
    TDateTime FStartDateTime = 0;
    TDateTime FEndDateTime = 0;

    // "Time Details"
    DateBox *TS_StartDate = nullptr;
    TimeEdit *TS_StartTime = nullptr;
    DurationEdit *TS_TotalDuration = nullptr;
    DurationEdit *TS_TotalPause = nullptr;
    QLabel *TS_EndDateTime = nullptr;
    // "Timesheet Details"
    MoneyEdit *TS_Rate = nullptr;
    QCheckBox *DBCheckBox1 = nullptr;  // TS_Billable
    QLabel *DBText3 = nullptr;         // TS_TotalAmount
    // "Notes"
    QPlainTextEdit *DBMemo1 = nullptr;  // TS_Notes

protected:
    void PrepareAdd() override;
    void ClearRecord() override;
    void AfterLoadRecord() override;
    void TakeProject(const QString &ProjectKey, const TProject &Project) override;

    // Works the end or the amount out again when a field it comes from has changed.
    void FieldChanged(const QString &Field) override;

private:
    void CalcEnd();
    // The amount of rate times hours worked; empty, and the amount marked, when it lies
    // past what the currency holds.
    void CalcAmount();
    std::optional<Currency> Amount() const;

    // The last amount worked out lay past what the currency holds.
    bool FAmountTooLarge = false;
};
