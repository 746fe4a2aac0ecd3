// The window's control kinds: edit fields with a key filter, wrapping push buttons, auto-sized
// labels.
#pragma once

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// A single-line edit field that hands every typed character to KeyPress before it handles the key.
// The handler may replace the character, or set it to the null character to drop the key.
// Keys that type no character (Delete, arrows, Home, End, function keys) never reach it; Tab and
// Shift+Tab move the focus before any of this runs.
class EditField : public QLineEdit {
  Q_OBJECT
 public:
  explicit EditField(QWidget* parent = nullptr);

  // Writes text unless the field holds it already: a write of the same text is no change, so it
  // fires nothing and keeps the caret, the selection and the undo history.
  void WriteText(const QString& text);

  // Pastes the clipboard's text (mode Clipboard or Selection) over the selection, as Paste does.
  void PasteFrom(QClipboard::Mode mode);

 signals:
  void KeyPress(QChar& key);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Replaces the selection, or inserts at the caret, in one write that keeps no undo steps, when
  // the edit is a long one; false, and nothing done, for the edits the field's own undo keeps.
  bool ReplaceLongSelection(const QString& with);
  void Cut();
};

// A push button that Enter clicks as Space does, once the focus is on it.
class PushButton : public QPushButton {
  Q_OBJECT
 public:
  explicit PushButton(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A push button whose caption is drawn word-wrapped inside the button.
class WrapButton : public PushButton {
  Q_OBJECT
 public:
  explicit WrapButton(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A label that keeps its top-left corner and takes the width of its caption whenever the program
// sets the caption, as the window's captions are laid out at their natural width.
class AutoSizeLabel : public QLabel {
  Q_OBJECT
 public:
  explicit AutoSizeLabel(QWidget* parent = nullptr);

  // A caption equal to the current one changes nothing.
  void SetCaption(const QString& caption);

 protected:
  bool event(QEvent* event) override;

 private:
  // The width the caption takes as it is drawn on this screen, its last stroke included.
  int CaptionWidth() const;
};
