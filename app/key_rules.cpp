// What a key does in a coefficient field: the character a key press types, and the filter that
// decides what the field makes of it.
#include "app/key_rules.h"

QChar TypedCharacter(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  modifiers &= ~Qt::KeypadModifier;
  // Alt combinations are accelerators, not characters.
  if (modifiers & Qt::AltModifier) return QChar();
  if (modifiers & Qt::ControlModifier) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QChar(char16_t(key - Qt::Key_A + 1));
    if (key == Qt::Key_Backspace) return QChar(char16_t(127));
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return QChar(char16_t(10));
    return QChar();
  }
  switch (key) {
    case Qt::Key_Backspace:
      return QChar(char16_t(8));
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QChar(char16_t(13));
    case Qt::Key_Escape:
      return QChar(char16_t(27));
    case Qt::Key_Delete:  // carries "\x7f" on X11, but deletes rather than types
      return QChar();
    default:
      break;
  }
  if (text.isEmpty() || !text.at(0).isPrint()) return QChar();
  return text.at(0);
}

void FilterCoefficientKey(const QString& text, QChar separator, QChar& key,
                          const std::function<void()>& on_enter) {
  const char16_t c = key.unicode();
  if (c == 8 || (c >= u'0' && c <= u'9')) return;
  if (c == 13) {
    on_enter();
    return;
  }
  if (c == u',' || c == u'.') {
    key = separator;
    // The whole text counts, even a selected separator that the key would replace.
    if (text.contains(separator)) key = QChar();
    return;
  }
  if (c == u'-' && text.isEmpty()) return;
  key = QChar();
}
