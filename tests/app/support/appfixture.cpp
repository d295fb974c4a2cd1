#include "appfixture.h"

AppFixture::AppFixture(const QDateTime &now) : ScriptedSeams(now) {}
