// Handing the activation and the keyboard focus back to a window once a dialog has closed.
#pragma once

class QWidget;

// Activates window again, with or without a window manager to hand it over. Called as a dialog
// closes; the dialog must be destroyed before the event loop runs again.
void GiveBackFocus(QWidget* window);
// While dialog is open, each activation of window, which the dialog blocks, is handed on to the
// dialog, so the keys go where they are taken.
void PassActivationToDialog(QWidget* window, QWidget* dialog);
