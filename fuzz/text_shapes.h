// Shape checks shared by the fuzz targets: UTF-8 validity and the form of a shown number text.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Stops the run with a message; libFuzzer then saves the input that got here.
[[noreturn]] inline void FuzzFail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "fuzz property broken: %s [%.*s]\n", what, int(detail.size()),
               detail.data());
  std::abort();
}

#define FUZZ_CHECK(condition, detail)               \
  do {                                              \
    if (!(condition)) FuzzFail(#condition, detail); \
  } while (0)

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
inline bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra;
    char32_t code;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      code = (code << 6) | (t & 0x3F);
    }
    const char32_t least[4] = {0, 0x80, 0x800, 0x10000};
    if (code < least[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Characters, not bytes, of a valid UTF-8 text.
inline std::size_t CharacterCount(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The form a shown number must have: "0", or an optional "-" and then either fixed notation for
// decimal exponents -4..14 or d[.ddd]E[-]x outside them; at most 15 significant digits, no
// leading or trailing zero digit, no "+", at most 22 characters.
inline bool IsNumberText(std::string_view s, std::string_view sep) {
  if (s == "0") return true;
  if (CharacterCount(s) > 22) return false;
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  auto digits = [&](std::string& out) {
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') out += s[i++];
  };
  std::string whole, fraction, exponent;
  digits(whole);
  bool has_fraction = false;
  if (s.substr(i, sep.size()) == sep) {
    has_fraction = true;
    i += sep.size();
    digits(fraction);
    if (fraction.empty() || fraction.back() == '0') return false;
  }
  bool has_exponent = false, negative_exponent = false;
  if (i < s.size() && s[i] == 'E') {
    has_exponent = true;
    ++i;
    if (i < s.size() && s[i] == '-') {
      negative_exponent = true;
      ++i;
    }
    digits(exponent);
    if (exponent.empty() || exponent[0] == '0') return false;
  }
  if (i != s.size() || whole.empty()) return false;

  if (has_exponent) {
    if (whole.size() != 1 || whole == "0") return false;
    const int e = std::atoi(exponent.c_str()) * (negative_exponent ? -1 : 1);
    if (e >= -4 && e <= 14) return false;
    return 1 + fraction.size() <= 15;
  }
  if (whole == "0") {
    // 0.000d... : at most four zeros after the separator before the first significant digit.
    if (!has_fraction) return false;
    const std::size_t first = fraction.find_first_not_of('0');
    if (first == std::string::npos || first > 3) return false;
    return fraction.size() - first <= 15;
  }
  if (whole[0] == '0' || whole.size() > 15) return false;
  return whole.size() + fraction.size() <= 15;
}
