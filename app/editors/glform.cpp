/*
 * Implements the ledger entry editor on the client and project base. The single GL_Amount shown is
 * a display field: on load it takes the credit or debit column's value according to the type, and
 * each change of type or amount splits it back into the two columns through SplitAmount. A type
 * change also reloads the category choices from the credit or debit lookup list, and that same
 * list is the one the category button maintains.
 */
#include "glform.h"

#include "helptopics.h"
#include "lookuplists.h"
#include "gui/errorguard.h"
#include "widgets/datetimeboxes.h"
#include "widgets/moneyedit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

constexpr int ChoiceBox = 180;
constexpr int ShortBox = 110;

const EditorDeclaration GenLedgerEditor{
    .Section = QStringLiteral("EditGenLedger"),
    .TableName = QStringLiteral("Account"),
    .KeyFieldName = QStringLiteral("GL_PK"),
    .FormCaption = QStringLiteral(" Account"),
    .HelpContext = HelpTopic::CreditDebitEditor,
    // The entry's amount whatever its type; the columns hold it by type.
    .DisplayFields = {{QStringLiteral("GL_Amount"), FieldType::Currency, 0}},
};

// IsCredit compares against this without case, so "credit" counts as a credit and any other
// non-blank type as a debit.
const QString Credit = QStringLiteral("CREDIT");

}  // namespace

TEditGenLedger::TEditGenLedger(QWidget *Owner)
    : TClientProjectEditForm(Owner, GenLedgerEditor, {QStringLiteral("GL_CL"), QStringLiteral("GL_PR")})
{
    using enum FieldKind;
    // The type box gets a fixed pair of Items. The payment type names its lookup List, so its
    // button needs nothing more, while the category has no List because its list depends on the
    // type and is chosen in MaintainList.
    DeclareFields({
        NamesGroup("Name of client."),
        {"Account Details", {1, 0}, {
            {"Type:", "GL_Type", Choice, ShortBox, "Type of account i.e. debit or credit.", &GL_Type,
             {.Items = {"CREDIT", "DEBIT"}}},
            {"Category:", "GL_Category", Choice, ChoiceBox, "Expense or income category.", &GL_Category,
             {.ListHint = "Maintain the credit or debit category.", .ListButton = &CategoryButton}},
            {"Date:", "GL_Date", Date, ShortBox + 10, "Date of transaction.", &GL_Date},
            {"Amount:", "GL_Amount", Money, ShortBox, "Transaction amount.", &GL_Amount},
            {"Payment Type:", "GL_PaymentType", Choice, ChoiceBox, "Type of payment i.e. cash, credit card, etc.",
             &GL_PaymentType,
             {.List = &PaymentTypeList(), .ListHint = "Maintain the payment types.",
              .ListButton = &PaymentTypeButton}},
            {"Reference No.:", "GL_ReferenceNo", Text, ChoiceBox,
             "Reference no. of the payment type i.e. cheque no., receipt no. etc.", &GL_ReferenceNo},
            {"Description:", "GL_Description", Memo, WideBox, "Description of the transaction.", &DBMemo1},
        }},
        {"Notes", {1, 1}, {
            {"", "GL_Notes", Memo, 0, "Additional notes.", &GL_Notes},
        }},
    });
}

void TEditGenLedger::MaintainList(QObject *Sender)
{
    if (Sender == CategoryButton) {
        // Which categories depends on the type: without one there is no list to keep.
        if (TempData.fieldValue(QStringLiteral("GL_Type")).isBlank())
            return;
        // With no declared list the category button arrives without a file, so the list of the
        // current type is set here before the base opens the dialog. Other senders keep what the
        // base was given.
        const TLookupList &list = IsCredit() ? CreditCategoryList() : DebitCategoryList();
        FListFile = QLatin1String(list.FileName);
        FListCaption = QLatin1String(list.Caption);
    }
    TClientProjectEditForm::MaintainList(Sender);
}

void TEditGenLedger::AfterLoadRecord()
{
    TClientProjectEditForm::AfterLoadRecord();
    // For example, a DEBIT row holding debit 50 and credit 0 shows 50.
    TempData.setValue(QStringLiteral("GL_Amount"),
                      TempData.fieldValue(IsCredit() ? QStringLiteral("GL_CreditAmount")
                                                     : QStringLiteral("GL_DebitAmount")));
    GL_TypeChange();
}

void TEditGenLedger::FieldChanged(const QString &Field)
{
    TClientProjectEditForm::FieldChanged(Field);
    // Field names are compared without case.
    const bool type = Field.compare(QLatin1String("GL_Type"), Qt::CaseInsensitive) == 0;
    if (type)
        GL_TypeChange();
    // A type change moves the amount as well: switching CREDIT 50 to DEBIT gives debit 50 and
    // credit 0.
    if (type || Field.compare(QLatin1String("GL_Amount"), Qt::CaseInsensitive) == 0)
        SplitAmount();
}

void TEditGenLedger::GL_TypeChange()
{
    if (TempData.fieldValue(QStringLiteral("GL_Type")).isBlank())
        return;
    // A list that cannot be read is reported; the categories shown before stay.
    guarded([this] { LoadChoices(GL_Category, IsCredit() ? CreditCategoryList() : DebitCategoryList()); });
}

bool TEditGenLedger::IsCredit() const
{
    return TempData.fieldValue(QStringLiteral("GL_Type")).toText().compare(Credit, Qt::CaseInsensitive) == 0;
}

void TEditGenLedger::SplitAmount()
{
    const Variant amount = TempData.fieldValue(QStringLiteral("GL_Amount"));
    // The column not of the type gets a default Currency, which is 0.
    TempData.setValue(QStringLiteral("GL_CreditAmount"), IsCredit() ? amount : Variant(Currency()));
    TempData.setValue(QStringLiteral("GL_DebitAmount"), IsCredit() ? Variant(Currency()) : amount);
}
