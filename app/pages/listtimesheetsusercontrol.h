#pragma once

#include "pages/picklistusercontrol.h"

class DateBox;

// The list of timed periods with their clients and projects, searched by a picked client or
// project and by a range of dates: a period is listed when it starts on or after the start
// date and ends on or before the end date.
class TListTimesheets : public TPickListUserControl {
    Q_OBJECT

public:
    // What the list reads: its fixed fields, and the tables joined to the timesheets. A
    // period whose client or project is gone is listed with an empty name.
    static const QString Fields;
    static const QString Joins;

    DateBox *TS_StartDate = nullptr;
    DateBox *TS_EndDate = nullptr;

    void ClearSearch() override;
    bool HasExtraCriteria() const override;

protected:
    friend class TUserControl;
    TListTimesheets(const QString &TableName, QWidget *parent = nullptr);
    void Init() override;
    QStringList SearchCriteria() override;
};
