#pragma once

#include "editors/basiceditform.h"

class MoneyEdit;
class QLineEdit;
class QPlainTextEdit;

// The editor of one client: name, code, contact, e-mail, default hourly rate, phone
// numbers, address and notes. A name and a contact are required.
class TEditClient : public TEditForm {
    Q_OBJECT

public:
    explicit TEditClient(QWidget *Owner = nullptr);

    // "Client Details"
    QLineEdit *CL_Name = nullptr;
    QLineEdit *CL_Code = nullptr;
    QLineEdit *CL_Contact = nullptr;
    QLineEdit *CL_Email = nullptr;
    MoneyEdit *CL_Rate = nullptr;  // CL_DefaultRate
    // "Contact Details"
    QLineEdit *DBAdvEdit4 = nullptr;  // CL_Phone
    QLineEdit *DBAdvEdit5 = nullptr;  // CL_Mobile
    QLineEdit *DBAdvEdit6 = nullptr;  // CL_Fax
    // "Address Details"
    QLineEdit *DBAdvEdit7 = nullptr;   // CL_AddressLine1
    QLineEdit *DBAdvEdit8 = nullptr;   // CL_AddressLine2
    QLineEdit *DBAdvEdit9 = nullptr;   // CL_Suburb
    QLineEdit *DBAdvEdit10 = nullptr;  // CL_State
    QLineEdit *DBAdvEdit11 = nullptr;  // CL_PostCode
    // "Notes"
    QPlainTextEdit *DBMemo1 = nullptr;  // CL_Notes
};
