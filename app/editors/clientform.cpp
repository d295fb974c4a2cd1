/*
 * Declares the client editor: a declaration naming its window section, table, key column, caption
 * and help topic, and the fields that the base form makes, binds, checks and lays out from it. The
 * four groups are listed in the order the base chains their controls for Tab, and Save and Cancel
 * come after them. The name and the contact carry a Required message, which the base's validators
 * report when either is left empty.
 */
#include "clientform.h"

#include "helptopics.h"
#include "widgets/moneyedit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The width of each of the phone, mobile and fax boxes.
constexpr int PhoneBox = 135;
constexpr int ShortBox = 90;

// There are no DisplayFields, so every declared field is a column of the Client table that is
// loaded from the row and saved back to it.
const EditorDeclaration ClientEditor{
    .Section = QStringLiteral("EditClient"),
    .TableName = QStringLiteral("Client"),
    .KeyFieldName = QStringLiteral("CL_PK"),
    .FormCaption = QStringLiteral(" Client"),
    .HelpContext = HelpTopic::ClientEditor,
};

}  // namespace

TEditClient::TEditClient(QWidget *Owner) : TEditForm(Owner, ClientEditor)
{
    using enum FieldKind;
    // The pair after each caption places the group in the editor's grid. A field with an empty
    // label, such as the second address line, sits under the row above it, and the notes memo,
    // with width 0, fills its group.
    DeclareFields({
        {"Client Details", {0, 0}, {
            {"Name:", "CL_Name", Text, WideBox, "Name of client.", &CL_Name,
             {.Required = "Client must be specified."}},
            {"Client Code:", "CL_Code", Text, ShortBox, "Code of client.", &CL_Code},
            {"Contact:", "CL_Contact", Text, WideBox, "Name of client contact.", &CL_Contact,
             {.Required = "Client Contact must be specified."}},
            {"Email:", "CL_Email", Text, WideBox, "Email address of client or client contact.", &CL_Email},
            {"Rate:", "CL_DefaultRate", Money, ShortBox, "Default hourly rate of client.", &CL_Rate},
        }},
        {"Contact Details", {0, 1}, {
            {"Phone No.:", "CL_Phone", Text, PhoneBox, "Client phone no.", &DBAdvEdit4},
            {"Mobile No.:", "CL_Mobile", Text, PhoneBox, "Mobile phone no.", &DBAdvEdit5},
            {"Fax No.:", "CL_Fax", Text, PhoneBox, "Fax no.", &DBAdvEdit6},
        }},
        {"Address Details", {1, 0}, {
            {"Address:", "CL_AddressLine1", Text, WideBox, "Stree address details.", &DBAdvEdit7},
            {"", "CL_AddressLine2", Text, WideBox, "Addition street address details.", &DBAdvEdit8},
            {"Suburb:", "CL_Suburb", Text, WideBox, "Town, city, or suburb.", &DBAdvEdit9},
            {"State:", "CL_State", Text, ShortBox, "State name or state abbreviation.", &DBAdvEdit10},
            {"Post Code:", "CL_PostCode", Text, ShortBox, "Town, city, or suburb post code.", &DBAdvEdit11},
        }},
        {"Notes", {1, 1}, {
            {"", "CL_Notes", Memo, 0, "", &DBMemo1},
        }},
    });
}
