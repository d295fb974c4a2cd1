/*
 * Puts an editing dialog together: its content, then a right-aligned Save and Cancel, then a
 * status line for hints, in a layout that fixes the dialog's size.
 */
#include "savecancelframe.h"

#include "widgets/hints.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

SaveCancelFrame buildSaveCancelFrame(QDialog *dialog, QWidget *content)
{
    // Tab goes through the content first, then to Save and Cancel.
    content->setParent(dialog);
    // The ampersands give Save and Cancel their Alt access keys.
    SaveCancelFrame frame{new QPushButton(QStringLiteral("&Save"), dialog),
                          new QPushButton(QStringLiteral("&Cancel"), dialog), new QStatusBar(dialog)};
    // As the default button, Save is what Enter presses, so Enter accepts the dialog.
    frame.Save->setDefault(true);
    QObject::connect(frame.Save, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(frame.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(frame.Save);
    buttons->addWidget(frame.Cancel);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(content);
    body->addLayout(buttons);

    // The dialog cannot be resized, so a size grip would have nothing to do.
    frame.StatusBar->setSizeGripEnabled(false);
    auto *layout = new QVBoxLayout(dialog);
    // The dialog takes the size its layout asks for, and it changes size when the content changes
    // size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body);
    layout->addWidget(frame.StatusBar);
    showHintsIn(frame.StatusBar);
    return frame;
}
