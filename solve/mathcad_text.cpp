// Rewriting of a root text for pasting into Mathcad.
#include "solve/mathcad_text.h"

#include <string>
#include <utility>

// Only the comma is replaced, whatever the separator: Mathcad reads a point. "," and " " are
// single bytes that never occur inside a multi-byte UTF-8 character, so bytes can be scanned.
void ToMathcadText(std::string s, std::string& result) {
  std::string rewritten;
  rewritten.reserve(s.size());
  for (const char c : s) {
    if (c == ' ') continue;
    rewritten += c == ',' ? '.' : c;
  }
  result = std::move(rewritten);
}
