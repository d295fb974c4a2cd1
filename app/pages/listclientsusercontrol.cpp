/*
 * Sets up the clients list page. The constructor adds a name box and a contact box to the search
 * area. Init sets the edit form, grid columns, report files and notes fields, then hands over to
 * the list base's Init. ApplySearch turns the boxes into a WHERE clause with named parameters,
 * then lets the base run the search. Either box, both or neither may add a condition.
 */
#include "listclientsusercontrol.h"

#include "editors/clientform.h"
#include "gui/help.h"
#include "helptopics.h"

#include <QLineEdit>

TListClients::TListClients(const QString &TableName, QWidget *parent) : TListUserControl(TableName, parent)
{
    CL_Name = AddSearchEdit(QStringLiteral("Name:"));
    CL_Contact = AddSearchEdit(QStringLiteral("Contact:"));
}

void TListClients::Init()
{
    setHelpContext(this, HelpTopic::ClientsPage);
    FEditFormClass = &CreateEditForm<TEditClient>;
    // Each entry pairs a caption with its field; the optional third value sets the alignment, here
    // right for the rate.
    Columns = {{QStringLiteral("Name"), QStringLiteral("CL_Name")},
               {QStringLiteral("Client Code"), QStringLiteral("CL_Code")},
               {QStringLiteral("Contact"), QStringLiteral("CL_Contact")},
               {QStringLiteral("Email"), QStringLiteral("CL_Email")},
               {QStringLiteral("Phone No."), QStringLiteral("CL_Phone")},
               {QStringLiteral("Mobile No."), QStringLiteral("CL_Mobile")},
               {QStringLiteral("Fax No."), QStringLiteral("CL_Fax")},
               {QStringLiteral("Rate"), QStringLiteral("CL_DefaultRate"), Qt::AlignRight}};
    FReportTitle = QStringLiteral("List Clients Report");
    FReportName = QStringLiteral("listclientsreportform.frf");
    // The middle entry is empty where the other list pages name a project field, since a client
    // row has none.
    FNotesFields = {QStringLiteral("CL_Name"), QString(), QStringLiteral("CL_Notes")};
    TListUserControl::Init();
}

// Each box that holds text matches the values that begin with its trimmed text; blanks
// alone count as text and match every value.
void TListClients::ApplySearch()
{
    // Both are emptied first, so a box cleared since the last search drops its condition and its
    // parameter.
    FWhereClause.clear();
    FWhereParams.clear();
    if (!CL_Name->text().isEmpty()) {
        FWhereClause = QStringLiteral("(CL_Name LIKE :Name)");
        FWhereParams.set(QStringLiteral("Name"), CL_Name->text().trimmed() + QLatin1Char('%'));
    }
    // The AND is added only when both boxes hold text. Example: Name "Sm" and Contact "Jo" give
    // (CL_Name LIKE :Name)AND (CL_Contact LIKE :Contact), with Name bound to Sm% and Contact to
    // Jo%.
    if (!FWhereClause.isEmpty() && !CL_Contact->text().isEmpty())
        FWhereClause += QStringLiteral("AND ");
    if (!CL_Contact->text().isEmpty()) {
        FWhereClause += QStringLiteral("(CL_Contact LIKE :Contact)");
        FWhereParams.set(QStringLiteral("Contact"), CL_Contact->text().trimmed() + QLatin1Char('%'));
    }
    TListUserControl::ApplySearch();
}
