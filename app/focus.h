// Handing the activation and the keyboard focus back to a window once a dialog has closed.
#pragma once

class QWidget;

// Activates window again, with or without a window manager to hand it over.
void GiveBackFocus(QWidget* window);
