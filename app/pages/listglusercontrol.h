#pragma once

#include "pages/picklistusercontrol.h"

// The credit and debit ledger: every entry with its client and project (an entry may have
// no project), searched by a picked client or project.
class TListGeneralLedger : public TPickListUserControl {
    Q_OBJECT

protected:
    friend class TUserControl;
    using TPickListUserControl::TPickListUserControl;
    void Init() override;
};
