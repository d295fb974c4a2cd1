#pragma once

class QStatusBar;
class QString;
class QWidget;

// A control's hint: its tool tip, and the text its window's status bar shows while the
// mouse is over it.
void setHint(QWidget *widget, const QString &hint);

// Makes bar show the hint of the control under the mouse anywhere in bar's window, as a
// main window's status bar does; bar must already belong to that window.
void showHintsIn(QStatusBar *bar);

// Gives a view the colours of a tool tip (pale yellow on most desktops), as the tracker
// shows its trees and read-only notes.
void useInfoColours(QWidget *view);
