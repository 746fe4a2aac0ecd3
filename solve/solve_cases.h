// The solve command without the window: the six coefficient texts in, the result texts out.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The texts the solve command writes, one per result control of the window, UTF-8.
struct ResultSheet {
  std::string title;                  // Label1
  std::array<std::string, 5> labels;  // Label8..Label12, root labels x1..x5
  std::array<std::string, 5> roots;   // Edit7..Edit11, root fields x1..x5
  std::array<std::string, 5> checks;  // Edit12..Edit16, check rows x1..x5

  bool operator==(const ResultSheet&) const = default;
};

// The coefficient texts A..F in this order.
using CoefficientTexts = std::array<std::string, 6>;

// The first of A..E (0..4) whose text is empty or exactly "-", or -1 when all five hold something.
int FindMissingCoefficient(const CoefficientTexts& texts);

// Reads A..F, chooses the case by the leading zero coefficients and writes its texts into sheet, in
// the order the window shows them. A refused text throws ConversionFault and a floating-point fault
// its NumericFault; what was written to sheet before the fault stays, the rest is left as it was.
void SolveCoefficients(const CoefficientTexts& texts, std::string_view separator,
                       ResultSheet& sheet);

// Solves a*x^4 + b*x^3 + c*x^2 + d*x + e = 0 and writes x1..x4, their labels and check rows;
// biquadratic tells whether the biquadratic method produced the roots.
void SolveQuarticAndShow(double a, double b, double c, double d, double e,
                         std::string_view separator, ResultSheet& sheet, bool& biquadratic);
