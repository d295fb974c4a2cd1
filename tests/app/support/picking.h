#pragma once

#include <QString>
#include "scriptedmodalrunner.h"

class ScriptedModalRunner;

// In a sequence of picks: close the project picker with Cancel instead of choosing.
extern const QString CancelPick;

// Queues the project picker choosing the node with that text (searched through the whole
// tree), or pressing Cancel for CancelPick.
void queuePick(ScriptedModalRunner &dialogs, const QString &node);
