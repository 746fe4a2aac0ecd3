// The text of the two dialogs: the error dialog's full stop, the message as the dialog's view shows
// it, and as a screen reader reads it. Rules alone, with no window.
#pragma once

#include <QString>
#include <functional>
#include <vector>

// The error dialog's text: a full stop is added when the message ends in a character after ".".
QString ErrorDialogText(const QString& message);

// U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE.
constexpr char16_t kIsolateStart = 0x2068;
constexpr char16_t kIsolateEnd = 0x2069;

// Qt wraps a paragraph line by line at a cost that grows with the square of its length; a longer
// one is broken into lines here, in one pass, before Qt sees it.
constexpr qsizetype kLongestWrappedParagraph = 1000;

// The message as the dialog shows it. A quoted part, from the first to the last apostrophe, is
// isolated from the text around it line by line, so no pasted character can reorder the message;
// a paragraph longer than kLongestWrappedParagraph is broken into lines of at most width pixels.
// What is added for display is known by position, so a copy gives back the message's own
// characters.
class ShownMessage {
 public:
  // advance(c) is the width in pixels the view draws c with; for a high surrogate, the width of
  // the character it begins.
  ShownMessage(const QString& message, qreal width, const std::function<qreal(QChar)>& advance);

  const QString& Text() const { return text_; }

  // The shown characters [from, to) as the message has them.
  QString Original(qsizetype from, qsizetype to) const;

 private:
  void Add(QChar c);
  // Closes the isolates the pasted text left open on this line, then the dialog's own.
  void CloseIsolate(int& depth);

  QString text_;
  std::vector<qsizetype> added_;  // the positions in text_ of what was added, ascending
};

// A screen reader reads a message up to this long whole; of a longer one, its beginning and its
// end.
constexpr qsizetype kLongestSpokenMessage = 1000;

// The message as a screen reader reads it: whole, or, when longer than kLongestSpokenMessage, its
// first and last halves of that around a mark that says how many characters it leaves out.
QString SpokenMessage(const QString& message);
