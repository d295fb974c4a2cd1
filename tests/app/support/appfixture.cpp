/*
 * Copies report templates from the source tree, found through QUORVEL_SOURCE_DIR, into the reports
 * folder.
 */
#include "appfixture.h"

#include "globaloptions.h"

#include <QDir>
#include <QFile>
#include <QTest>

AppFixture::AppFixture(const QDateTime &now) : ScriptedSeams(now) {}

void AppFixture::installTemplate(const QString &fileName)
{
    QDir().mkpath(GlobalOptions->FReportsFolder);
    // QFile::copy does not overwrite, so the test fails if the template is already there.
    QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/app/reports/") + fileName,
                        GlobalOptions->FReportsFolder + fileName));
}
