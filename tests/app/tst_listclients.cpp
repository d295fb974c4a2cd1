/*
 * Checks the client list page's Find button against a fixed set of six clients. Each data row
 * gives the typed name and contact and expects three things: the exact SELECT text, the values
 * bound to its placeholders, and the names it lists. Typed text only ever reaches the query as a
 * bound value ending in '%'. '%' and '_' inside it act as wildcards, and quotes, SQL and
 * placeholder-like text stay literal. Each row also checks that the search leaves the client table
 * unchanged.
 */
#include "listpagefixture.h"
#include "pages/listclientsusercontrol.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
using Param = QPair<QString, QString>;
}

class ListClientsTest : public QObject {
    Q_OBJECT

private slots:
    void searchBuildsItsCondition_data();
    void searchBuildsItsCondition();
};

void ListClientsTest::searchBuildsItsCondition_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QList<Param>>("params");
    QTest::addColumn<QStringList>("found");

    // Conditions are joined as written, with "AND " directly after the closing parenthesis, so the
    // expected SQL for both fields has no space before AND.
    const QString byName = QStringLiteral("(CL_Name LIKE :Name)");
    const QString byContact = QStringLiteral("(CL_Contact LIKE :Contact)");
    const QStringList everyone{"100% Pure", "abbey", "Abbott", "O'Neil", "Under_score", "Zürich AG"};
    QTest::newRow("name only") << "ab" << "" << byName << QList<Param>{{"Name", "ab%"}}
                               << QStringList{"abbey", "Abbott"};
    QTest::newRow("contact only") << "" << "jo" << byContact << QList<Param>{{"Contact", "jo%"}}
                                  << QStringList{"Abbott", "O'Neil"};
    // The blanks around " ab " are trimmed before '%' is appended, so the bound value is "ab%",
    // not " ab %".
    QTest::newRow("both") << " ab " << "jo" << byName + "AND " + byContact
                          << QList<Param>{{"Name", "ab%"}, {"Contact", "jo%"}} << QStringList{"Abbott"};
    // A name of only blanks still adds the name condition, bound as "%", so every client is
    // listed; an empty contact adds no condition at all.
    QTest::newRow("blanks match every name") << "   " << "" << byName << QList<Param>{{"Name", "%"}} << everyone;
    QTest::newRow("a quote") << "O'N" << "" << byName << QList<Param>{{"Name", "O'N%"}} << QStringList{"O'Neil"};
    // "%e%" finds every name containing an e, including "100% Pure", because the typed '%' is not
    // escaped.
    QTest::newRow("percent is the engine's wildcard")
        << "%e" << "" << byName << QList<Param>{{"Name", "%e%"}} << QStringList{"100% Pure", "abbey", "O'Neil", "Under_score"};
    // '_' matches any one character, so "_n%" finds only names whose second letter is n, here
    // "Under_score".
    QTest::newRow("underscore is the engine's wildcard")
        << "_n" << "" << byName << QList<Param>{{"Name", "_n%"}} << QStringList{"Under_score"};
    // No escape character is declared, so a lone backslash followed by '%' matches none of the six
    // names.
    QTest::newRow("backslash") << "\\" << "" << byName << QList<Param>{{"Name", "\\%"}} << QStringList();
    QTest::newRow("a placeholder is only text") << "<%WHERE%>" << "" << byName
                                                << QList<Param>{{"Name", "<%WHERE%>%"}} << QStringList();
    QTest::newRow("SQL is only text") << "x'); DELETE FROM client; --" << "" << byName
                                      << QList<Param>{{"Name", "x'); DELETE FROM client; --%"}} << QStringList();
    QTest::newRow("non-ASCII") << "Zür" << "" << byName << QList<Param>{{"Name", "Zür%"}} << QStringList{"Zürich AG"};
    const QString longText(200, QLatin1Char('a'));
    QTest::newRow("200 characters") << longText << "" << byName << QList<Param>{{"Name", longText + "%"}}
                                    << QStringList();
}

void ListClientsTest::searchBuildsItsCondition()
{
    QFETCH(QString, name);
    QFETCH(QString, contact);
    QFETCH(QString, where);
    QFETCH(QList<Param>, params);
    QFETCH(QStringList, found);
    ListPageFixture fixture;
    // Each client's key and name are the same string; the second item is the contact.
    const QList<QStringList> clients{{"Abbott", "Joan"}, {"abbey", "Kim"},     {"O'Neil", "John"},
                                     {"Zürich AG", "Ulla"}, {"100% Pure", "Pat"}, {"Under_score", "Sam"}};
    for (const QStringList &client : clients)
        fixture.insert(QStringLiteral("client"),
                       {{"CL_PK", client.first()}, {"CL_Name", client.first()}, {"CL_Contact", client.last()}});
    TListClients &page = fixture.open<TListClients>(QStringLiteral("Client"));

    page.CL_Name->setText(name);
    page.CL_Contact->setText(contact);
    page.ButtonFind->click();

    // The trailing space after ASC is part of the text the page builds.
    QCOMPARE(page.qBrowse.sql(), QStringLiteral("SELECT * FROM Client WHERE %1 ORDER BY CL_Name ASC ").arg(where));
    QCOMPARE(fixture.boundParams(), params);
    QStringList listed = fixture.listed(QStringLiteral("CL_Name"));
    // Names are sorted here so the comparison does not depend on how the database collates mixed
    // case.
    listed.sort(Qt::CaseInsensitive);
    QCOMPARE(listed, found);
    // The row count proves that text such as the DELETE row was bound as data and removed nothing.
    QCOMPARE(fixture.count(QStringLiteral("client")), clients.size());
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

QTEST_MAIN(ListClientsTest)
#include "tst_listclients.moc"
