// What a key does in a coefficient field: the character a key press types, and the filter that
// decides what the field makes of it. Rules alone, with no window.
#pragma once

#include <qnamespace.h>
#include <QChar>
#include <QString>
#include <functional>

// The character a key types, as a desktop edit field would receive it: printable characters,
// Backspace (8), Enter (13), Escape (27), Ctrl+letter (1..26). Null when the key types none.
// key and modifiers as Qt reports them, text the text the key event carries.
QChar TypedCharacter(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// Decides the fate of one character typed into a coefficient field whose text is text: digits and
// Backspace pass, "," and "." become the decimal separator unless the text holds one, "-" enters
// only an empty text, Enter runs on_enter and passes, everything else is dropped (set to null).
void FilterCoefficientKey(const QString& text, QChar separator, QChar& key,
                          const std::function<void()>& on_enter);
