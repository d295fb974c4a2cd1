/*
 * Tests the list page through the client list, TListClients, opened by a ListPageFixture. It
 * covers action states, a table that cannot be read, New, Edit, View and Delete through the client
 * editor, and rows deleted meanwhile. It also covers header sorting, Find, printing, a missing
 * report template, notes, export, column reset and copy, and Tab out of the grid. insertClients
 * gives three rows, enabledActions names the enabled actions, and saveWithContact builds a script
 * for the "EditClient" dialog. Editor scripts become dialog handlers, and prompter answers are
 * queued beforehand. Most tests end by requiring that nothing queued is left over.
 */
#include "DataModule.h"
#include "controls/MRXLabel.h"
#include "editors/clientform.h"
#include "globaloptions.h"
#include "listpagefixture.h"
#include "pages/listclientsusercontrol.h"
#include "pages/listexportrows.h"
#include "typing.h"
#include "widgets/datagrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

namespace {

const QString RecordGone = QStringLiteral("The record could not be found: it may have been deleted.");
const QString DeleteQuestion = QStringLiteral("Delete this record?");

// Three clients; Alpha has notes of two lines.
void insertClients(ListPageFixture &fixture)
{
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "C1"}, {"CL_Name", "Alpha"}, {"CL_Contact", "Ann"},
                                              {"CL_Notes", "Line 1\nLine 2"}});
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "C2"}, {"CL_Name", "Beta"}, {"CL_Contact", "Bob"}});
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "C3"}, {"CL_Name", "Gamma"}, {"CL_Contact", "Cy"}});
}

QString enabledActions(const TListUserControl &page)
{
    QStringList names;
    // A fixed order with each ampersand removed, joined by spaces. All enabled gives "New Edit
    // Delete View Export Print".
    for (QAction *action : {page.NewAction, page.EditAction, page.DeleteAction, page.ViewAction, page.ExportAction,
                            page.PrintAction})
        if (action->isEnabled())
            names << action->text().remove(QLatin1Char('&'));
    return names.join(QLatin1Char(' '));
}

// What the editor does when it comes up; the test's record of the window it saw.
using EditorScript = std::function<void(TEditClient &)>;
EditorScript saveWithContact(const QString &name, const QString &contact)
{
    return [name, contact](TEditClient &editor) {
        // An empty name leaves the box as loaded, so an edit keeps Beta's name.
        if (!name.isEmpty())
            typeInto(editor.CL_Name, name);
        typeInto(editor.CL_Contact, contact);
        editor.SaveButton->click();
    };
}

}  // namespace

class BasicListUserControlTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void actionStatesFollowTheList_data();
    void actionStatesFollowTheList();
    void pageStaysUsableWhenItsTableCannotBeRead();
    void recordsGoThroughTheEditor_data();
    void recordsGoThroughTheEditor();
    void rowDeletedMeanwhileIsReported_data();
    void rowDeletedMeanwhileIsReported();
    void headerSortsThroughTheDatabase();
    void findNeedsACriterion();
    void printsTheListInItsOrder();
    void missingTemplateIsReported();
    void notesOfTheCurrentRow();
    void exportWritesTheListAsItStands();
    void resetColumnsAndCopy();
    void tabLeavesTheGrid();
};

void BasicListUserControlTest::actionStatesFollowTheList_data()
{
    QTest::addColumn<bool>("withRows");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("empty list") << false << "Total No. of Records Found: 0" << "New";
    QTest::newRow("rows") << true << "Total No. of Records Found: 3" << "New Edit Delete View Export Print";
}

void BasicListUserControlTest::actionStatesFollowTheList()
{
    QFETCH(bool, withRows);
    QFETCH(QString, count);
    QFETCH(QString, enabled);
    ListPageFixture fixture;
    if (withRows)
        insertClients(fixture);
    TListClients &page = fixture.open<TListClients>(QStringLiteral("Client"));

    QCOMPARE(page.RecordCountLabel->text(), count);
    QCOMPARE(enabledActions(page), enabled);
    QCOMPARE(page.StatusBar1->currentMessage(), QStringLiteral("Sorted By Name"));
    // The default query sorts by name ascending; the trailing space is part of the SQL as the page
    // builds it.
    QCOMPARE(page.qBrowse.sql(), QStringLiteral("SELECT * FROM Client ORDER BY CL_Name ASC "));
    // A double click edits the current row, and on an empty grid opens nothing.
    if (withRows)
        fixture.dialogs.queue(QStringLiteral("EditClient"), [](QDialog &dialog) {
            dialog.reject();
            return 0;
        });
    page.ListGridDblClick();
    QCOMPARE(fixture.dialogs.names(), withRows ? QStringList{"EditClient"} : QStringList());
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void BasicListUserControlTest::pageStaysUsableWhenItsTableCannotBeRead()
{
    ListPageFixture fixture;
    insertClients(fixture);
    const auto expectEmptyAfterError = [&](const std::function<void()> &failing) {
        QString error;
        // expectCrash captures the error text instead of showing it. Each step must fail with "no
        // such table: Client" and leave the page empty, with no count and no action enabled.
        fixture.expectCrash(error);
        failing();
        QVERIFY2(error.startsWith(QLatin1String("no such table: Client")), qPrintable(error));
        QCOMPARE(fixture.page().dsBrowse.rowCount(), 0);
        QCOMPARE(fixture.page().RecordCountLabel->text(), QString());
        QCOMPARE(enabledActions(fixture.page()), QString());
    };
    // A page whose table is gone opens all the same, empty, and says why.
    dmData->MainDB.detachTable(QStringLiteral("client"));
    expectEmptyAfterError([&] { fixture.open<TListClients>(QStringLiteral("Client")); });
    TListUserControl &page = fixture.page();

    // Once the table is back, Clear lists it again.
    dmData->MainDB.attachNewFiles();
    page.ClearAction->trigger();
    QCOMPARE(fixture.listed(QStringLiteral("CL_Name")), QStringList({"Alpha", "Beta", "Gamma"}));
    QCOMPARE(enabledActions(page), QStringLiteral("New Edit Delete View Export Print"));

    // A list read again without its table leaves no action enabled over nothing.
    dmData->MainDB.detachTable(QStringLiteral("client"));
    expectEmptyAfterError([&] { page.ClearAction->trigger(); });

    // Nor does a table that goes while the grid reads its rows.
    dmData->MainDB.attachNewFiles();
    // Ten rows more than one page, so scrolling to the bottom makes the grid fetch more rows after
    // the table has gone.
    for (int i = 0; i < ListData::PageSize + 10; ++i)
        fixture.insert(QStringLiteral("client"), {{"CL_PK", QStringLiteral("X%1").arg(i)}, {"CL_Name", "Zeta"}});
    page.ClearAction->trigger();
    dmData->MainDB.detachTable(QStringLiteral("client"));
    expectEmptyAfterError([&] {
        page.ListGrid->scrollToBottom();
        // QTRY_COMPARE waits because the extra rows are fetched through the event loop, not during
        // scrollToBottom.
        QTRY_COMPARE(page.dsBrowse.rowCount(), 0);
    });
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void BasicListUserControlTest::recordsGoThroughTheEditor_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<EditorScript>("editor");
    QTest::addColumn<int>("answer");  // to the one question asked; -1 when none is
    QTest::addColumn<bool>("requeried");
    QTest::addColumn<QStringList>("contacts");

    const EditorScript cancel = [](TEditClient &editor) { editor.CancelButton->click(); };
    const QStringList unchanged{"Ann", "Bob", "Cy"};
    // Delta sorts between Beta and Gamma, so Dee appears third.
    QTest::newRow("new, saved") << "New" << saveWithContact("Delta", "Dee") << -1 << true
                                << QStringList{"Ann", "Bob", "Dee", "Cy"};
    // A new record counts as changed from the start, so Cancel asks the save question, answered
    // No.
    QTest::newRow("new, cancelled") << "New" << cancel << int(Prompter::Answer::No) << false << unchanged;
    QTest::newRow("edit, saved") << "Edit" << saveWithContact(QString(), "Barb") << -1 << true
                                 << QStringList{"Ann", "Barb", "Cy"};
    QTest::newRow("edit, cancelled") << "Edit" << cancel << -1 << false << unchanged;
    QTest::newRow("view") << "View" << cancel << -1 << false << unchanged;
    // Delete shows no editor, only the delete question.
    QTest::newRow("delete, yes") << "Delete" << EditorScript() << int(Prompter::Answer::Yes) << true
                                 << QStringList{"Ann", "Cy"};
    QTest::newRow("delete, no") << "Delete" << EditorScript() << int(Prompter::Answer::No) << false << unchanged;
}

void BasicListUserControlTest::recordsGoThroughTheEditor()
{
    QFETCH(QString, action);
    QFETCH(EditorScript, editor);
    QFETCH(int, answer);
    QFETCH(bool, requeried);
    QFETCH(QStringList, contacts);
    ListPageFixture fixture;
    insertClients(fixture);
    TListClients &page = fixture.open<TListClients>(QStringLiteral("Client"));
    // Row 1 is Beta, the record Edit, View and Delete act on.
    fixture.selectRow(1);
    QString editorCaption, loadedName;
    if (editor)
        fixture.dialogs.queue(QStringLiteral("EditClient"), [&](QDialog &dialog) {
            auto &client = static_cast<TEditClient &>(dialog);
            editorCaption = client.windowTitle();
            loadedName = client.CL_Name->text();
            editor(client);
            return 0;
        });
    if (answer >= 0)
        fixture.prompter.queue(Prompter::Answer(answer));
    // Counts model resets, which is how each re-read of the list shows up.
    QSignalSpy readings(&page.dsBrowse, &QAbstractItemModel::modelReset);

    const QList<QAction *> actions{page.NewAction, page.EditAction, page.ViewAction, page.DeleteAction};
    // Triggers the one action whose text, without its ampersand, equals the row's action.
    for (QAction *item : actions)
        if (item->text().remove(QLatin1Char('&')) == action)
            item->trigger();

    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
    if (action != QLatin1String("New") && action != QLatin1String("Delete")) {
        // Only Edit and View load the selected row into the editor: the caption is "Edit Client"
        // or "View Client" and the name is Beta.
        QCOMPARE(editorCaption, action + QStringLiteral(" Client"));
        QCOMPARE(loadedName, QStringLiteral("Beta"));
    }
    QCOMPARE(readings.count(), requeried ? 1 : 0);
    // A re-read puts the current record back at 0. Without one, it stays on Beta at 1.
    QCOMPARE(page.qBrowse.recNo(), requeried ? 0 : 1);
    QCOMPARE(fixture.listed(QStringLiteral("CL_Contact")), contacts);
    QCOMPARE(page.RecordCountLabel->text(), QStringLiteral("Total No. of Records Found: %1").arg(contacts.size()));
}

void BasicListUserControlTest::rowDeletedMeanwhileIsReported_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("edit") << "&Edit";
    QTest::newRow("view") << "&View";
    QTest::newRow("delete") << "&Delete";
}

void BasicListUserControlTest::rowDeletedMeanwhileIsReported()
{
    QFETCH(QString, action);
    ListPageFixture fixture;
    insertClients(fixture);
    TListClients &page = fixture.open<TListClients>(QStringLiteral("Client"));
    fixture.selectRow(1);
    // Beta is deleted behind the page's back. Each action must report it gone, show no editor, and
    // leave the list without it.
    dmData->MainDB.execute(QStringLiteral("DELETE FROM client WHERE CL_PK = 'C2'"));

    // The texts here are compared with their ampersands, as the data rows give them.
    for (QAction *item : {page.EditAction, page.ViewAction, page.DeleteAction})
        if (item->text() == action)
            item->trigger();

    QCOMPARE(fixture.prompter.texts(), QStringList{RecordGone});
    QVERIFY(fixture.dialogs.shown().isEmpty());
    QCOMPARE(fixture.listed(QStringLiteral("CL_Name")), QStringList({"Alpha", "Gamma"}));
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void BasicListUserControlTest::headerSortsThroughTheDatabase()
{
    ListPageFixture fixture;
    insertClients(fixture);
    // Alphabet is added so the search for Alpha matches two names whose order a sort can reverse.
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "C4"}, {"CL_Name", "Alphabet"}, {"CL_Contact", "Zoe"}});
    TListClients &page = fixture.open<TListClients>(QStringLiteral("Client"));
    typeInto(page.CL_Name, QStringLiteral("Alpha"));
    page.FindAction->trigger();
    QCOMPARE(fixture.listed(QStringLiteral("CL_Name")), QStringList({"Alpha", "Alphabet"}));

    // The first click on Name sorts it ascending again, the second descending; the search stays.
    fixture.clickHeader(0);
    QCOMPARE(page.FOrderBy, QStringLiteral("CL_Name ASC"));
    fixture.clickHeader(0);
    QCOMPARE(page.FOrderBy, QStringLiteral("CL_Name DESC"));
    QCOMPARE(fixture.listed(QStringLiteral("CL_Name")), QStringList({"Alphabet", "Alpha"}));
    QCOMPARE(page.StatusBar1->currentMessage(), QStringLiteral("Sorted By Name"));
    fixture.clickHeader(2);
    QCOMPARE(page.FOrderBy, QStringLiteral("CL_Contact ASC"));
    QCOMPARE(page.StatusBar1->currentMessage(), QStringLiteral("Sorted By Contact"));
    // Re-sorting keeps the search as a LIKE on the :Name parameter and replaces only the ORDER BY.
    QCOMPARE(page.qBrowse.sql(),
             QStringLiteral("SELECT * FROM Client WHERE (CL_Name LIKE :Name) ORDER BY CL_Contact ASC "));

    // Clear lists every row in the order chosen last.
    fixture.clickHeader(2);
    page.ClearAction->trigger();
    QVERIFY(page.CL_Name->text().isEmpty());
    QCOMPARE(fixture.listed(QStringLiteral("CL_Contact")), QStringList({"Zoe", "Cy", "Bob", "Ann"}));
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void BasicListUserControlTest::findNeedsACriterion()
{
    ListPageFixture fixture;
    insertClients(fixture);
    TListClients &page = fixture.open<TListClients>(QStringLiteral("Client"));
    QSignalSpy readings(&page.dsBrowse, &QAbstractItemModel::modelReset);
    // With every box empty, Find shows the message and does not read the list again.
    page.ButtonFind->click();
    QCOMPARE(fixture.prompter.texts(), QStringList{"At least one search criterion must be specified."});
    QCOMPARE(readings.count(), 0);

    // Blanks are a criterion; Enter in a box runs Find.
    typeInto(page.CL_Contact, QStringLiteral("  "));
    // Two blanks count as a criterion, so no second message appears, and Return in the box runs
    // Find.
    QTest::keyClick(page.CL_Contact, Qt::Key_Return);
    QCOMPARE(fixture.prompter.texts().size(), 1);
    QCOMPARE(page.FWhereClause, QStringLiteral("(CL_Contact LIKE :Contact)"));
    QCOMPARE(page.dsBrowse.rowCount(), 3);
}

void BasicListUserControlTest::printsTheListInItsOrder()
{
    ListPageFixture fixture;
    insertClients(fixture);
    // Puts the report template where the page looks for it, in the reports folder.
    fixture.installTemplate(QStringLiteral("listclientsreportform.frf"));
    TListClients &page = fixture.open<TListClients>(QStringLiteral("Client"));
    // Two clicks on Name leave the list descending, so the report lists Gamma, Beta, Alpha.
    fixture.clickHeader(0);
    fixture.clickHeader(0);
    fixture.selectRow(1);
    const QStringList printed = fixture.print();

    QCOMPARE(page.FReportFile, GlobalOptions->FReportsFolder + QStringLiteral("listclientsreportform.frf"));
    QVERIFY(printed.contains(QStringLiteral("List Clients Report")));
    // Keeps only lines that are exactly a client's name, so their order in the printout can be
    // compared.
    const QStringList names = printed.filter(QRegularExpression(QStringLiteral("^(Alpha|Beta|Gamma)$")));
    QCOMPARE(names, QStringList({"Gamma", "Beta", "Alpha"}));
    // Printing leaves the current record where the selection put it.
    QCOMPARE(page.qBrowse.recNo(), 1);
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void BasicListUserControlTest::missingTemplateIsReported()
{
    ListPageFixture fixture;
    insertClients(fixture);
    TListClients &page = fixture.open<TListClients>(QStringLiteral("Client"));
    page.PrintAction->trigger();
    // The message names the template and its folder in native separators. cleanPath drops the
    // folder's trailing separator.
    QCOMPARE(fixture.prompter.texts(),
             QStringList{QStringLiteral("Cannot open file %1: its folder %2 does not exist.")
                             .arg(QDir::toNativeSeparators(GlobalOptions->FReportsFolder + "listclientsreportform.frf"),
                                  QDir::toNativeSeparators(QDir::cleanPath(GlobalOptions->FReportsFolder)))});
    QCOMPARE(fixture.dialogs.names(), QStringList());
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void BasicListUserControlTest::notesOfTheCurrentRow()
{
    ListPageFixture fixture;
    TListClients &page = fixture.open<TListClients>(QStringLiteral("Client"));
    // An empty list shows empty notes.
    QCOMPARE(fixture.viewNotes(), QStringList({"", "", ""}));

    insertClients(fixture);
    page.ClearAction->trigger();
    QCOMPARE(fixture.viewNotes(), QStringList({"Alpha", "", "Line 1\nLine 2"}));
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void BasicListUserControlTest::exportWritesTheListAsItStands()
{
    ListPageFixture fixture;
    insertClients(fixture);
    TListClients &page = fixture.open<TListClients>(QStringLiteral("Client"));
    fixture.clickHeader(0);
    fixture.clickHeader(0);
    fixture.selectRow(2);

    // Every field in the list's order, each exported as its type says.
    TListExportRows rows(page.qBrowse.cursor(), {});
    const QList<ExportColumn> columns = rows.columns();
    QCOMPARE(columns.size(), 15);
    QCOMPARE(columns.first().title, QStringLiteral("CL_PK"));
    QCOMPARE(columns.at(8).title, QStringLiteral("CL_DefaultRate"));
    QCOMPARE(columns.at(8).kind, ExportKind::Money);
    QCOMPARE(columns.at(9).kind, ExportKind::Memo);

    // Through the exporter's dialog into a file: the rows as the list shows them.
    const QString text = fixture.exportAsCsv();
    QVERIFY(text.contains(QLatin1String("CL_PK,CL_Name,CL_Code,CL_Contact")));
    QVERIFY(text.contains(QLatin1String("C1,Alpha,,Ann,")));
    // Notes with a line break are quoted in the CSV.
    QVERIFY(text.contains(QLatin1String("\"Line 1\nLine 2\"")));
    // With Name descending, the file lists Gamma, Beta, then Alpha, and exporting leaves the
    // current record at 2.
    QVERIFY(text.indexOf(QLatin1String("C3,Gamma")) < text.indexOf(QLatin1String("C2,Beta")));
    QVERIFY(text.indexOf(QLatin1String("C2,Beta")) < text.indexOf(QLatin1String("C1,Alpha")));
    QCOMPARE(page.qBrowse.recNo(), 2);
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void BasicListUserControlTest::resetColumnsAndCopy()
{
    ListPageFixture fixture;
    insertClients(fixture);
    TListClients &page = fixture.open<TListClients>(QStringLiteral("Client"));
    // One column is widened first, so the reset visibly sets every column back to 80 and the row
    // header to 12.
    page.ListGrid->horizontalHeader()->resizeSection(1, 150);
    page.ResetColumnsAction->trigger();
    for (int column = 0; column < page.dsBrowse.columnCount(); ++column)
        QCOMPARE(page.ListGrid->columnWidth(column), 80);
    QCOMPARE(page.ListGrid->verticalHeader()->width(), 12);

    // Selects rows 0 to 1 and columns 0 to 2. The copy gives tab-separated cells with one line per
    // row, and column 1 is empty for each of these clients.
    page.ListGrid->selectionModel()->select(QItemSelection(page.dsBrowse.index(0, 0), page.dsBrowse.index(1, 2)),
                                            QItemSelectionModel::ClearAndSelect);
    page.CopyToClipBoardAction->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Alpha\t\tAnn\nBeta\t\tBob\n"));
}

// The grid is one stop of the page's Tab order: the arrow keys move through its cells, Tab and
// Shift+Tab move on to the page's other controls.
void BasicListUserControlTest::tabLeavesTheGrid()
{
    ListPageFixture fixture;
    insertClients(fixture);
    TListClients &page = fixture.open<TListClients>(QStringLiteral("Client"));
    // Key events reach the grid only once the window is active.
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // Each pass starts from the grid with focus on cell (1, 1). After Tab, or Shift+Tab on the
        // second pass, focus must be off the grid and the current cell unchanged.
        page.ListGrid->setFocus(Qt::TabFocusReason);
        page.ListGrid->setCurrentIndex(page.dsBrowse.index(1, 1));
        QTest::keyClick(page.ListGrid, Qt::Key_Tab, modifiers);
        QVERIFY2(!page.ListGrid->hasFocus(), modifiers ? "Shift+Tab" : "Tab");
        QCOMPARE(page.ListGrid->currentIndex(), page.dsBrowse.index(1, 1));
    }
}

QTEST_MAIN(BasicListUserControlTest)
#include "tst_basiclistusercontrol.moc"
