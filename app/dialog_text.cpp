// The text of the two dialogs: the error dialog's full stop, the message as the dialog's view shows
// it, and as a screen reader reads it.
#include "app/dialog_text.h"

#include <algorithm>

QString ErrorDialogText(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

void ShownMessage::Add(QChar c) {
  added_.push_back(text_.size());
  text_.append(c);
}

void ShownMessage::CloseIsolate(int& depth) {
  for (; depth > 0; --depth) Add(QChar(kIsolateEnd));
  Add(QChar(kIsolateEnd));
}

ShownMessage::ShownMessage(const QString& message, qreal width,
                           const std::function<qreal(QChar)>& advance) {
  text_.reserve(message.size() + message.size() / 16 + 2);
  const qsizetype open = message.indexOf(QLatin1Char('\''));
  const qsizetype close = message.lastIndexOf(QLatin1Char('\''));
  const bool quoted = open >= 0 && close > open;
  bool isolated = false;
  int depth = 0;  // isolates the pasted text opened and has not closed
  bool breaking = false;
  qreal line = 0;
  for (qsizetype i = 0; i < message.size(); ++i) {
    const QChar c = message.at(i);
    if (quoted && i == open + 1 && i != close) {
      Add(QChar(kIsolateStart));
      isolated = true;
    }
    if (isolated && i == close) {
      CloseIsolate(depth);
      isolated = false;
    }
    if (i == 0 || message.at(i - 1) == QLatin1Char('\n')) {
      const qsizetype end = message.indexOf(QLatin1Char('\n'), i);
      breaking = (end < 0 ? message.size() : end) - i > kLongestWrappedParagraph;
      line = 0;
    }
    if (breaking && c != QLatin1Char('\n') && !c.isLowSurrogate() &&
        c.category() != QChar::Mark_NonSpacing) {
      const qreal a = advance(c);
      if (line > 0 && line + a > width) {
        if (isolated) CloseIsolate(depth);
        Add(QLatin1Char('\n'));
        if (isolated) Add(QChar(kIsolateStart));
        line = 0;
      }
      line += a;
    }
    // A paragraph ends every isolate: the next one is opened again.
    if (isolated && c == QLatin1Char('\n')) {
      CloseIsolate(depth);
      text_.append(c);
      Add(QChar(kIsolateStart));
      continue;
    }
    // The pasted text's own isolates are balanced inside ours: a pop without its opening would
    // close ours, so it gets one.
    if (isolated && (c == QChar(0x2066) || c == QChar(0x2067) || c == QChar(kIsolateStart))) {
      ++depth;
    } else if (isolated && c == QChar(kIsolateEnd)) {
      if (depth == 0)
        Add(QChar(kIsolateStart));
      else
        --depth;
    }
    text_.append(c);
  }
}

QString ShownMessage::Original(qsizetype from, qsizetype to) const {
  QString part;
  part.reserve(to - from);
  auto added = std::lower_bound(added_.begin(), added_.end(), from);
  for (qsizetype i = from; i < to; ++i) {
    if (added != added_.end() && *added == i) {
      ++added;
      continue;
    }
    part.append(text_.at(i));
  }
  return part;
}

QString SpokenMessage(const QString& message) {
  if (message.size() <= kLongestSpokenMessage) return message;
  qsizetype head = kLongestSpokenMessage / 2;
  qsizetype tail = message.size() - kLongestSpokenMessage / 2;
  // No surrogate pair is cut in two.
  if (message.at(head).isLowSurrogate()) --head;
  if (message.at(tail).isLowSurrogate()) ++tail;
  qsizetype left_out = 0;
  for (qsizetype i = head; i < tail; ++i)
    if (!message.at(i).isLowSurrogate()) ++left_out;
  return message.left(head) + QStringLiteral(" … (пропущено знаков: %1) … ").arg(left_out) +
         message.mid(tail);
}
