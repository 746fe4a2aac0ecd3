// The window's control kinds: edit fields with a key filter, wrapping push buttons, auto-sized
// labels.
#include "app/controls.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/key_rules.h"

// The field keeps one undo step of some 20 bytes per character it inserts or removes, never gives
// their memory back, and a few pastes of a megabyte would hold hundreds of MB for good. An edit
// that inserts or removes more than this many characters is made as one write without undo steps;
// typing and ordinary pastes undo as before.
constexpr qsizetype kLongestUndoableEdit = 4096;

EditField::EditField(QWidget* parent) : QLineEdit(parent) {}

bool EditField::ReplaceLongSelection(const QString& with) {
  if (isReadOnly()) return false;
  const qsizetype removed = selectedText().size();
  if (with.size() <= kLongestUndoableEdit && removed <= kLongestUndoableEdit) return false;
  const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
  QString whole = text();
  whole.replace(start, removed, with);
  setText(whole);
  setCursorPosition(int(start + with.size()));
#if defined(__GLIBC__)
  // The old text and its layout took megabytes that the allocator would keep for good.
  QTimer::singleShot(0, [] { malloc_trim(0); });
#endif
  return true;
}

void EditField::PasteFrom(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QString pasted = QGuiApplication::clipboard()->text(mode);
  if (ReplaceLongSelection(pasted)) return;
  if (mode == QClipboard::Clipboard) {
    paste();
    return;
  }
  insert(pasted);
}

void EditField::Cut() {
  if (isReadOnly() || !hasSelectedText()) return;
  if (selectedText().size() <= kLongestUndoableEdit) {
    cut();
    return;
  }
  copy();
  ReplaceLongSelection(QString());
}

void EditField::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
      !isReadOnly()) {
    deselect();
    PasteFrom(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void EditField::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The menu's Paste, Cut and Delete go through the field's own, which keep long edits out of the
  // undo steps. Qt wires them by name; its Delete item is known only by its caption.
  const QString delete_caption = QCoreApplication::translate("QLineEdit", "Delete");
  for (QAction* action : menu->actions()) {
    if (QObject::disconnect(action, SIGNAL(triggered()), this, SLOT(paste())))
      connect(action, &QAction::triggered, this, [this] { PasteFrom(QClipboard::Clipboard); });
    else if (QObject::disconnect(action, SIGNAL(triggered()), this, SLOT(cut())))
      connect(action, &QAction::triggered, this, &EditField::Cut);
    else if (action->text() == delete_caption &&
             QObject::disconnect(action, nullptr, nullptr, nullptr))
      connect(action, &QAction::triggered, this, [this] {
        if (!ReplaceLongSelection(QString())) del();
      });
  }
  menu->popup(event->globalPos());
}

void EditField::dropEvent(QDropEvent* event) {
  if (!isReadOnly() && event->source() != this && event->mimeData()->hasText() &&
      event->mimeData()->text().size() > kLongestUndoableEdit) {
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    ReplaceLongSelection(event->mimeData()->text());
    event->acceptProposedAction();
    return;
  }
  QLineEdit::dropEvent(event);
}

void EditField::WriteText(const QString& text) {
  if (text != this->text()) setText(text);
}

void EditField::keyPressEvent(QKeyEvent* event) {
  const QChar typed = TypedCharacter(event->key(), event->modifiers(), event->text());
  if (typed.isNull()) {
    if (event->modifiers() & Qt::AltModifier) {
      event->ignore();
      return;
    }
    if (event->matches(QKeySequence::Paste)) {
      PasteFrom(QClipboard::Clipboard);
      event->accept();
      return;
    }
    if (event->matches(QKeySequence::Cut)) {
      Cut();
      event->accept();
      return;
    }
    if (event->key() == Qt::Key_Delete && !event->modifiers() && ReplaceLongSelection(QString())) {
      event->accept();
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
  if (hasSelectedText() && ReplaceLongSelection(erases ? QString() : QString(key))) {
    event->accept();
    return;
  }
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
  resize(CaptionWidth(), height());
}

// The form gives each label the width its caption has in the original face; the face that stands
// in for it, and its hinting at other scales, may draw the caption a few pixels wider.
bool AutoSizeLabel::event(QEvent* event) {
  if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange)
    resize(CaptionWidth(), height());
  return QLabel::event(event);
}

int AutoSizeLabel::CaptionWidth() const {
  const QString caption = text();
  const QFontMetricsF logical(font());
  qreal width = std::max(logical.horizontalAdvance(caption), logical.boundingRect(caption).right());
  // Glyphs are hinted at the size they are drawn in device pixels, not at the logical size.
  const qreal ratio = devicePixelRatioF();
  if (ratio != 1.0) {
    QFont drawn = font();
    drawn.setPixelSize(qRound(QFontInfo(font()).pixelSize() * ratio));
    const QFontMetricsF device(drawn);
    width = std::max({width, device.horizontalAdvance(caption) / ratio,
                      device.boundingRect(caption).right() / ratio});
  }
  const QMargins margins = contentsMargins();
  return int(std::ceil(width)) + margins.left() + margins.right() + 2 * margin();
}
