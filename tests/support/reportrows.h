#pragma once

#include "core/datetime.h"

class StoreFixture;

// Rows for the custom timesheet report, around the range 2 to 6 March 2026 (ReportFirstDay
// to ReportLastDay). Client Acme (key {C'1}, holding a quote) has the project Site
// ({P'1}) with its sub-project Roof ({P2}) and the project Paint ({P3}); Bravo ({C2}) has
// Shed ({P4}); Charlie ({C3}) has no projects. Timesheets, at 60.00 an hour when billable:
//   T1 Site  2 Mar 14:00 1:30 billable, 0:15 pause
//   T2 Site  2 Mar 09:00 2:30 billable (listed before T1: it started earlier)
//   T3 Site  6 Mar 09:00 1:00 billable
//   T4 Site  1 Mar 22:00 4:00 billable, ending on 2 Mar (starts before the range)
//   T5 Site  7 Mar 09:00 1:00 billable (after the range)
//   T6 Site  4 Mar 09:00 2:00 not billable
//   T7 Roof  3 Mar 08:00 26:00 billable, 0:30 interruption
//   T8 Roof  5 Mar 10:00 0:45 not billable
//   T9 Paint 20 Feb 09:00 1:00 billable (before the range)
//   T10 Shed 4 Mar 09:00 0:30 billable
// Billable in the range, Acme: Site 5:00 and 300.00, Roof 26:00 and 1560.00; in all 31:00
// and 1860.00.
namespace ReportRows {

extern const TDateTime FirstDay;
extern const TDateTime LastDay;

void insert(StoreFixture &fixture);

}  // namespace ReportRows
