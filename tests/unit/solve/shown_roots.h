// The roots the window shows, read back from the texts of a whole window-free solve, and how far a
// root read back from its 15 digits may be off.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "reference_roots.h"
#include "solve/number_text.h"
#include "solve/solve_cases.h"

// A root right to the fifteenth digit (2^-49 of its size) may be off once shown by half a unit in
// the fifteenth digit more, relative to the root.
inline constexpr double kShownDigits = 0x1p-49 + 5e-15;

// The texts A..F typed for c, leading first, degree 5 or less: each coefficient to 17 digits,
// which read back exactly, and "0" above the degree.
inline CoefficientTexts TypedTexts(const std::vector<double>& c) {
  const int degree = static_cast<int>(c.size()) - 1;
  CoefficientTexts texts;
  for (int i = 0; i < 6; ++i) {
    const int power = 5 - i;
    char text[32] = "0";
    if (power <= degree) std::snprintf(text, sizeof text, "%.17g", c[degree - power]);
    texts[i] = text;
  }
  return texts;
}

// A root text read back: "re" or "re +i*  im", with "." as separator.
inline reference::Shown ReadRoot(const std::string& text) {
  const std::string::size_type i = text.find(" +i*  ");
  if (i == std::string::npos) return {ParseNumber(text, "."), 0};
  return {ParseNumber(text.substr(0, i), "."), ParseNumber(text.substr(i + 6), ".")};
}
