/*
 * Makes EditButton's box typeable and sends its button to browse(), which opens FolderChooser at
 * the box's current text and writes back the folder chosen.
 */
#include "directoryedit.h"

#include "seams/folderchooser.h"

#include <QLineEdit>
#include <QToolButton>

DirectoryEdit::DirectoryEdit(QWidget *parent) : EditButton(parent)
{
    lineEdit()->setReadOnly(false);
    connect(this, &EditButton::buttonClicked, this, &DirectoryEdit::browse);
}

void DirectoryEdit::setText(const QString &text)
{
    lineEdit()->setText(text);
}

void DirectoryEdit::setBrowseDialogText(const QString &text)
{
    m_browseDialogText = text;
    button()->setAccessibleName(text);
}

void DirectoryEdit::browse()
{
    const QString folder = FolderChooser::askFolder(window(), m_browseDialogText, text());
    // An empty answer leaves the text as it was.
    if (!folder.isEmpty())
        setText(folder);
}
