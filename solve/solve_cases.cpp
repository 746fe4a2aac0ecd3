// The solve command without the window: the six coefficient texts in, the result texts out.
#include "solve/solve_cases.h"

#include <functional>
#include <initializer_list>

#include "solve/captions.h"
#include "solve/check_values.h"
#include "solve/number_text.h"
#include "solve/root_text.h"
#include "solvers/extended.h"
#include "solvers/solvers.h"

namespace {

struct Root {
  double re;
  double im;
};

// The value of the checked polynomial at x + i*y.
using CheckValue = std::function<void(double x, double y, double& re, double& im)>;

// Root labels x1.. for the first count roots; the rest of the five become empty.
void WriteRootLabels(int count, ResultSheet& sheet) {
  for (int i = 0; i < 5; ++i) sheet.labels[i] = i < count ? kRootLabels[i] : "";
}

// Every check value is computed before the first row is written, so an overflow in any of them
// leaves all rows of the case unwritten.
void WriteCheckRows(const Root* roots, int count, const CheckValue& check,
                    std::string_view separator, ResultSheet& sheet) {
  Root values[5];
  for (int i = 0; i < count; ++i) check(roots[i].re, roots[i].im, values[i].re, values[i].im);
  for (int i = 0; i < count; ++i)
    sheet.checks[i] = FormatCheckRow(i + 1, values[i].re, values[i].im, separator);
}

// The roots as accurately as the typed polynomial allows, coefficients leading first: each slot
// keeps the closed form's bits where they are right to the conditioning.
template <int Count>
void RefineShownRoots(std::initializer_list<double> coefficients, Root (&x)[Count],
                      SlotLayout layout = {}) {
  double re[Count];
  double im[Count];
  for (int i = 0; i < Count; ++i) {
    re[i] = x[i].re;
    im[i] = x[i].im;
  }
  RefineRoots(coefficients.begin(), static_cast<int>(coefficients.size()) - 1, re, im, layout);
  for (int i = 0; i < Count; ++i) x[i] = {re[i], im[i]};
}

// The display step: x1..x4 with check rows from check, which is the quartic itself in the
// degree-four case and the user's quintic in the degree-five case.
void ShowQuarticRoots(const Root* x, const CheckValue& check, std::string_view separator,
                      ResultSheet& sheet) {
  for (int i = 0; i < 4; ++i) sheet.roots[i] = FormatRoot(x[i].re, x[i].im, separator);
  for (int i = 0; i < 4; ++i) sheet.labels[i] = kRootLabels[i];
  WriteCheckRows(x, 4, check, separator, sheet);
}

void SolveDegenerate(double F, ResultSheet& sheet) {
  sheet.roots[0] =
      F == 0 ? "Любое число является решением уравнения" : "Данное уравнение не имеет решений";
  WriteRootLabels(0, sheet);
}

void SolveLinear(double E, double F, std::string_view separator, ResultSheet& sheet) {
  const double x = StoreDouble(-Extended(F) / Extended(E));
  sheet.roots[0] = FormatNumber(x, separator);
  sheet.title = kLinearTitle;
  WriteRootLabels(0, sheet);
  sheet.labels[0] = " x = ";
}

void SolveQuadraticCase(double D, double E, double F, std::string_view separator,
                        ResultSheet& sheet) {
  Root x[2];
  SolveQuadratic(D, E, F, x[0].re, x[0].im, x[1].re, x[1].im);
  // x1 = (-b + sqrt(delta))/(2a): with a < 0 the smaller root and the negative imaginary part.
  RefineShownRoots({D, E, F}, x, {0, D < 0, D < 0});
  sheet.roots[0] = FormatRoot(x[0].re, x[0].im, separator);
  sheet.roots[1] = FormatRoot(x[1].re, x[1].im, separator);
  sheet.title = kQuadraticTitle;
  WriteRootLabels(2, sheet);
  WriteCheckRows(
      x, 2,
      [&](double re, double im, double& cre, double& cim) {
        EvaluateQuadraticAt(re, im, D, E, F, cre, cim);
      },
      separator, sheet);
}

void SolveCubicCase(double C, double D, double E, double F, std::string_view separator,
                    ResultSheet& sheet) {
  double disc;
  Root x[3];
  SolveCubic(C, D, E, F, disc, x[0].re, x[0].im, x[1].re, x[1].im, x[2].re, x[2].im);
  // x1 is real; three real roots come as the largest, the smallest and the middle one.
  RefineShownRoots({C, D, E, F}, x, {1, true, false});
  // x1 is real in every branch, so its imaginary part is never shown.
  sheet.roots[0] = FormatNumber(x[0].re, separator);
  sheet.roots[1] = FormatRoot(x[1].re, x[1].im, separator);
  sheet.roots[2] = FormatRoot(x[2].re, x[2].im, separator);
  sheet.title = kCubicTitle;
  WriteRootLabels(3, sheet);
  WriteCheckRows(
      x, 3,
      [&](double re, double im, double& cre, double& cim) {
        EvaluateCubicAt(re, im, C, D, E, F, cre, cim);
      },
      separator, sheet);
}

void SolveQuarticCase(double B, double C, double D, double E, double F, std::string_view separator,
                      ResultSheet& sheet) {
  bool biquadratic;
  SolveQuarticAndShow(B, C, D, E, F, separator, sheet, biquadratic);
  sheet.title = biquadratic ? kBiquadraticTitle : kQuarticTitle;
  // No "x5 = " may stand beside the empty fifth root field.
  sheet.labels[4].clear();
}

void SolveQuinticCase(double A, double B, double C, double D, double E, double F,
                      std::string_view separator, ResultSheet& sheet) {
  double q4, q3, q2, q1, q0;
  // x1..x4 from the deflated quartic, x5 the real root.
  Root x[5];
  x[4].im = 0.0;
  FindQuinticRoot(A, B, C, D, E, F, x[4].re, q4, q3, q2, q1, q0);
  bool biquadratic;
  FindQuarticRoots(q4, q3, q2, q1, q0, x[0].re, x[0].im, x[1].re, x[1].im, x[2].re, x[2].im,
                   x[3].re, x[3].im, biquadratic);
  // Every root is refined against the quintic that was typed, and x1..x4 are checked against it
  // too: a root of the quotient need not solve the equation that was typed.
  RefineShownRoots({A, B, C, D, E, F}, x);
  ShowQuarticRoots(
      x,
      [&](double re, double im, double& cre, double& cim) {
        EvaluateQuinticAt(re, im, A, B, C, D, E, F, cre, cim);
      },
      separator, sheet);
  const double r = x[4].re;
  sheet.title = kQuinticTitle;
  WriteRootLabels(5, sheet);
  sheet.roots[4] = FormatNumber(r, separator);
  double value;
  EvaluateQuinticAtReal(r, A, B, C, D, E, F, value);
  sheet.checks[4] = FormatRealCheckRow(5, value, separator);
}

}  // namespace

int FindMissingCoefficient(const CoefficientTexts& texts) {
  for (int i = 0; i < 5; ++i)
    if (texts[i].empty() || texts[i] == "-") return i;
  return -1;
}

void SolveQuarticAndShow(double a, double b, double c, double d, double e,
                         std::string_view separator, ResultSheet& sheet, bool& biquadratic) {
  Root x[4];
  FindQuarticRoots(a, b, c, d, e, x[0].re, x[0].im, x[1].re, x[1].im, x[2].re, x[2].im, x[3].re,
                   x[3].im, biquadratic);
  RefineShownRoots({a, b, c, d, e}, x);
  ShowQuarticRoots(
      x,
      [&](double re, double im, double& cre, double& cim) {
        EvaluateQuarticAt(re, im, a, b, c, d, e, cre, cim);
      },
      separator, sheet);
}

void SolveCoefficients(const CoefficientTexts& texts, std::string_view separator,
                       ResultSheet& sheet) {
  const double A = ParseNumber(texts[0], separator);
  const double B = ParseNumber(texts[1], separator);
  const double C = ParseNumber(texts[2], separator);
  const double D = ParseNumber(texts[3], separator);
  const double E = ParseNumber(texts[4], separator);
  const double F = ParseNumber(texts[5], separator);

  if (A == 0 && B == 0 && C == 0 && D == 0 && E == 0)
    SolveDegenerate(F, sheet);
  else if (A == 0 && B == 0 && C == 0 && D == 0)
    SolveLinear(E, F, separator, sheet);
  else if (A == 0 && B == 0 && C == 0)
    SolveQuadraticCase(D, E, F, separator, sheet);
  else if (A == 0 && B == 0)
    SolveCubicCase(C, D, E, F, separator, sheet);
  else if (A == 0)
    SolveQuarticCase(B, C, D, E, F, separator, sheet);
  else
    SolveQuinticCase(A, B, C, D, E, F, separator, sheet);
}
