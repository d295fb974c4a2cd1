#pragma once

#include "editbutton.h"

// A folder box: typed into like any text box, with a "..." button that opens the folder
// dialog (through FolderChooser) with browseDialogText as its prompt, starting at the
// folder in the box; the folder chosen there becomes the box's text. The text is taken
// exactly as it stands: nothing is trimmed, added or checked.
class DirectoryEdit : public EditButton {
    Q_OBJECT

public:
    explicit DirectoryEdit(QWidget *parent = nullptr);

    void setText(const QString &text);
    // Also names the button for assistive tools: it is what the button does.
    void setBrowseDialogText(const QString &text);

    void browse();

private:
    QString m_browseDialogText;
};
