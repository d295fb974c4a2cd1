#pragma once

#include "editors/clientprojecteditform.h"

class DateBox;
class MoneyEdit;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The editor of one entry of the credit and debit ledger: its client (and optionally one of
// the client's projects), its type, a category from the list of its type, its date, amount,
// payment type, reference number, description and notes. The one amount shown is the
// credit column's when the type is "CREDIT", the debit column's otherwise. Once the amount
// or the type is changed, the amount goes into the column of the type and the other column
// holds 0; until then both columns keep what the row holds, the one not shown included.
class TEditGenLedger : public TClientProjectEditForm {
    Q_OBJECT

public:
    explicit TEditGenLedger(QWidget *Owner = nullptr);

    void MaintainList(QObject *Sender) override;

    // "Account Details"
    QComboBox *GL_Type = nullptr;
    QComboBox *GL_Category = nullptr;
    QToolButton *CategoryButton = nullptr;
    DateBox *GL_Date = nullptr;
    MoneyEdit *GL_Amount = nullptr;
    QComboBox *GL_PaymentType = nullptr;
    QToolButton *PaymentTypeButton = nullptr;
    QLineEdit *GL_ReferenceNo = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;  // GL_Description
    // "Notes"
    QPlainTextEdit *GL_Notes = nullptr;

protected:
    void AfterLoadRecord() override;
    // A changed type brings its categories; a changed amount or type moves the amount to
    // the column of the type at once, so the change is one of the row.
    void FieldChanged(const QString &Field) override;

private:
    // Fills the category list with the list of the chosen type; nothing without a type.
    void GL_TypeChange();
    // Whether the entry is a credit: its type is "CREDIT" in any case, as the type box shows it.
    bool IsCredit() const;
    // Puts the amount into the column of the entry's type, 0 into the other.
    void SplitAmount();
};
