#include "clientform.h"

#include "editors/editorlayout.h"
#include "gui/help.h"
#include "widgets/hints.h"
#include "widgets/moneyedit.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace EditorLayout;

namespace {
constexpr int WideBox = 220;
constexpr int ShortBox = 90;
}  // namespace

TEditClient::TEditClient(QWidget *Owner) : TEditForm(Owner)
{
    // The window's name is its placement section.
    setObjectName(QStringLiteral("EditClient"));
    BuildControls();

    Bindings.bind(CL_Name, QStringLiteral("CL_Name"));
    Bindings.bind(CL_Code, QStringLiteral("CL_Code"));
    Bindings.bind(CL_Contact, QStringLiteral("CL_Contact"));
    Bindings.bind(CL_Email, QStringLiteral("CL_Email"));
    Bindings.bind(DBAdvEdit4, QStringLiteral("CL_Phone"));
    Bindings.bind(DBAdvEdit5, QStringLiteral("CL_Mobile"));
    Bindings.bind(DBAdvEdit6, QStringLiteral("CL_Fax"));
    Bindings.bind(DBAdvEdit7, QStringLiteral("CL_AddressLine1"));
    Bindings.bind(DBAdvEdit8, QStringLiteral("CL_AddressLine2"));
    Bindings.bind(DBAdvEdit9, QStringLiteral("CL_Suburb"));
    Bindings.bind(DBAdvEdit10, QStringLiteral("CL_State"));
    Bindings.bind(DBAdvEdit11, QStringLiteral("CL_PostCode"));
    Bindings.bind(DBMemo1, QStringLiteral("CL_Notes"));
    AddNumberEdit(CL_Rate);

    AddValidator(std::make_unique<RequiredFieldValidator>(CL_Name, QStringLiteral("Client must be specified.")));
    AddValidator(
        std::make_unique<RequiredFieldValidator>(CL_Contact, QStringLiteral("Client Contact must be specified.")));
}

void TEditClient::BuildControls()
{
    QGroupBox *clientDetails = captionedGroup(QStringLiteral("Client Details"), ClientArea);
    QFormLayout *clientForm = formIn(clientDetails);
    QFormLayout *form = clientForm;
    CL_Name = addBox(form, QStringLiteral("Name:"), WideBox, QStringLiteral("Name of client."));
    CL_Code = addBox(form, QStringLiteral("Client Code:"), ShortBox, QStringLiteral("Code of client."));
    CL_Contact = addBox(form, QStringLiteral("Contact:"), WideBox, QStringLiteral("Name of client contact."));
    CL_Email = addBox(form, QStringLiteral("Email:"), WideBox,
                      QStringLiteral("Email address of client or client contact."));
    CL_Rate = addRow<MoneyEdit>(form, QStringLiteral("Rate:"), ShortBox,
                                QStringLiteral("Default hourly rate of client."));

    QGroupBox *contactDetails = captionedGroup(QStringLiteral("Contact Details"), ClientArea);
    form = formIn(contactDetails);
    DBAdvEdit4 = addBox(form, QStringLiteral("Phone No.:"), ShortBox * 3 / 2, QStringLiteral("Client phone no."));
    DBAdvEdit5 = addBox(form, QStringLiteral("Mobile No.:"), ShortBox * 3 / 2, QStringLiteral("Mobile phone no."));
    DBAdvEdit6 = addBox(form, QStringLiteral("Fax No.:"), ShortBox * 3 / 2, QStringLiteral("Fax no."));

    QGroupBox *addressDetails = captionedGroup(QStringLiteral("Address Details"), ClientArea);
    form = formIn(addressDetails);
    DBAdvEdit7 = addBox(form, QStringLiteral("Address:"), WideBox, QStringLiteral("Stree address details."));
    DBAdvEdit8 = addBox(form, QString(), WideBox, QStringLiteral("Addition street address details."));
    DBAdvEdit9 = addBox(form, QStringLiteral("Suburb:"), WideBox, QStringLiteral("Town, city, or suburb."));
    DBAdvEdit10 = addBox(form, QStringLiteral("State:"), ShortBox, QStringLiteral("State name or state abbreviation."));
    DBAdvEdit11 =
        addBox(form, QStringLiteral("Post Code:"), ShortBox, QStringLiteral("Town, city, or suburb post code."));
    alignLabels({clientForm, form});

    QGroupBox *notes = captionedGroup(QStringLiteral("Notes"), ClientArea);
    DBMemo1 = notesMemoIn(notes);

    auto *grid = new QGridLayout(ClientArea);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(clientDetails, 0, 0);
    grid->addWidget(contactDetails, 0, 1);
    grid->addWidget(addressDetails, 1, 0);
    grid->addWidget(notes, 1, 1);

    // Group by group, then Save and Cancel (which the base window made first).
    chainTabOrder({CL_Name, CL_Code, CL_Contact, CL_Email, CL_Rate, DBAdvEdit4, DBAdvEdit5, DBAdvEdit6, DBAdvEdit7,
                   DBAdvEdit8, DBAdvEdit9, DBAdvEdit10, DBAdvEdit11, DBMemo1, SaveButton, CancelButton});
}

QString TEditClient::GetFormCaption() const
{
    return QStringLiteral(" Client");
}

void TEditClient::AfterLoadRecord()
{
    TEditForm::AfterLoadRecord();
    CL_Rate->setValue(TempData.fieldValue(QStringLiteral("CL_DefaultRate")).toCurrency());
}

void TEditClient::BeforePostRecord()
{
    TempData.setValue(QStringLiteral("CL_DefaultRate"), CL_Rate->value());
    TEditForm::BeforePostRecord();
}

void TEditClient::InitForm()
{
    TEditForm::InitForm();
    setHelpContext(this, 6);
}

QString TEditClient::GetKeyFieldName() const
{
    return QStringLiteral("CL_PK");
}

QString TEditClient::GetTableName() const
{
    return QStringLiteral("Client");
}
