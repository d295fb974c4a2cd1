#include "listform.h"

#include "common.h"
#include "controls/savecancelframe.h"
#include "globaloptions.h"
#include "gui/errorguard.h"
#include "gui/help.h"
#include "seams/modalrunner.h"
#include "seams/prompter.h"

#include <QFileInfo>
#include <QPlainTextEdit>

namespace {

const QString SaveQuestion =
    QStringLiteral("Changes have been made to the list. Do you wish to save \r\nthese changes?");

// The list whose file this is; nullptr for a file that is none of the lookup lists.
const TLookupList *lookupListOf(const QString &fileName)
{
    for (const TLookupList *list : {&ProjectStatusList(), &PaymentTypeList(), &CreditCategoryList(),
                                    &DebitCategoryList(), &TripTypeList()})
        if (fileName.compare(QLatin1String(list->FileName), Qt::CaseInsensitive) == 0)
            return list;
    return nullptr;
}

// The memo shows a list as its file holds it: every entry followed by a line end. So the
// memo's lines are read back as the file's are: a line end at the very end adds no entry,
// and an empty line between others is an empty entry.
QString memoTextOf(const QStringList &entries)
{
    QString text;
    for (const QString &entry : entries)
        text += entry + QLatin1Char('\n');
    return text;
}

}  // namespace

TMaintainListForm::TMaintainListForm(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("MaintainListForm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setHelpContext(this, 24);

    Memo1 = new QPlainTextEdit(this);
    QFont courier(QStringLiteral("Courier New"), 9);
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    Memo1->setFont(courier);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFixedSize(300, 260);

    const SaveCancelFrame frame = buildSaveCancelFrame(this, Memo1);
    SaveButton = frame.Save;
    CancelButton = frame.Cancel;
    StatusBar1 = frame.StatusBar;
}

void TMaintainListForm::Execute(const QString &FileName, const QString &ListCaption)
{
    TMaintainListForm dialog;
    dialog.SetListFile(FileName);
    dialog.FListCaption = ListCaption;
    ModalRunner::exec(dialog);
}

void TMaintainListForm::Execute(const TLookupList &List)
{
    Execute(QLatin1String(List.FileName), QLatin1String(List.Caption));
}

void TMaintainListForm::SetListFile(const QString &FileName)
{
    FFileName = GlobalOptions->FAppFolder + FileName;
}

QString TMaintainListForm::GetListCaption() const
{
    return QStringLiteral("Maintain ") + FListCaption;
}

void TMaintainListForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A list that cannot be read is reported; the dialog opens all the same.
    guarded([this] { FormShow(); });
}

void TMaintainListForm::FormShow()
{
    setWindowTitle(GetListCaption());
    // A list opened before any editor needed it has no file yet: it starts from its defaults.
    const TLookupList *list = lookupListOf(QFileInfo(FFileName).fileName());
    if (list && !QFileInfo::exists(FFileName))
        list->WriteDefault();
    Memo1->setPlainText(memoTextOf(ReadListFile(FFileName)));
    Memo1->document()->setModified(false);
}

void TMaintainListForm::done(int Result)
{
    // A list that cannot be written keeps the dialog open with the user's text.
    if (guarded([&] { CheckSave(Result != QDialog::Accepted); }))
        QDialog::done(Result);
}

void TMaintainListForm::CheckSave(bool Ask)
{
    if (!Ask) {
        SaveList();
        return;
    }
    if (Memo1->document()->isModified() && Prompter::confirm(SaveQuestion))
        SaveList();
}

void TMaintainListForm::SaveList()
{
    WriteListFile(FFileName, SplitListText(Memo1->toPlainText()));
    Memo1->document()->setModified(false);
}
