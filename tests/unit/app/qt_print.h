// How GoogleTest prints Qt's strings and characters: as UTF-8, with the invisible ones named.
#pragma once

#include <QChar>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"';
  for (const QChar c : text) {
    if (c.isPrint() && c != QLatin1Char('\\') && c != QLatin1Char('"'))
      *out << QString(c).toStdString();
    else
      *out << "\\u" << std::hex << int(c.unicode()) << std::dec;
  }
  *out << '"';
}

inline void PrintTo(QChar c, std::ostream* out) {
  if (c.isNull())
    *out << "(dropped)";
  else
    PrintTo(QString(c), out);
}
