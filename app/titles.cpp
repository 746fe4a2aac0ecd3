// The program's title and the window caption, made from the file name and the build's addresses.
#include "app/titles.h"

QString DefaultTitle(const QString& file_name) {
  const QString stem = file_name.section(QLatin1Char('.'), 0, 0);
  if (stem.isEmpty()) return stem;
  return stem.left(1).toUpper() + stem.mid(1).toLower();
}

QString WindowCaption(const QString& title, const QString& address1, const QString& address2) {
  if (address1.isEmpty() && address2.isEmpty()) return title;
  return title + QStringLiteral("  ") + address1 + QStringLiteral("  , ") + address2 +
         QStringLiteral(" ");
}
