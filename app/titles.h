// The program's title and the window caption, made from the file name and the build's addresses.
#pragma once

#include <QString>

// The file name up to its first dot, capitalised: "quintic" -> "Quintic", "QUINTIC.EXE" ->
// "Quintic".
QString DefaultTitle(const QString& file_name);

// The window caption: the title, and the two web addresses when the build sets them.
QString WindowCaption(const QString& title, const QString& address1, const QString& address2);
