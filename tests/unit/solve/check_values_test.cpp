// Substitution checks: exact values, the extended evaluation in its fixed order, and overflow.
#include "solve/check_values.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "solvers/faults.h"

namespace {

struct PointRow {
  const char* name;
  std::vector<double> a;  // leading coefficient first; its size is the degree plus one
  double x, y;
  double re, im;
};

void PrintTo(const PointRow& row, std::ostream* out) {
  *out << row.name;
}

void Evaluate(const PointRow& row, double& re, double& im) {
  const std::vector<double>& a = row.a;
  switch (a.size()) {
    case 3:
      EvaluateQuadraticAt(row.x, row.y, a[0], a[1], a[2], re, im);
      return;
    case 4:
      EvaluateCubicAt(row.x, row.y, a[0], a[1], a[2], a[3], re, im);
      return;
    case 5:
      EvaluateQuarticAt(row.x, row.y, a[0], a[1], a[2], a[3], a[4], re, im);
      return;
    case 6:
      EvaluateQuinticAt(row.x, row.y, a[0], a[1], a[2], a[3], a[4], a[5], re, im);
      return;
  }
  FAIL() << "no check formula for " << a.size() << " coefficients";
}

// Exact roots give exact zeros; the sign of each zero follows from the formula's last operation.
const PointRow kExactRoots[] = {
    {"x2_minus_3x_plus_2_at_2", {1, -3, 2}, 2, 0, 0.0, 0.0},
    {"x2_minus_3x_plus_2_at_1", {1, -3, 2}, 1, 0, 0.0, 0.0},
    // The solver's roots of x^2 + 1 have negative zero real parts.
    {"x2_plus_1_at_i", {1, 0, 1}, -0.0, 1, 0.0, 0.0},
    {"x2_plus_1_at_minus_i", {1, 0, 1}, -0.0, -1, 0.0, 0.0},
    // (0 - 0)*(-1) + (-0)*0 + (-0) and 2*(-1)*0*0 + (-0)*0 are negative zeros.
    {"minus_x2_with_negative_zeros_at_0", {-1, -0.0, -0.0}, 0, 0, -0.0, -0.0},
    {"x3_minus_6x2_plus_11x_minus_6_at_1", {1, -6, 11, -6}, 1, 0, 0.0, 0.0},
    {"x3_minus_6x2_plus_11x_minus_6_at_2", {1, -6, 11, -6}, 2, 0, 0.0, 0.0},
    {"x3_minus_6x2_plus_11x_minus_6_at_3", {1, -6, 11, -6}, 3, 0, 0.0, 0.0},
    {"x4_minus_5x2_plus_4_at_2", {1, 0, -5, 0, 4}, 2, 0, 0.0, 0.0},
    {"x4_minus_5x2_plus_4_at_minus_2", {1, 0, -5, 0, 4}, -2, 0, 0.0, 0.0},
    {"x4_minus_5x2_plus_4_at_minus_1", {1, 0, -5, 0, 4}, -1, 0, 0.0, 0.0},
    {"x4_minus_1_at_i", {1, 0, 0, 0, -1}, -0.0, 1, 0.0, 0.0},
    {"x4_minus_1_at_minus_i", {1, 0, 0, 0, -1}, -0.0, -1, 0.0, 0.0},
    {"x5_minus_x_at_i", {1, 0, 0, 0, -1, 0}, 0, 1, 0.0, 0.0},
    {"x5_minus_x_at_minus_i", {1, 0, 0, 0, -1, 0}, -0.0, -1, 0.0, 0.0},
    {"x5_minus_x_at_minus_1", {1, 0, 0, 0, -1, 0}, -1, 0, 0.0, 0.0},
    // With z = 1 + 2i: z^2 = -3 + 4i, z^3 = -11 - 2i, z^4 = -7 - 24i, z^5 = 41 - 38i.
    // z^2 + 2z + 5 = (-3 + 4i) + (2 + 4i) + 5 = 4 + 8i.
    {"x2_plus_2x_plus_5_at_1_plus_2i", {1, 2, 5}, 1, 2, 4.0, 8.0},
    // z^3 - z + 1 = (-11 - 2i) - (1 + 2i) + 1 = -11 - 4i.
    {"x3_minus_x_plus_1_at_1_plus_2i", {1, 0, -1, 1}, 1, 2, -11.0, -4.0},
    // z^4 + z^3 + z^2 + z + 1 = (-7 - 24i) + (-11 - 2i) + (-3 + 4i) + (1 + 2i) + 1 = -19 - 20i.
    {"x4_plus_x3_plus_x2_plus_x_plus_1_at_1_plus_2i", {1, 1, 1, 1, 1}, 1, 2, -19.0, -20.0},
    // 2(41 - 38i) - 3(-7 - 24i) + (-11 - 2i) - 4(-3 + 4i) + 5(1 + 2i) - 6 = 103 - 12i.
    {"2x5_minus_3x4_plus_x3_minus_4x2_plus_5x_minus_6_at_1_plus_2i",
     {2, -3, 1, -4, 5, -6},
     1,
     2,
     103.0,
     -12.0},
};

// Residues at double approximations of roots, each computed independently by exact rational
// arithmetic rounded to a 64-bit significand after every operation, in the order written, and to
// a double once at the end. Their last bits depend on that order: the alternatives noted would
// give other values.
const PointRow kResidues[] = {
    // Plain double arithmetic gives 0x1p-53.
    {"x2_plus_x_plus_1_at_its_root", {1, 1, 1}, -0.5, 0.8660254037844386, 0x1.90cp-54, 0.0},
    // Horner's scheme in extended: (-0x1.9aap-50, 0x1.d2dp-50); products taken from the right:
    // (-0x1.9acp-50, 0x1.d2cp-50).
    {"2x3_minus_3x2_plus_5x_plus_7_at_its_root",
     {2, -3, 5, 7},
     1.1520479839563698,
     -1.7393963666009824,
     -0x1.9acp-50,
     0x1.d3p-50},
    // Horner: (0x1.04p-55, 0x1.28p-55); from the right: (0x1.08p-55, 0x1.24p-55).
    {"3x4_plus_2x3_minus_7x2_plus_x_plus_5_at_its_root",
     {3, 2, -7, 1, 5},
     0.9555239999752946,
     -0.5148734428665986,
     0x1.08p-55,
     0x1.2cp-55},
    // Horner: (-0x1.64bp-49, 0x1.a0cp-53); from the right: (-0x1.65ep-49, 0x1.94p-53).
    {"x5_minus_3x4_plus_2x3_plus_5x2_minus_x_plus_4_at_its_root",
     {1, -3, 2, 5, -1, 4},
     1.99599578504632,
     1.2847336008233217,
     -0x1.63ep-49,
     0x1.b4p-53},
};

class CheckAtPoint : public ::testing::TestWithParam<PointRow> {};

TEST_P(CheckAtPoint, gives_the_value_bit_for_bit) {
  const PointRow& row = GetParam();
  double re = 99, im = 99;
  Evaluate(row, re, im);
  EXPECT_EQ(re, row.re) << std::hexfloat << re;
  EXPECT_EQ(im, row.im) << std::hexfloat << im;
  EXPECT_EQ(std::signbit(re), std::signbit(row.re));
  EXPECT_EQ(std::signbit(im), std::signbit(row.im));
}

INSTANTIATE_TEST_SUITE_P(ExactRoots, CheckAtPoint, ::testing::ValuesIn(kExactRoots),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Residues, CheckAtPoint, ::testing::ValuesIn(kResidues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckValues, keep_the_bits_that_double_arithmetic_would_lose) {
  // At x = 1 + 2^-30, x*x = 1 + 2^-29 + 2^-60 fits the 64-bit significand, and so does every
  // later step: (x - 1)^2 comes out as 2^-60. Rounded to double after each step it would be 0.
  const double x = 1 + 0x1p-30;
  double re = 99, im = 99;
  EvaluateQuadraticAt(x, 0, 1, -2, 1, re, im);
  EXPECT_EQ(re, 0x1p-60);
  EvaluateCubicAt(x, 0, 0, 1, -2, 1, re, im);
  EXPECT_EQ(re, 0x1p-60);
  EvaluateQuarticAt(x, 0, 0, 0, 1, -2, 1, re, im);
  EXPECT_EQ(re, 0x1p-60);
  EvaluateQuinticAt(x, 0, 0, 0, 0, 1, -2, 1, re, im);
  EXPECT_EQ(re, 0x1p-60);
  EvaluateQuinticAtReal(x, 0, 0, 0, 1, -2, 1, re);
  EXPECT_EQ(re, 0x1p-60);
}

TEST(CheckValues, add_the_terms_from_the_left) {
  // x*x*a2 = 2^64 and a1*x = -2^64 cancel first, then a0 = 0.5 is added. Summed from the right,
  // -2^64 + 0.5 would round to -2^64 in extended and the result would be 0.
  const double x = 0x1p32;
  double re = 99, im = 99;
  EvaluateQuadraticAt(x, 0, 1, -0x1p32, 0.5, re, im);
  EXPECT_EQ(re, 0.5);
  EvaluateQuinticAtReal(x, 0, 0, 0, 1, -0x1p32, 0.5, re);
  EXPECT_EQ(re, 0.5);
}

TEST(CheckValues, pass_through_values_beyond_the_double_range) {
  // x*x = 2^1200 exists only in extended; times 2^-700 it is 2^500.
  double re = 99, im = 99;
  EvaluateQuadraticAt(0x1p600, 0, 0x1p-700, 0, 0, re, im);
  EXPECT_EQ(re, 0x1p500);
  // x*x - y*y = 1E400 - 1E400 = 0 where double arithmetic would give infinity minus infinity.
  EvaluateQuadraticAt(1e200, 1e200, 1e-300, 0, 5, re, im);
  EXPECT_EQ(re, 5.0);
}

TEST(EvaluateQuinticAtReal, multiplies_from_the_coefficient_and_sums_from_the_left) {
  // 2*2^5 - 3*2^4 + 2^3 - 4*2^2 + 5*2 - 6 = 64 - 48 + 8 - 16 + 10 - 6.
  double value = 99;
  EvaluateQuinticAtReal(2, 2, -3, 1, -4, 5, -6, value);
  EXPECT_EQ(value, 12.0);
  EvaluateQuinticAtReal(1, 1, 0, 0, 0, -1, 0, value);
  EXPECT_EQ(value, 0.0);
  // The real root of x^5 - 3x^4 + 2x^3 + 5x^2 - x + 4, by the same independent computation as
  // the residues above; Horner's scheme in extended would give 0x1.8688p-49.
  EvaluateQuinticAtReal(-1.208654629256719, 1, -3, 2, 5, -1, 4, value);
  EXPECT_EQ(value, 0x1.86ap-49) << std::hexfloat << value;
}

TEST(CheckValues, report_an_overflow_and_leave_both_outputs_alone) {
  double re = 7, im = 8;
  // The real part 1E400 overflows.
  EXPECT_THROW(EvaluateQuadraticAt(1e200, 0, 1, 0, 0, re, im), OverflowFault);
  // Only the imaginary part 2E400 overflows; the real part, 0, is not written either.
  EXPECT_THROW(EvaluateQuadraticAt(1e200, 1e200, 1, 0, 0, re, im), OverflowFault);
  EXPECT_THROW(EvaluateCubicAt(1e200, 0, 1e-100, 0, 0, 0, re, im), OverflowFault);
  EXPECT_THROW(EvaluateQuarticAt(0, 1e100, 1, 0, 0, 0, 0, re, im), OverflowFault);
  EXPECT_THROW(EvaluateQuinticAt(1e100, 0, 1, 0, 0, 0, 0, 0, re, im), OverflowFault);
  EXPECT_EQ(re, 7.0);
  EXPECT_EQ(im, 8.0);
  double value = 9;
  EXPECT_THROW(EvaluateQuinticAtReal(1e100, 1, 0, 0, 0, 0, 0, value), OverflowFault);
  EXPECT_THROW(EvaluateQuinticAtReal(2, 0, 0, 0, 0, DBL_MAX, DBL_MAX, value), OverflowFault);
  EXPECT_EQ(value, 9.0);
}

}  // namespace
