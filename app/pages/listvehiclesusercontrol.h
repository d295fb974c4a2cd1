#pragma once

#include "pages/picklistusercontrol.h"

// The vehicle trip log: every trip with its client and project (a trip may have no
// project), searched by a picked client or project.
class TListVehicles : public TPickListUserControl {
    Q_OBJECT

protected:
    friend class TUserControl;
    using TPickListUserControl::TPickListUserControl;
    void Init() override;
};
