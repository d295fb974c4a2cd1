#pragma once

// The help topic of each window and page: the page help/<number>.html, opened by F1 and by
// the windows' Help buttons.
namespace HelpTopic {
enum : int {
    MainWindow = 5,
    ClientEditor = 6,
    ProjectEditor = 7,
    TimesheetEditor = 8,
    CreditDebitEditor = 9,
    VehicleEditor = 10,
    PauseWindow = 14,
    InterruptWindow = 15,
    ClientsPage = 16,
    ProjectsPage = 17,
    TimesheetsPage = 18,
    CreditDebitPage = 19,
    VehiclesPage = 20,
    CustomTimesheetReport = 21,
    Options = 22,
    ProjectPicker = 23,
    LookupListEditor = 24,
    TimerPage = 50,
};
}  // namespace HelpTopic
