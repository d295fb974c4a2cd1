/*
 * Starts the main window on the fixture's program folder and sends help requests to the recording
 * viewer.
 */
#include "mainformfixture.h"

#include "globaloptions.h"

#include <QAction>
#include <QTest>
#include "controls/projecttreeview.h"

MainFormFixture::MainFormFixture()
{
    HelpViewer::setCurrent(&help);
}

MainFormFixture::~MainFormFixture()
{
    m_form.reset();
}

TMainForm &MainFormFixture::start()
{
    m_form.reset();
    // The settings object is deleted and nulled so that the new window creates its own.
    delete GlobalOptions;
    GlobalOptions = nullptr;
    m_form = std::make_unique<TMainForm>(programPath());
    m_form->show();
    return *m_form;
}

void MainFormFixture::selectNode(const QString &text)
{
    const QList<QTreeWidgetItem *> found =
        m_form->ProjectTree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    // Fails the test, naming the text, when no node or more than one node has it.
    QVERIFY2(found.size() == 1, qPrintable(text));
    m_form->ProjectTree->setCurrentItem(found.first());
    m_form->SelectAction->trigger();
}
