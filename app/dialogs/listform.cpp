#include "listform.h"

#include "helptopics.h"
#include "lookuplists.h"
#include "controls/savecancelframe.h"
#include "core/error.h"
#include "globaloptions.h"
#include "gui/errorguard.h"
#include "gui/help.h"
#include "seams/modalrunner.h"
#include "seams/prompter.h"
#include "text/windows1252.h"

#include <QFileInfo>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

const QString SaveQuestion =
    QStringLiteral("Changes have been made to the list. Do you wish to save \r\nthese changes?");

// The entries longer than length characters (none when length is 0: no limit).
QStringList longerThan(const QStringList &entries, int length)
{
    QStringList found;
    if (length > 0)
        for (const QString &entry : entries)
            if (entry.size() > length)
                found << entry;
    return found;
}

// The first few long entries, each cut where a line of the question ends, and how many more
// there are: a question that fits on the screen however many and however long they are.
QString namedEntries(const QStringList &entries)
{
    constexpr qsizetype Named = 5;
    constexpr qsizetype LineLength = 60;
    QStringList lines;
    for (const QString &entry : entries.first(std::min(entries.size(), Named)))
        lines << (entry.size() > LineLength ? entry.left(LineLength) + QStringLiteral("...") : entry);
    if (entries.size() > Named)
        lines << QStringLiteral("and %1 more").arg(entries.size() - Named);
    return lines.join(QStringLiteral("\r\n"));
}

// The characters of text, one blank between each.
QString spaced(const QString &text)
{
    QStringList characters;
    for (const char32_t u : text.toUcs4())
        characters << QString::fromUcs4(&u, 1);
    return characters.join(u' ');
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
    setHelpContext(this, HelpTopic::LookupListEditor);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    QFont courier(QStringLiteral("Courier New"), 9);
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    Memo1->setFont(courier);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFixedSize(300, 260);
    // An entry never holds a tab: Tab moves on to Save and Cancel.
    Memo1->setTabChangesFocus(true);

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
    Memo1->setAccessibleName(FListCaption);  // the memo has no label of its own
    FLoadError.clear();
    try {
        // A list opened before any editor needed it has no file yet: it starts from its defaults.
        const TLookupList *list = LookupListOfFile(QFileInfo(FFileName).fileName());
        if (list && !QFileInfo::exists(FFileName))
            list->WriteDefault();
        Memo1->setPlainText(memoTextOf(ReadListFile(FFileName)));
    } catch (const Error &error) {
        FLoadError = error.message();
        throw;
    }
    Memo1->document()->setModified(false);
}

void TMaintainListForm::done(int Result)
{
    // A list that cannot be written, or that the user should look at again, keeps the
    // dialog open with the user's text.
    bool canClose = false;
    if (guarded([&] { canClose = CheckSave(Result != QDialog::Accepted); }) && canClose)
        QDialog::done(Result);
}

bool TMaintainListForm::CheckSave(bool Ask)
{
    if (!Ask)
        return SaveList();
    // A list that could not be read is never saved, so there is nothing to ask.
    if (!FLoadError.isEmpty() || !Memo1->document()->isModified() || !Prompter::confirm(SaveQuestion))
        return true;
    return SaveList();
}

bool TMaintainListForm::SaveList()
{
    // Saving what the memo holds would overwrite the list the user never saw.
    if (!FLoadError.isEmpty()) {
        Prompter::warning(QStringLiteral("The list could not be read, so it is not saved.\r\n") + FLoadError);
        return false;
    }
    const QString text = Memo1->toPlainText();
    if (const QString foreign = Windows1252::unencodable(text); !foreign.isEmpty()) {
        Prompter::warning(QStringLiteral("The list cannot hold these characters: %1\r\nRemove or replace them, then save again.")
                              .arg(spaced(foreign)));
        return false;
    }
    const QStringList entries = SplitListText(text);
    const int length = EntryLength();
    if (const QStringList tooLong = longerThan(entries, length); !tooLong.isEmpty()) {
        const QString question = QStringLiteral("A record keeps only %1 characters of an entry; these are longer and "
                                                "would be cut:\r\n%2\r\nSave the list all the same?")
                                     .arg(length)
                                     .arg(namedEntries(tooLong));
        if (Prompter::ask(Prompter::Kind::Warning, question, Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
            return false;
    }
    WriteListFile(FFileName, entries);
    Memo1->document()->setModified(false);
    return true;
}

int TMaintainListForm::EntryLength() const
{
    const TLookupList *list = LookupListOfFile(QFileInfo(FFileName).fileName());
    return list ? LookupListEntryLength(*list) : 0;
}
