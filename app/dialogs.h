// The program's two dialogs, the message dialog and the error dialog, as one modal message box.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Shows text in a modal box with icon, title as caption and one "OK", centred on the screen, and
// waits until it is closed; then the window that was active, or main_window, is active again.
void ShowDialog(QMessageBox::Icon icon, const QString& title, const QString& text,
                QWidget* main_window);
