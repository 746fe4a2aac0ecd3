// Number text both ways: the shown form of a double, and the reading of a typed coefficient.
#include "solve/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include <locale.h>
#include <stdlib.h>

#include "solvers/extended.h"
#include "solvers/faults.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

#if defined(_WIN32)
// MinGW's strtold reads the decimal point of the process locale, and Windows has no strtold_l: the
// point is written as that locale has it at the moment of reading.
Extended ReadExtended(std::string ascii) {
  const std::string point = localeconv()->decimal_point;
  if (point != ".") ascii.replace(ascii.find('.'), 1, point);
  return strtold(ascii.c_str(), nullptr);
}
#else
// The program sets the user's locale at start, which may make the C library's decimal point ",".
// A failure throws out of the initializer, so the next reading tries again.
locale_t CLocale() {
  static const locale_t c_locale = [] {
    const locale_t made = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (made == locale_t{}) {
      throw std::system_error(errno, std::generic_category(),
                              "The C locale for reading numbers could not be made");
    }
    return made;
  }();
  return c_locale;
}

Extended ReadExtended(const std::string& ascii) {
  return strtold_l(ascii.c_str(), nullptr, CLocale());
}
#endif

}  // namespace

std::string FormatNumber(double value, std::string_view separator) {
  if (value == 0) return "0";
  // Never shown, since every store to double checks for them; words keep such a value legible.
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  // 18 significant digits, correctly rounded from the exact binary value: d.ddddddddddddddddde±x,
  // at most 24 characters, so the buffer always suffices. to_chars writes no terminating NUL.
  char buffer[32];
  const char* const end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                        std::chars_format::scientific, 17)
                              .ptr;
  std::string digits(1, buffer[0]);
  digits.append(buffer + 2, 17);
  int e = 0;
  std::from_chars(buffer + 21, end, e);  // after "e" and its sign
  if (buffer[20] == '-') e = -e;

  // Rounding the 18 digits, not the exact value, to 15: digits 16 to 18 of "500" round up even
  // where the exact value had "4995...".
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int i = 14;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits[0] = '1';
      ++e;
    } else {
      ++digits[i];
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);

  const std::string sep(separator);
  const int n = static_cast<int>(digits.size());
  std::string text = value < 0 ? "-" : "";
  if (e >= -4 && e <= 14) {
    if (e < 0) {
      text += "0" + sep + std::string(-e - 1, '0') + digits;
    } else if (n <= e + 1) {
      text += digits + std::string(e + 1 - n, '0');
    } else {
      text += digits.substr(0, e + 1) + sep + digits.substr(e + 1);
    }
  } else {
    text += digits[0];
    if (n > 1) text += sep + digits.substr(1);
    text += "E";
    if (e < 0) text += "-";
    text += std::to_string(std::abs(e));
  }
  return text;
}

double ParseNumber(const std::string& text, std::string_view separator) {
  const std::size_t n = text.size();
  std::size_t i = 0;

  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string whole;
  while (i < n && IsDigit(text[i])) whole += text[i++];
  bool has_separator = false;
  std::string fraction;
  if (text.compare(i, separator.size(), separator) == 0) {
    has_separator = true;
    i += separator.size();
    while (i < n && IsDigit(text[i])) fraction += text[i++];
  }
  if (whole.empty() && !has_separator) throw ConversionFault(text);

  // A digit after the exponent has reached 500 refuses the text: the exponent stays below 5000.
  int exponent = 0;
  bool negative_exponent = false;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative_exponent = text[i++] == '-';
    while (i < n && IsDigit(text[i])) {
      if (exponent >= 500) throw ConversionFault(text);
      exponent = exponent * 10 + (text[i++] - '0');
    }
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) throw ConversionFault(text);

  const std::string ascii = std::string(negative ? "-" : "") + (whole.empty() ? "0" : whole) + "." +
                            (fraction.empty() ? "0" : fraction) + "e" +
                            (negative_exponent ? "-" : "") + std::to_string(exponent);
  // Rounded twice on purpose, to extended and then to double; beyond the extended range strtold
  // gives an infinity, which the store reports as an overflow like any other.
  const Extended value = ReadExtended(ascii);
  return StoreDouble(value);
}
