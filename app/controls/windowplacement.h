#pragma once

class QWidget;

// Moves window, at its present size, to the middle of the screen it is on, wherever the
// window that opened it stands.
void centreOnScreen(QWidget *window);
