/*
 * Sets up the credit and debit ledger page. Init names the edit form and the joins that bring in
 * client and project names. It also sets the ledger's key columns for the picked search, the grid
 * columns, the report files and the notes fields. The pick-list base's Init runs last, after all
 * of these are set.
 */
#include "listglusercontrol.h"

#include "editors/glform.h"
#include "gui/help.h"
#include "helptopics.h"

void TListGeneralLedger::Init()
{
    setHelpContext(this, HelpTopic::CreditDebitPage);
    FEditFormClass = &CreateEditForm<TEditGenLedger>;
    // An entry whose client or project is gone stays listed, so it can still be edited or deleted.
    FJoinClause = QStringLiteral("LEFT JOIN PROJECT ON PR_PK = GL_PR\r\nLEFT JOIN CLIENT ON CL_PK = GL_CL");
    // GL_CL and GL_PR are the columns that a picked client key and a picked project key are
    // compared with.
    FClientKeyField = QStringLiteral("GL_CL");
    FProjectKeyField = QStringLiteral("GL_PR");
    Columns = {{QStringLiteral("Client"), QStringLiteral("CL_Name")},
               {QStringLiteral("Project"), QStringLiteral("PR_Name")},
               {QStringLiteral("Date"), QStringLiteral("GL_Date")},
               {QStringLiteral("Type"), QStringLiteral("GL_Type")},
               {QStringLiteral("Credit"), QStringLiteral("GL_CreditAmount")},
               {QStringLiteral("Debit"), QStringLiteral("GL_DebitAmount")},
               {QStringLiteral("Category"), QStringLiteral("GL_Category")},
               {QStringLiteral("Payment"), QStringLiteral("GL_PaymentType")},
               {QStringLiteral("Reference No."), QStringLiteral("GL_ReferenceNo")}};
    FReportTitle = QStringLiteral("List Debit/Credit Report");
    FReportName = QStringLiteral("listglreportform.frf");
    FNotesFields = {QStringLiteral("CL_Name"), QStringLiteral("PR_Name"), QStringLiteral("GL_Notes")};
    TPickListUserControl::Init();
}
