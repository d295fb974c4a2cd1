#pragma once

#include "pages/picklistusercontrol.h"

// The list of projects of every level, with their clients, searched by a picked client or
// project.
class TListProjects : public TPickListUserControl {
    Q_OBJECT

protected:
    friend class TUserControl;
    using TPickListUserControl::TPickListUserControl;
    void Init() override;
};
