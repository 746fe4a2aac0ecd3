// Fuzz target: the whole solve command without the window, from six coefficient texts to the
// result texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/text_shapes.h"
#include "solve/captions.h"
#include "solve/mathcad_text.h"
#include "solve/number_text.h"
#include "solve/solve_cases.h"
#include "solvers/faults.h"

namespace {

// What an earlier run left in the window, so that untouched texts can be told from written ones.
ResultSheet EarlierSheet() {
  ResultSheet sheet;
  sheet.title = "earlier title";
  for (int i = 0; i < 5; ++i) {
    sheet.labels[i] = "earlier label " + std::to_string(i);
    sheet.roots[i] = "earlier root " + std::to_string(i);
    sheet.checks[i] = "earlier check " + std::to_string(i);
  }
  return sheet;
}

// A root text: a number, or a number, " +i*  " and a non-zero imaginary part; 50 characters at
// most.
bool IsRootText(const std::string& s, const std::string& sep) {
  if (CharacterCount(s) > 50) return false;
  const std::size_t i = s.find(" +i*  ");
  if (i == std::string::npos) return IsNumberText(s, sep);
  const std::string_view im = std::string_view(s).substr(i + 6);
  return IsNumberText(std::string_view(s).substr(0, i), sep) && IsNumberText(im, sep) && im != "0";
}

std::string CheckPrefix(int i) {
  return "Для x" + std::to_string(i + 1) + ":      ";
}

// "Для xN:      " re "   +  i * " im, or with real_only "Для xN:      " value.
bool IsCheckRow(const std::string& s, int i, const std::string& sep, bool real_only) {
  const std::string prefix = CheckPrefix(i);
  if (s.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string_view rest = std::string_view(s).substr(prefix.size());
  if (real_only) return IsNumberText(rest, sep);
  const std::size_t k = rest.find("   +  i * ");
  return k != std::string_view::npos && IsNumberText(rest.substr(0, k), sep) &&
         IsNumberText(rest.substr(k + 10), sep);
}

void CheckMathcadText(const std::string& root) {
  std::string rewritten;
  ToMathcadText(root, rewritten);
  FUZZ_CHECK(IsValidUtf8(rewritten), rewritten);
  FUZZ_CHECK(rewritten.find_first_of(", ") == std::string::npos, rewritten);
}

// Every text of the sheet after a run, finished or not: what was written has its shape, and what
// was not is as the earlier run left it.
void CheckWrittenTexts(const ResultSheet& sheet, const ResultSheet& before,
                       const std::string& sep) {
  static const std::string_view kTitles[] = {kQuinticTitle, kQuarticTitle,   kBiquadraticTitle,
                                             kCubicTitle,   kQuadraticTitle, kLinearTitle};
  bool known_title = sheet.title == before.title;
  for (const std::string_view title : kTitles) known_title = known_title || sheet.title == title;
  FUZZ_CHECK(known_title, sheet.title);
  for (int i = 0; i < 5; ++i) {
    FUZZ_CHECK(
        IsValidUtf8(sheet.labels[i]) && IsValidUtf8(sheet.roots[i]) && IsValidUtf8(sheet.checks[i]),
        sheet.roots[i]);
    if (sheet.labels[i] != before.labels[i])
      FUZZ_CHECK(sheet.labels[i].empty() || sheet.labels[i] == kRootLabels[i] ||
                     (i == 0 && sheet.labels[i] == " x = "),
                 sheet.labels[i]);
    if (sheet.roots[i] != before.roots[i]) {
      const bool degenerate =
          i == 0 && (sheet.roots[i] == "Любое число является решением уравнения" ||
                     sheet.roots[i] == "Данное уравнение не имеет решений");
      FUZZ_CHECK(degenerate || IsRootText(sheet.roots[i], sep), sheet.roots[i]);
      if (!degenerate) CheckMathcadText(sheet.roots[i]);
    }
    if (sheet.checks[i] != before.checks[i])
      FUZZ_CHECK(IsCheckRow(sheet.checks[i], i, sep, false) ||
                     (i == 4 && IsCheckRow(sheet.checks[i], i, sep, true)),
                 sheet.checks[i]);
  }
}

// After a finished run: the texts of the case that the leading zero coefficients choose, and no
// others.
void CheckFinishedRun(const CoefficientTexts& texts, const std::string& sep,
                      const ResultSheet& sheet, const ResultSheet& before) {
  double c[6];
  for (int i = 0; i < 6; ++i) c[i] = ParseNumber(texts[i], sep);
  int degree = 5;
  while (degree > 0 && c[5 - degree] == 0) --degree;

  if (degree == 0) {
    FUZZ_CHECK(sheet.roots[0] == (c[5] == 0 ? "Любое число является решением уравнения"
                                            : "Данное уравнение не имеет решений"),
               sheet.roots[0]);
    FUZZ_CHECK(sheet.title == before.title, sheet.title);
  } else if (degree == 1) {
    FUZZ_CHECK(IsNumberText(sheet.roots[0], sep), sheet.roots[0]);
    FUZZ_CHECK(sheet.title == kLinearTitle && sheet.labels[0] == " x = ", sheet.title);
  } else {
    const char* const titles[] = {nullptr,     nullptr, kQuadraticTitle,
                                  kCubicTitle, nullptr, kQuinticTitle};
    if (degree == 4)
      FUZZ_CHECK(sheet.title == kQuarticTitle || sheet.title == kBiquadraticTitle, sheet.title);
    else
      FUZZ_CHECK(sheet.title == titles[degree], sheet.title);
  }
  // Degree 1 and 0 show no check rows; degree n >= 2 shows n roots, labels and rows.
  const int shown = degree >= 2 ? degree : 0;
  for (int i = 0; i < 5; ++i) {
    if (degree >= 2) {
      FUZZ_CHECK((sheet.labels[i] == (i < shown ? kRootLabels[i] : "")), sheet.labels[i]);
      FUZZ_CHECK((sheet.roots[i] == before.roots[i]) == (i >= shown), sheet.roots[i]);
    } else {
      FUZZ_CHECK(sheet.labels[i] == (degree == 1 && i == 0 ? " x = " : ""), sheet.labels[i]);
      if (i > 0) FUZZ_CHECK(sheet.roots[i] == before.roots[i], sheet.roots[i]);
    }
    FUZZ_CHECK((sheet.checks[i] == before.checks[i]) == (i >= shown), sheet.checks[i]);
  }
  // x1 of a cubic and x5 of a quintic are real roots.
  if (degree == 3) FUZZ_CHECK(IsNumberText(sheet.roots[0], sep), sheet.roots[0]);
  if (degree == 5) {
    FUZZ_CHECK(IsNumberText(sheet.roots[4], sep), sheet.roots[4]);
    FUZZ_CHECK(IsCheckRow(sheet.checks[4], 4, sep, true), sheet.checks[4]);
  }
}

void CheckOne(const CoefficientTexts& texts, const std::string& sep) {
  const ResultSheet before = EarlierSheet();
  ResultSheet sheet = before;
  std::string fault_message;
  bool failed = false;
  try {
    SolveCoefficients(texts, sep, sheet);
  } catch (const ConversionFault& fault) {
    failed = true;
    fault_message = fault.Message();
    // Refused before anything is solved, quoting the first text that the reader refuses.
    FUZZ_CHECK(sheet == before, fault_message);
    bool quoted = false;
    for (const std::string& text : texts) {
      try {
        ParseNumber(text, sep);
      } catch (const ConversionFault&) {
        quoted = fault_message == "'" + text + "' is not a valid floating point value";
        break;
      } catch (const OverflowFault&) {
        break;
      }
    }
    FUZZ_CHECK(quoted, fault_message);
  } catch (const NumericFault& fault) {
    failed = true;
    fault_message = fault.Message();
    FUZZ_CHECK(fault_message == "Floating point overflow" ||
                   fault_message == "Invalid floating point operation" ||
                   fault_message == "Floating point division by zero",
               fault_message);
  } catch (...) {
    FuzzFail("something other than a numeric fault left the solve command");
  }
  CheckWrittenTexts(sheet, before, sep);
  if (!failed) CheckFinishedRun(texts, sep, sheet, before);

  // A second run on the same texts ends the same way and writes the same texts.
  ResultSheet again = before;
  std::string again_message;
  try {
    SolveCoefficients(texts, sep, again);
  } catch (const NumericFault& fault) {
    again_message = fault.Message();
  }
  FUZZ_CHECK(again_message == fault_message && again == sheet, again_message);
}

}  // namespace

// The input is the six texts A..F one a line; F takes whatever follows the fifth line break.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CoefficientTexts texts;
  std::size_t begin = 0;
  for (int i = 0; i < 6 && begin <= input.size(); ++i) {
    const std::size_t end = i < 5 ? input.find('\n', begin) : std::string_view::npos;
    texts[i] = std::string(input.substr(begin, end == std::string_view::npos ? end : end - begin));
    begin = end == std::string_view::npos ? input.size() + 1 : end + 1;
  }
  for (const char* const separator : {",", ".", "\u066B"}) CheckOne(texts, separator);
  return 0;
}
