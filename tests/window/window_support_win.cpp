// Windows only: the user's decimal symbol in the regional settings, for the window tests.
#include <windows.h>

#include <QString>
#include <QtGlobal>

#include "tests/window/window_support.h"

namespace {

QString DecimalSymbol(LCTYPE type) {
  // Zeroed beforehand, so a failed lookup yields an empty string rather than stray characters.
  wchar_t text[8] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 8);
  return QString::fromWCharArray(text);
}

}  // namespace

QString UserDecimalSymbol() {
  return DecimalSymbol(LOCALE_SDECIMAL);
}

QString LocaleDecimalSymbol() {
  // The flag skips the user's own setting and reads the locale's default, so the two getters
  // differ only while an override is in force.
  return DecimalSymbol(LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE);
}

void ChangeUserDecimalSymbol(const QString& symbol) {
  if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL,
                      reinterpret_cast<const wchar_t*>(symbol.utf16())))
    qFatal("the decimal symbol could not be set (error %lu)", GetLastError());
  // Storing the symbol does not tell running programs, hence the broadcast. It waits for up to
  // five seconds per window and passes over hung ones.
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                      SMTO_ABORTIFHUNG, 5000, nullptr);
}

void RestoreLocaleDecimalSymbol() {
  // With nothing to restore, the setting is not written and no broadcast delays the start.
  if (UserDecimalSymbol() == LocaleDecimalSymbol()) return;
  qWarning("an earlier run left the decimal symbol changed; the locale's own is put back");
  ChangeUserDecimalSymbol(LocaleDecimalSymbol());
}
