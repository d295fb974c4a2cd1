/*
 * Edits one timesheet row on top of TClientProjectEditForm, which handles the client and project
 * keys TS_CL and TS_PR. Each field change passes through FieldChanged. It works the end out again
 * when a start, duration, pause or interruption field changes, and the amount when the duration,
 * rate or project changes. Picking a project copies its rate and sets Billable by whether that
 * rate is non-zero. CalcEnd writes the combined end and the separate end date and time into
 * TempData. CalcAmount stores the amount, or null, and sets FAmountTooLarge, which the custom
 * validator on the amount label reads.
 */
#include "timesheetform.h"

#include "businessobject.h"
#include "helptopics.h"
#include "timeandamount.h"
#include "core/error.h"
#include "seams/clock.h"
#include "widgets/datetimeboxes.h"
#include "widgets/moneyedit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Widths passed to DeclareFields for the date, time, duration and rate boxes.
constexpr int DateWidth = 120;
constexpr int TimeWidth = 100;
constexpr int DurationWidth = 80;
constexpr int RateWidth = 100;

const EditorDeclaration TimesheetEditor{
    .Section = QStringLiteral("EditTimesheet"),
    .TableName = QStringLiteral("Timesheet"),
    .KeyFieldName = QStringLiteral("TS_PK"),
    .FormCaption = QStringLiteral(" Timesheet"),
    .HelpContext = HelpTopic::TimesheetEditor,
    .DisplayFields = {{QStringLiteral("TS_EndDateTime"), FieldType::DateTime, 0}},
};

const QString AmountTooLarge =
    QStringLiteral("The amount, rate times hours worked, is larger than the largest amount that can be stored.");

// The fields the end is worked out from, and those the amount is (a project brings its rate).
const QStringList EndFrom{"TS_StartDate", "TS_StartTime", "TS_TotalDuration", "TS_TotalPause", "TS_TotalInterrupt"};
// FieldChanged compares field names against these lists without regard to case; TS_TotalDuration
// is in both lists.
const QStringList AmountFrom{"TS_TotalDuration", "TS_Rate", "TS_PR"};

}  // namespace

// Declares the shared name group plus the time, timesheet and notes groups. The start time sits on
// the start date's row with no caption. The end and the amount are Label fields, so they are shown
// but never typed.
TEditTimesheet::TEditTimesheet(QWidget *Owner)
    : TClientProjectEditForm(Owner, TimesheetEditor, {QStringLiteral("TS_CL"), QStringLiteral("TS_PR")})
{
    using enum FieldKind;
    DeclareFields({
        NamesGroup("Project of the timesheet: press the button to choose."),
        {"Time Details", {1, 0}, {
            {"Start Date:", "TS_StartDate", Date, DateWidth, "", &TS_StartDate},
            {"", "TS_StartTime", Time, TimeWidth, "", &TS_StartTime, {.SameRow = true}},
            {"Duration:", "TS_TotalDuration", Duration, DurationWidth, "", &TS_TotalDuration},
            {"Pause:", "TS_TotalPause", Duration, DurationWidth, "", &TS_TotalPause},
            {"End Date:", "TS_EndDateTime", Label, 0, "", &TS_EndDateTime},
        }},
        {"Timesheet Details", {1, 1}, {
            {"Rate:", "TS_Rate", Money, RateWidth, "", &TS_Rate},
            {"Billable:", "TS_Billable", Check, 0, "", &DBCheckBox1, {.Caption = "(Yes/No)"}},
            {"Amount:", "TS_TotalAmount", Label, 0, "", &DBText3},
        }},
        {"Notes", {2, 0, 1, 2}, {
            {"", "TS_Notes", Memo, 0, "", &DBMemo1},
        }},
    });
    // The time beside the start date has no label of its own.
    TS_StartTime->setAccessibleName(tr("Start Time"));
    TS_StartTime->lineEdit()->setAccessibleName(tr("Start Time"));
    // The amount label fails validation while FAmountTooLarge is set, and then shows
    // AmountTooLarge.
    AddValidator(std::make_unique<CustomValidator>(DBText3, AmountTooLarge, [this] { return !FAmountTooLarge; }));
}

void TEditTimesheet::PrepareAdd()
{
    // Once the base preparation has run, the end and the amount of the new row are worked out from
    // its starting values straight away.
    TClientProjectEditForm::PrepareAdd();
    CalcEnd();
    CalcAmount();
}

void TEditTimesheet::ClearRecord()
{
    TClientProjectEditForm::ClearRecord();
    // Now is read once, so the start date and the start time come from the same instant; the end
    // date starts equal to the start date.
    const QDateTime now = Clock::current().now();
    const Variant today = Variant::dateTime(DateTimeValue::fromDate(now.date()));
    TempData.setValue(QStringLiteral("TS_StartDate"), today);
    TempData.setValue(QStringLiteral("TS_StartTime"),
                      Variant::dateTime(TimeToMinute(DateTimeValue::fromQDateTime(now))));
    TempData.setValue(QStringLiteral("TS_EndDate"), today);
}

void TEditTimesheet::AfterLoadRecord()
{
    // TS_EndDateTime is rebuilt from the date part of TS_EndDate and the time part of TS_EndTime,
    // and FEndDateTime keeps that value.
    TClientProjectEditForm::AfterLoadRecord();
    // The stored end and amount are shown as they are until something they come from changes.
    FEndDateTime = DateTimeValue::dateOf(TempData.fieldValue(QStringLiteral("TS_EndDate")).toDateTime())
                   + DateTimeValue::timeOf(TempData.fieldValue(QStringLiteral("TS_EndTime")).toDateTime());
    TempData.setValue(QStringLiteral("TS_EndDateTime"), Variant::dateTime(FEndDateTime));
}

void TEditTimesheet::TakeProject(const QString &ProjectKey, const TProject &Project)
{
    TClientProjectEditForm::TakeProject(ProjectKey, Project);
    // A zero rate gives Billable false; any other rate gives true.
    const Currency rate = Project.PR_Rate->Value.toCurrency();
    TempData.setValue(QStringLiteral("TS_Rate"), rate);
    TempData.setValue(QStringLiteral("TS_Billable"), rate != Currency());
}

void TEditTimesheet::FieldChanged(const QString &Field)
{
    // The base handling runs first. A field in both lists, such as TS_TotalDuration, triggers both
    // calculations.
    TClientProjectEditForm::FieldChanged(Field);
    if (EndFrom.contains(Field, Qt::CaseInsensitive))
        CalcEnd();
    if (AmountFrom.contains(Field, Qt::CaseInsensitive))
        CalcAmount();
}

void TEditTimesheet::CalcEnd()
{
    // Each field is read as a count of days with the time as a fraction, so durations add straight
    // on. Example: a start of 09:00 (0.375) with 2 hours worked (0.0833) and 30 minutes paused
    // (0.0208) ends near 0.479, 11:30 the same day. The sum is done in long double and narrowed to
    // double once.
    const auto days = [this](const char *field) {
        return (long double)TempData.fieldValue(QLatin1String(field)).toDateTime();
    };
    FStartDateTime = DateTimeValue::dateOf(days("TS_StartDate")) + DateTimeValue::timeOf(days("TS_StartTime"));
    // The time worked, paused and spent on an interruption all lie between start and end.
    FEndDateTime = double(days("TS_TotalDuration") + FStartDateTime + days("TS_TotalPause")
                          + days("TS_TotalInterrupt"));
    TempData.setValue(QStringLiteral("TS_EndDateTime"), Variant::dateTime(FEndDateTime));
    // The end is also stored split into date and time, the form that AfterLoadRecord reads back.
    TempData.setValue(QStringLiteral("TS_EndDate"), Variant::dateTime(DateTimeValue::dateOf(FEndDateTime)));
    TempData.setValue(QStringLiteral("TS_EndTime"), Variant::dateTime(DateTimeValue::timeOf(FEndDateTime)));
}

void TEditTimesheet::CalcAmount()
{
    const std::optional<Currency> amount = Amount();
    // The flag is cleared on each amount that fits, so the validator passes again once the rate or
    // the duration shrinks.
    FAmountTooLarge = !amount;
    TempData.setValue(QStringLiteral("TS_TotalAmount"), amount ? Variant(*amount) : Variant::null());
    // Named at once, not only when the row is saved.
    if (!amount)
        ValidateControl(DBText3);
}

std::optional<Currency> TEditTimesheet::Amount() const
{
    // AmountFromRate raising ConversionError, when the result does not fit the currency, is turned
    // into an empty result here instead of propagating.
    try {
        return AmountFromRate(TempData.fieldValue(QStringLiteral("TS_Rate")).toCurrency(),
                              TempData.fieldValue(QStringLiteral("TS_TotalDuration")).toDateTime());
    } catch (const ConversionError &) {
        return std::nullopt;
    }
}
