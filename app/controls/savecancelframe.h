#pragma once

class QDialog;
class QPushButton;
class QStatusBar;
class QWidget;

// The frame of a fixed-size dialog that edits something and closes with Save or Cancel: its
// content above the two buttons (Save the default, accepting; Cancel rejecting), and a
// status line below that shows the hints of the controls.
struct SaveCancelFrame {
    QPushButton *Save;
    QPushButton *Cancel;
    QStatusBar *StatusBar;
};

// Lays out dialog around content; the dialog takes all of it over.
SaveCancelFrame buildSaveCancelFrame(QDialog *dialog, QWidget *content);
