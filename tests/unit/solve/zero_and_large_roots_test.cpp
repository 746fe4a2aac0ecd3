// Equations with an exact zero root beside roots of very different sizes, through the whole
// window-free solve: the closed forms can give a root of order one as a second 0 beside 0, and the
// window must show the equation's own roots. The shown texts are read back; a root shown exactly
// reads back bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "reference_roots.h"
#include "root_table.h"
#include "shown_roots.h"
#include "solve/root_text.h"
#include "solve/solve_cases.h"
#include "solvers/solvers.h"
#include "zero_and_large_roots.h"

namespace {

// The roots the window shows for c, in their slots x1.., and their texts.
std::vector<Root> ShownRoots(const std::vector<double>& c, std::vector<std::string>& texts) {
  ResultSheet sheet;
  SolveCoefficients(TypedTexts(c), ".", sheet);
  std::vector<Root> roots;
  texts.clear();
  for (std::size_t i = 0; i + 1 < c.size(); ++i) {
    const reference::Shown root = ReadRoot(sheet.roots[i]);
    roots.push_back({root.re, root.im});
    texts.push_back(sheet.roots[i]);
  }
  return roots;
}

struct ZeroRootRow {
  const char* name;
  std::vector<double> c;
  std::vector<Want> want;  // slot by slot, as the window orders them
};

void PrintTo(const ZeroRootRow& row, std::ostream* out) {
  *out << row.name;
}

// clang-format off
const ZeroRootRow kZeroRootRows[] = {
    // The formulas give 1e24, 0, 0: the root 1 + 1e-24 became a second 0.
    {"x3_minus_1e24x2_plus_1e24x", {1, -1e24, 1e24, 0},
     {{1e24, 0}, {0, 0}, {1, 0}}},
    {"x3_minus_1p978e38x2_plus_7p652e38x", {1, -1.978e38, 7.652e38, 0},
     {{1.978e38, 0}, {0, 0}, {3.8685540950455003, 0, kShownDigits}}},
    // The same with other leading coefficients, where the formulas give small roots as noise of
    // 1e19 and a double root 1366.
    {"minus_2x3_plus_2e30x2_minus_6e30x", {-2, 2e30, -6e30, 0},
     {{1e30, 0}, {0, 0}, {3, 0, kShownDigits}}},
    {"3x3_minus_3e20x2_plus_3e19x", {3, -3e20, 3e19, 0},
     {{1e20, 0}, {0, 0}, {0.1, 0, kShownDigits}}},
    // Degree two: the small root from the difference of two large terms; the zero root exact.
    {"x2_minus_1e30x_plus_2e30", {1, -1e30, 2e30}, {{1e30, 0}, {2, 0}}},
    {"x2_minus_1e24x", {1, -1e24, 0}, {{1e24, 0}, {0, 0}}},
    // Degree four and five: x^2 (x - 1)(x - 1e24), x (x - 1)(x + 2)(x - 1e24), and
    // x (x - 1)(x - 1e24)(x^2 + 1).
    {"x4_minus_1e24x3_plus_1e24x2", {1, -1e24, 1e24, 0, 0},
     {{1e24, 0}, {0, 0}, {1, 0}, {0, 0}}},
    {"x4_minus_1e24x3_minus_1e24x2_plus_2e24x", {1, -1e24, -1e24, 2e24, 0},
     {{1e24, 0}, {-2, 0}, {1, 0}, {0, 0}}},
    {"x5_minus_1e24x4_plus_1e24x3_minus_1e24x2_plus_1e24x", {1, -1e24, 1e24, -1e24, 1e24, 0},
     {{1e24, 0}, {0, 0}, {-2.5e-25, 1, kShownDigits}, {-2.5e-25, -1, kShownDigits}, {1, 0}}},
    // The formulas' zeros stand for a double root 0 and two tiny ones: x^2 (x^3 - x^2 + 1e-170),
    // whose small roots are +-1e-85, and x (x^3 + 1e-300 x + 1e-170), whose real root is
    // -2.15e-57.
    {"x5_minus_x4_plus_1e_minus_170x2", {1, -1, 0, 1e-170, 0, 0},
     {{1, 0}, {0, 0}, {0, 0}, {1e-85, 0, kShownDigits}, {-1e-85, 0, kShownDigits}}},
    {"x4_plus_1e_minus_300x2_plus_1e_minus_170x", {1, 0, 1e-300, 1e-170, 0},
     {{0, 0}, {-2.1544346900318837e-57, 0, kShownDigits},
      {1.0772173450159419e-57, 1.865795172362064e-57, kShownDigits},
      {1.0772173450159419e-57, -1.865795172362064e-57, kShownDigits}}},
};
// clang-format on

class ZeroRoots : public testing::TestWithParam<ZeroRootRow> {};

TEST_P(ZeroRoots, show_each_root_once_in_its_slot) {
  const ZeroRootRow& row = GetParam();
  std::vector<std::string> texts;
  EXPECT_TRUE(RootsMatch(row.c, ShownRoots(row.c, texts), row.want));
}

INSTANTIATE_TEST_SUITE_P(Solve, ZeroRoots, testing::ValuesIn(kZeroRootRows), RowName());

// The closed forms' roots in the window's slots, before any refinement.
std::vector<Root> FormulaRoots(const std::vector<double>& k) {
  double re[5] = {}, im[5] = {};
  double disc, q4, q3, q2, q1, q0;
  bool biquadratic;
  switch (k.size() - 1) {
    case 2:
      SolveQuadratic(k[0], k[1], k[2], re[0], im[0], re[1], im[1]);
      break;
    case 3:
      SolveCubic(k[0], k[1], k[2], k[3], disc, re[0], im[0], re[1], im[1], re[2], im[2]);
      break;
    case 4:
      FindQuarticRoots(k[0], k[1], k[2], k[3], k[4], re[0], im[0], re[1], im[1], re[2], im[2],
                       re[3], im[3], biquadratic);
      break;
    default:
      FindQuinticRoot(k[0], k[1], k[2], k[3], k[4], k[5], re[4], q4, q3, q2, q1, q0);
      FindQuarticRoots(q4, q3, q2, q1, q0, re[0], im[0], re[1], im[1], re[2], im[2], re[3], im[3],
                       biquadratic);
  }
  std::vector<Root> roots;
  for (std::size_t i = 0; i + 1 < k.size(); ++i) roots.push_back({re[i], im[i]});
  return roots;
}

std::vector<reference::Shown> AsShown(const std::vector<Root>& roots) {
  std::vector<reference::Shown> shown;
  for (const Root& root : roots) shown.push_back({root.re, root.im});
  return shown;
}

// Whether as many of the roots are real as of the references.
bool RealCountRight(const std::vector<double>& k, const std::vector<reference::WideComplex>& want,
                    const std::vector<Root>& roots) {
  int realWanted = 0, realShown = 0;
  for (const bool real : reference::RealReferences(k, want)) realWanted += real;
  for (const Root& root : roots) realShown += root.im == 0;
  return realWanted == realShown;
}

// Whether every root is right to the conditioning, with the right number of real roots.
bool AllRight(const std::vector<double>& k, const std::vector<reference::WideComplex>& want,
              const std::vector<Root>& roots) {
  bool right = RealCountRight(k, want, roots);
  for (const reference::Judged& j : reference::JudgeAgainst(k, want, AsShown(roots)))
    right = right && reference::RightToConditioning(j);
  return right;
}

constexpr int kEquationsPerDegree = 600;

// lead x^k (x - r)(x - R) times small factors, R up to 1e40: no root shown plainly wrong (as the
// evaluation judges it: by its error beside what the conditioning allows, and by its backward
// error), each off by at most what its conditioning allows, the right number of real roots, each
// exact zero root shown as "0", and a result that the closed forms give right to the conditioning
// shown as they give it. Solves that end with the formulas' overflow fault are left: at degree four
// and five their discriminants grow with the sixth power of R.
TEST(ZeroRoots, beside_a_large_root_are_right_at_every_degree) {
  for (int degree = 2; degree <= 5; ++degree) {
    std::mt19937_64 random(20261220 + degree);
    int bad = 0, faults = 0;
    for (int n = 0; n < kEquationsPerDegree; ++n) {
      const std::vector<double> k = zero_and_large::Draw(random, degree);
      std::vector<std::string> texts;
      std::vector<Root> shown;
      std::vector<Root> formulas;
      try {
        formulas = FormulaRoots(k);
        shown = ShownRoots(k, texts);
      } catch (const NumericFault&) {
        ++faults;
        continue;
      }
      auto fail = [&](const std::string& what) {
        if (bad++ >= 5) return;
        std::string text = "coefficients, leading first:";
        for (double coefficient : k) text += Format(" %.17g", coefficient);
        for (int i = 0; i < degree; ++i) {
          text += Format("\nx%d = %s, residual %.3Lg; the closed forms gave %.17g %+.17gi", i + 1,
                         texts[i].c_str(), Residual(k, shown[i]), formulas[i].re, formulas[i].im);
        }
        ADD_FAILURE() << what << "\n" << text;
      };
      const std::vector<reference::WideComplex> want = reference::ReferenceRoots(k);
      if (!RealCountRight(k, want, shown)) fail("the number of real roots wrong");
      for (const reference::Judged& j : reference::JudgeAgainst(k, want, AsShown(shown))) {
        if (j.plainly_wrong)
          fail("a root plainly wrong");
        else if (j.error > 4 * j.allowed + reference::Wide(kShownDigits) * j.size)
          fail("a root off by more than its conditioning allows");
      }
      int trailing = 0, zeroTexts = 0;
      while (trailing < degree && k[degree - trailing] == 0) ++trailing;
      for (const std::string& text : texts) zeroTexts += text == "0";
      if (zeroTexts < trailing) fail("an exact zero root not shown as 0");
      if (AllRight(k, want, formulas)) {
        for (int i = 0; i < degree; ++i) {
          if (texts[i] != FormatRoot(formulas[i].re, formulas[i].im, "."))
            fail("a right result of the closed forms changed");
        }
      }
    }
    EXPECT_EQ(bad, 0) << "degree " << degree << ", " << faults << " solves ended with a fault";
  }
}

}  // namespace
