// The window's control kinds: edit fields with a key filter, wrapping push buttons, auto-sized
// labels.
#include "app/controls.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

EditField::EditField(QWidget* parent) : QLineEdit(parent) {}

void EditField::WriteText(const QString& text) {
  if (text != this->text()) setText(text);
}

QChar TypedCharacter(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const int key = event.key();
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
  const QString text = event.text();
  if (text.isEmpty() || !text.at(0).isPrint()) return QChar();
  return text.at(0);
}

void EditField::keyPressEvent(QKeyEvent* event) {
  const QChar typed = TypedCharacter(*event);
  if (typed.isNull()) {
    if (event->modifiers() & Qt::AltModifier) {
      event->ignore();
      return;
    }
    QLineEdit::keyPressEvent(event);
    return;
  }
  QChar key = typed;
  emit KeyPress(key);
  if (key.isNull()) {
    event->accept();
    return;
  }
  const bool erases = key == QChar(char16_t(8));
  if (key == typed && (!erases || event->key() == Qt::Key_Backspace)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // The field types the character the handler left, and character 8 erases whatever key typed it
  // (Ctrl+H), where the field itself would only know the Backspace key.
  QKeyEvent replaced(event->type(), erases ? int(Qt::Key_Backspace) : event->key(),
                     erases ? Qt::NoModifier : event->modifiers(), event->nativeScanCode(),
                     event->nativeVirtualKey(), event->nativeModifiers(), QString(key),
                     event->isAutoRepeat(), ushort(event->count()));
  QLineEdit::keyPressEvent(&replaced);
  event->setAccepted(replaced.isAccepted());
}

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {}

void PushButton::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !(event->modifiers() & ~Qt::KeypadModifier)) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

WrapButton::WrapButton(QWidget* parent) : PushButton(parent) {}

void WrapButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
}

AutoSizeLabel::AutoSizeLabel(QWidget* parent) : QLabel(parent) {}

void AutoSizeLabel::SetCaption(const QString& caption) {
  if (caption == text()) return;
  setText(caption);
  resize(sizeHint().width(), height());
}
