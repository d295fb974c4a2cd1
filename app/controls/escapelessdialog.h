#pragma once

#include <QDialog>

// A dialog on which Esc does nothing: the program's windows that have no cancel button
// end only through their own buttons or their close box.
class EscapelessDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
