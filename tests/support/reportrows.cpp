/*
 * Fills a store with the clients, projects and timesheets described in the header, through
 * StoreFixture::insert. Each timesheet is a compact Period row that insertTimesheet expands into
 * the stored start, end, durations, rate and amount. Durations are TDateTime fractions of a day,
 * hence the divisions by 1440 minutes.
 */
#include "reportrows.h"

#include "core/currency.h"
#include "storefixture.h"

namespace ReportRows {

const TDateTime FirstDay = DateTimeValue::encodeDate(2026, 3, 2);
const TDateTime LastDay = DateTimeValue::encodeDate(2026, 3, 6);

namespace {

struct Period {
    const char *key;
    const char *client;
    const char *project;
    int month, day, hour, minute;
    int minutes;  // worked
    int pause;
    int interruption;
    bool billable;
};

void insertTimesheet(StoreFixture &fixture, const Period &p)
{
    // Start is the date plus the time of day; both start columns take this same full value, as do
    // both end columns.
    const TDateTime start = DateTimeValue::encodeDate(2026, p.month, p.day) + DateTimeValue::encodeTime(p.hour, p.minute);
    // The end lies after the worked, pause and interruption minutes together: T7 gives 1560 + 0 +
    // 30 = 1590 minutes, 1590 / 1440 of a day after 3 Mar 08:00, so 4 Mar 10:30.
    const TDateTime end = start + (p.minutes + p.pause + p.interruption) / 1440.0;
    const Currency rate = Currency::fromScaled(p.billable ? 60 * Currency::Scale : 0);
    // At 60 an hour a worked minute earns exactly 1, so the amount is the minutes times the scale:
    // T1's 90 minutes give 90.00 and T7's 1560 give 1560.00. Pause and interruption earn nothing.
    const Currency amount = Currency::fromScaled(p.billable ? p.minutes * Currency::Scale : 0);
    fixture.insert("timesheet", {{"TS_PK", p.key},
                                 {"TS_CL", p.client},
                                 {"TS_PR", p.project},
                                 {"TS_StartDate", Variant::dateTime(start)},
                                 {"TS_StartTime", Variant::dateTime(start)},
                                 {"TS_EndDate", Variant::dateTime(end)},
                                 {"TS_EndTime", Variant::dateTime(end)},
                                 {"TS_TotalDuration", Variant::dateTime(p.minutes / 1440.0)},
                                 {"TS_TotalPause", Variant::dateTime(p.pause / 1440.0)},
                                 {"TS_TotalInterrupt", Variant::dateTime(p.interruption / 1440.0)},
                                 {"TS_Rate", rate},
                                 {"TS_Billable", p.billable},
                                 {"TS_TotalAmount", amount}});
}

}  // namespace

void insert(StoreFixture &fixture)
{
    fixture.insert("client", {{"CL_PK", "{C'1}"}, {"CL_Name", "Acme"}});
    fixture.insert("client", {{"CL_PK", "{C2}"}, {"CL_Name", "Bravo"}});
    fixture.insert("client", {{"CL_PK", "{C3}"}, {"CL_Name", "Charlie"}});
    const auto project = [&](const char *key, const char *name, const char *client, const char *parent, int level) {
        fixture.insert("project",
                       {{"PR_PK", key}, {"PR_Name", name}, {"PR_CL", client}, {"PR_PR", parent}, {"PR_LevelNo", level}});
    };
    // A top-level project names itself as its parent at level 1; Roof points at Site with level 2.
    project("{P'1}", "Site", "{C'1}", "{P'1}", 1);
    project("{P2}", "Roof", "{C'1}", "{P'1}", 2);
    project("{P3}", "Paint", "{C'1}", "{P3}", 1);
    project("{P4}", "Shed", "{C2}", "{P4}", 1);
    // Fields in order: key, client, project, month, day, hour, minute, then worked, pause and
    // interruption minutes, then billable.
    const Period periods[] = {
        {"T1", "{C'1}", "{P'1}", 3, 2, 14, 0, 90, 15, 0, true},
        {"T2", "{C'1}", "{P'1}", 3, 2, 9, 0, 150, 0, 0, true},
        {"T3", "{C'1}", "{P'1}", 3, 6, 9, 0, 60, 0, 0, true},
        {"T4", "{C'1}", "{P'1}", 3, 1, 22, 0, 240, 0, 0, true},
        {"T5", "{C'1}", "{P'1}", 3, 7, 9, 0, 60, 0, 0, true},
        {"T6", "{C'1}", "{P'1}", 3, 4, 9, 0, 120, 0, 0, false},
        {"T7", "{C'1}", "{P2}", 3, 3, 8, 0, 26 * 60, 0, 30, true},
        {"T8", "{C'1}", "{P2}", 3, 5, 10, 0, 45, 0, 0, false},
        {"T9", "{C'1}", "{P3}", 2, 20, 9, 0, 60, 0, 0, true},
        {"T10", "{C2}", "{P4}", 3, 4, 9, 0, 30, 0, 0, true},
    };
    for (const Period &period : periods)
        insertTimesheet(fixture, period);
}

}  // namespace ReportRows
