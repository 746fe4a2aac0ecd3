// Equations on which the closed forms and the bisection break down, through the whole window-free
// solve: each shows its roots to all 15 digits, and the check rows come from the roots shown.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "solve/solve_cases.h"

namespace {

using Five = std::array<std::string, 5>;

struct HardRow {
  const char* name;
  CoefficientTexts texts;
  // The true roots to 15 digits, as the slots show them; "" where the slot stays empty.
  Five roots;
};

void PrintTo(const HardRow& row, std::ostream* out) {
  *out << row.name;
}

// clang-format off
const HardRow kHardRows[] = {
    // Cardano's smaller radicand is the residue of a cancellation.
    {"x3_plus_0p1", {"0", "0", "1", "0", "0", "0.1"},
     {"-0.464158883361278", "0.232079441680639 +i*  0.401973384383085",
      "0.232079441680639 +i*  -0.401973384383085", "", ""}},
    {"x3_minus_2p2", {"0", "0", "1", "0", "0", "-2.2"},
     {"1.30059144685139", "-0.650295723425694 +i*  1.12634523291806",
      "-0.650295723425694 +i*  -1.12634523291806", "", ""}},
    // Small roots as the difference of large terms.
    {"x3_plus_1e6x2_plus_2x_plus_1", {"0", "0", "1", "1000000", "2", "1"},
     {"-999999.999998", "-9.99999500002E-7 +i*  0.000999999500001375",
      "-9.99999500002E-7 +i*  -0.000999999500001375", "", ""}},
    // Roots far below b/4a collapse into a cluster of the depressed quartic.
    {"x4_plus_1e6x3_plus_2x2_plus_2x_plus_1", {"0", "1", "1000000", "2", "2", "1"},
     {"0.00496599829964364 +i*  0.00871798602370577",
      "0.00496599829964364 +i*  -0.00871798602370577", "-0.00993399659728728", "-999999.999998",
      ""}},
    {"x4_plus_x3_plus_1e6x2_plus_x_plus_2", {"0", "1", "1", "1000000", "1", "2"},
     {"-4.999990000025E-7 +i*  0.00141421347398722", "-4.999990000025E-7 +i*  -0.00141421347398722",
      "-0.499999500001 +i*  999.999874998742", "-0.499999500001 +i*  -999.999874998742", ""}},
    // An inexact resolvent root, and a factor whose small root cancels.
    {"x4_plus_x2_plus_1e6x_plus_1", {"0", "1", "0", "1", "1000000", "1"},
     {"49.9983336666562 +i*  86.6054271297716", "49.9983336666562 +i*  -86.6054271297716",
      "-1.000000000001E-6", "-99.9966663333123", ""}},
    // A resolvent root that is a positive rounding residue.
    {"x4_plus_5x2_plus_1e_minus_6x_plus_4", {"0", "1", "0", "5", "0.000001", "4"},
     {"1.66666666666656E-7 +i*  2.00000000000003", "1.66666666666656E-7 +i*  -2.00000000000003",
      "-1.66666666666656E-7 +i*  0.999999999999968",
      "-1.66666666666656E-7 +i*  -0.999999999999968", ""}},
    // Resolvent constant below the double range: the biquadratic fallback, whose roots stand.
    {"x4_plus_5x2_plus_1e_minus_170x_plus_4", {"0", "1", "0", "5", "1E-170", "4"},
     {"0 +i*  1", "0 +i*  -1", "0 +i*  2", "0 +i*  -2", ""}},
    // The fallback drops a linear term that matters; the refinement restores it.
    {"x4_plus_1e6x2_plus_2x_plus_2", {"0", "1", "0", "1000000", "2", "2"},
     {"-1.000000000004E-6 +i*  0.00141421320882107", "-1.000000000004E-6 +i*  -0.00141421320882107",
      "1.000000000004E-6 +i*  999.999999999", "1.000000000004E-6 +i*  -999.999999999", ""}},
    // Kept as the formulas give them: the fallback's four zeros (true roots near 1e-57).
    {"x4_plus_1e_minus_170x", {"0", "1", "0", "0", "1E-170", "0"}, {"0", "0", "0", "0", ""}},
    // The cubic's discriminant underflows to 0, and its equal-roots branch gives -1.6E-60 and a
    // double root 7.9E-61; the refinement finds the real root, and the pair from the double root.
    {"x3_plus_1e_minus_180", {"0", "0", "1", "0", "0", "1E-180"},
     {"-1E-60", "5E-61 +i*  8.66025403784439E-61", "5E-61 +i*  -8.66025403784439E-61", "", ""}},
    // A tiny real root that the fixed halvings leave as noise.
    {"x5_plus_2x_plus_1e_minus_20", {"1", "0", "0", "0", "2", "1E-20"},
     {"0.840896415253715 +i*  0.840896415253715", "0.840896415253715 +i*  -0.840896415253715",
      "-0.840896415253715 +i*  0.840896415253715", "-0.840896415253715 +i*  -0.840896415253715",
      "-5E-21"}},
    // Deflation by a root much larger than the others.
    {"x5_plus_1e6x4_plus_1", {"1", "1000000", "0", "0", "0", "1"},
     {"0.0223606797749979 +i*  0.0223606795249979", "0.0223606797749979 +i*  -0.0223606795249979",
      "-0.0223606797749979 +i*  0.0223606800249979",
      "-0.0223606797749979 +i*  -0.0223606800249979", "-1000000"}},
    // Deflation by an inexact root.
    {"x5_minus_50x4_plus_2x_minus_1", {"1", "-50", "0", "0", "2", "-1"},
     {"0.270625250289431 +i*  0.190413701130194", "0.270625250289431 +i*  -0.190413701130194",
      "-0.270617330281929 +i*  0.330790549049254", "-0.270617330281929 +i*  -0.330790549049254",
      "49.999984159985"}},
    // The root 0 of the deflated quartic came out as 1.4E-16.
    {"x5_minus_x", {"1", "0", "0", "0", "-1", "0"},
     {"-2.77555756156289E-17 +i*  1", "-2.77555756156289E-17 +i*  -1", "0", "-1", "1"}},
    // (x - 1)(x + 2)(x - 1e12): the formulas put both small roots at -0.5, the critical point of
    // (x - 1)(x + 2), where no Newton step moves a real root.
    {"one_large_root_with_small_ones", {"0", "0", "1", "-999999999999", "-1000000000002",
                                        "2000000000000"},
     {"1000000000000", "-2", "1", "", ""}},
    // x^2 (x - 1)(x + 2)(x - 1e6): the formulas give 0.8968, -1.448 +- 0.707i and 1.
    {"double_zero_root_with_a_large_one", {"1", "-999999", "-1000002", "2000000", "0", "0"},
     {"1000000", "0", "0", "-2", "1"}},
    // 1e-25 x^4 + (x - 1)(x - 2)(x - 3): the formulas lose the root 2.
    {"tiny_leading_coefficient", {"0", "1E-25", "1", "-6", "11", "-6"},
     {"3", "2", "1", "-1E25", ""}},
    // A pair 7.8e-10 apart near 1e-4, which the formulas show as one double root.
    {"close_pair_near_1e_minus_4", {"0", "0", "1", "-200000000", "40000", "-2"},
     {"199999999.9998", "9.99999292893969E-5", "0.000100000070710753", "", ""}},
    // Two real roots 1.4e-7 apart near 0.01, which the formulas show as a complex pair.
    {"two_real_roots_near_0p01", {"1", "0", "0", "-20000", "400", "-2"},
     {"0.0100000707119281", "0.00999992929057185", "-13.5787537257135 +i*  23.5075478959767",
      "-13.5787537257135 +i*  -23.5075478959767", "27.1375074514245"}},
    // Exact zero roots show as 0: the formulas give 1.851275209519E-17 twice, and four small
    // values.
    {"x3_minus_x2", {"0", "0", "1", "-1", "0", "0"}, {"1", "0", "0", "", ""}},
    {"x5_minus_0p1x4", {"1", "-0.1", "0", "0", "0", "0"}, {"0.1", "0", "0", "0", "0"}},
};
// clang-format on

class HardEquations : public testing::TestWithParam<HardRow> {};

TEST_P(HardEquations, show_their_roots_to_15_digits) {
  const HardRow& row = GetParam();
  ResultSheet sheet;
  SolveCoefficients(row.texts, ".", sheet);
  EXPECT_EQ(sheet.roots, row.roots);
}

// The check rows are those of the roots shown, after the refinement: x5 - x at its root 0.
TEST(HardEquations, check_rows_are_those_of_the_refined_roots) {
  ResultSheet sheet;
  SolveCoefficients({"1", "0", "0", "0", "-1", "0"}, ",", sheet);
  EXPECT_EQ(sheet.roots[2], "0");
  EXPECT_EQ(sheet.checks[2], "Для x3:      0   +  i * 0");
}

INSTANTIATE_TEST_SUITE_P(Solve, HardEquations, testing::ValuesIn(kHardRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
