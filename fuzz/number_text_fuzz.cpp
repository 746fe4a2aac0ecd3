// Fuzz target: reading a coefficient from arbitrary bytes, and showing what was read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/text_shapes.h"
#include "solve/number_text.h"
#include "solvers/faults.h"

namespace {

// The accepted form, matched on its own here so that the reader is checked against it.
struct Reading {
  bool accepted = false;
  bool negative = false;
  std::string significant;  // mantissa digits without leading or trailing zeros
  long long e10 = 0;        // decimal exponent of the first significant digit
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

Reading Read(const std::string& t, const std::string& sep) {
  Reading r;
  std::size_t i = t.find_first_not_of(' ');
  if (i == std::string::npos) return r;
  if (t[i] == '+' || t[i] == '-') r.negative = t[i++] == '-';
  const std::size_t whole_begin = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  const std::string whole = t.substr(whole_begin, i - whole_begin);
  std::string fraction;
  const bool has_separator = t.compare(i, sep.size(), sep) == 0;
  if (has_separator) {
    i += sep.size();
    const std::size_t b = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    fraction = t.substr(b, i - b);
  }
  if (whole.empty() && !has_separator) return r;
  long long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool negative_exponent = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative_exponent = t[i++] == '-';
    const std::size_t b = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    // Refused when some digit follows a prefix that already reads 500 or more.
    const std::string digits = t.substr(b, i - b);
    long long prefix = 0;
    for (std::size_t k = 0; k + 1 < digits.size(); ++k) {
      prefix = prefix * 10 + (digits[k] - '0');
      if (prefix >= 500) return r;
    }
    exponent = digits.empty() ? 0 : prefix * 10 + (digits.back() - '0');
    if (negative_exponent) exponent = -exponent;
  }
  if (t.find_first_not_of(' ', i) != std::string::npos) return r;
  r.accepted = true;

  const std::string all = whole + fraction;
  const std::size_t first = all.find_first_not_of('0');
  if (first != std::string::npos) {
    const std::size_t last = all.find_last_not_of('0');
    r.significant = all.substr(first, last - first + 1);
    r.e10 = static_cast<long long>(whole.size()) - 1 - static_cast<long long>(first) + exponent;
  }
  return r;
}

// The shown text of a value with at most 15 significant digits, built from the digits alone.
std::string ExpectedText(const Reading& r, const std::string& sep) {
  const std::string& d = r.significant;
  const long long e = r.e10;
  std::string s = r.negative ? "-" : "";
  if (e >= -4 && e <= 14) {
    if (e < 0) return s + "0" + sep + std::string(std::size_t(-e - 1), '0') + d;
    if (d.size() <= std::size_t(e + 1))
      return s + d + std::string(std::size_t(e + 1) - d.size(), '0');
    return s + d.substr(0, std::size_t(e + 1)) + sep + d.substr(std::size_t(e + 1));
  }
  s += d[0];
  if (d.size() > 1) s += sep + d.substr(1);
  return s + "E" + (e < 0 ? "-" : "") + std::to_string(e < 0 ? -e : e);
}

void CheckOne(const std::string& text, const std::string& sep) {
  const Reading expected = Read(text, sep);
  double value;
  try {
    value = ParseNumber(text, sep);
  } catch (const ConversionFault& fault) {
    FUZZ_CHECK(!expected.accepted, text);
    FUZZ_CHECK(fault.Message() == "'" + text + "' is not a valid floating point value", text);
    return;
  } catch (const OverflowFault&) {
    FUZZ_CHECK(expected.accepted, text);
    // Below 10^308 every value fits in a double.
    FUZZ_CHECK(!expected.significant.empty() && expected.e10 >= 308, text);
    return;
  } catch (...) {
    FuzzFail("the reader threw something other than its two faults", text);
  }
  FUZZ_CHECK(expected.accepted, text);
  FUZZ_CHECK(std::isfinite(value), text);
  FUZZ_CHECK(std::signbit(value) == expected.negative, text);
  if (expected.significant.empty()) {
    FUZZ_CHECK(value == 0, text);
  } else {
    // The smallest subnormal is 4.9E-324: from 1E-323 up nothing reads as zero, below 1E-324
    // everything does.
    FUZZ_CHECK(value != 0 || expected.e10 <= -324, text);
    FUZZ_CHECK(value == 0 || expected.e10 >= -324, text);
    FUZZ_CHECK(expected.e10 <= 308, text);
  }

  const std::string shown = FormatNumber(value, sep);
  FUZZ_CHECK(IsValidUtf8(shown), shown);
  FUZZ_CHECK(IsNumberText(shown, sep), shown);
  // Up to 15 digits survive the double exactly wherever doubles are normal.
  if (!expected.significant.empty() && expected.significant.size() <= 15 && expected.e10 >= -307 &&
      expected.e10 <= 307)
    FUZZ_CHECK(shown == ExpectedText(expected, sep), text + " -> " + shown);

  // The shown text reads back; only a value rounded up past the largest double can overflow then,
  // and what it reads back to shows the same text.
  try {
    const double again = ParseNumber(shown, sep);
    FUZZ_CHECK(FormatNumber(again, sep) == shown, shown);
  } catch (const OverflowFault&) {
    FUZZ_CHECK(std::fabs(value) > 1.7976931348623e308, shown);
  } catch (const ConversionFault&) {
    FuzzFail("a shown number is refused", shown);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The two separators of real locales and one outside ASCII (the Arabic decimal separator).
  for (const char* const separator : {",", ".", "\u066B"}) CheckOne(text, separator);
  return 0;
}
