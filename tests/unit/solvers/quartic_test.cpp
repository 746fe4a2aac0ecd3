// Tests of the quartic solvers: the resolvent method, the biquadratic one, and the choice between
// them.
#include <cmath>

#include "root_table.h"
#include "solvers/solvers.h"

namespace {

struct QuarticRow {
  const char* name;
  double a, b, c, d, e;
  bool biquadratic;
  Want x1, x2, x3, x4;
};

const double kHalfSqrt3 = 0.8660254037844386;
const double kHalfSqrt2 = 0.7071067811865476;

// clang-format off
const QuarticRow kQuarticRows[] = {
    // Through the resolvent cubic: the first factor gives x1 and x2, the second x3 and x4, each
    // real or a complex pair on its own.
    {"x4_plus_x3_minus_19x2_plus_11x_plus_30",  1, 1, -19, 11, 30,  false,
     {3, 0, kUlps}, {2, 0, kUlps}, {-1, 0, kUlps}, {-5, 0, kUlps}},
    {"x4_minus_x3_plus_x2_minus_11x_plus_10",   1, -1, 1, -11, 10,  false,
     {2, 0, kUlps}, {1, 0, kUlps}, {-1, 2, kUlps}, {-1, -2, kUlps}},
    {"x4_plus_x3_plus_x2_plus_11x_plus_10",     1, 1, 1, 11, 10,    false,
     {1, 2, kUlps}, {1, -2, kUlps}, {-1, 0, kUlps}, {-2, 0, kUlps}},
    {"x4_minus_2x3_plus_7x2_plus_18x_plus_26",  1, -2, 7, 18, 26,   false,
     {2, 3, kUlps}, {2, -3, kUlps}, {-1, 1, kUlps}, {-1, -1, kUlps}},
    // A factor with a zero discriminant gives its double root twice, real.
    {"x4_plus_4x3_minus_6x2_minus_4x_plus_5",   1, 4, -6, -4, 5,    false,
     {1, 0, kUlps}, {1, 0, kUlps}, {-1, 0, kUlps}, {-5, 0, kUlps}},
    {"x4_minus_4x3_minus_6x2_plus_4x_plus_5",   1, -4, -6, 4, 5,    false,
     {5, 0, kUlps}, {1, 0, kUlps}, {-1, 0, kUlps}, {-1, 0, kUlps}},
    // The depressed linear term, 2^-1100, is zero as a double but not in extended, so the
    // resolvent method runs: its root order differs from the biquadratic one (2, -2, 1, -1).
    {"x4_minus_5x2_plus_4_times_2p300_plus_2p_minus_800x",
     0x1p300, 0, -5 * 0x1p300, 0x1p-800, 4 * 0x1p300,                false,
     {2, 0, kUlps}, {1, 0, kUlps}, {-1, 0, kUlps}, {-2, 0, kUlps}},

    // A resolvent root that rounding leaves as a positive residue is refined as the root it
    // stands for (the formulas alone give 2.00055i and 0.99889i).
    {"x4_plus_5x2_plus_1e_minus_6x_plus_4",     1, 0, 5, 1e-6, 4,   false,
     {1.66666666666656e-7, 2.00000000000003, 1e-12}, {1.66666666666656e-7, -2.00000000000003, 1e-12},
     {-1.66666666666656e-7, 0.999999999999968, 1e-12},
     {-1.66666666666656e-7, -0.999999999999968, 1e-12}},
    // A factor constant and the factor's small root, both differences of nearly equal terms, come
    // from products instead (the formulas alone give 0.000177 for -1e-6).
    {"x4_plus_x2_plus_1e6x_plus_1",             1, 0, 1, 1e6, 1,    false,
     {49.9983336666562, 86.6054271297716, 1e-12}, {49.9983336666562, -86.6054271297716, 1e-12},
     {-1.000000000001e-6, 0, 1e-12}, {-99.9966663333123, 0, 1e-12}},
    // Mirrored: the other factor constant cancels (the formulas alone give -0.000177 for 1e-6).
    {"x4_plus_x2_minus_1e6x_plus_1",            1, 0, 1, -1e6, 1,   false,
     {99.9966663333123, 0, 1e-12}, {1.000000000001e-6, 0, 1e-12},
     {-49.9983336666562, 86.6054271297716, 1e-12}, {-49.9983336666562, -86.6054271297716, 1e-12}},
    // Without a depressed linear term, as a quadratic in y^2: the real pairs as +-w.
    {"x4_minus_5x2_plus_4",                     1, 0, -5, 0, 4,     true,
     {2, 0}, {-2, 0}, {1, 0}, {-1, 0}},
    // The x^3 and x terms cancel in the depressed quartic.
    {"x4_minus_10x3_plus_35x2_minus_50x_plus_24", 1, -10, 35, -50, 24, true,
     {4, 0}, {1, 0}, {3, 0}, {2, 0}},
    {"x4_minus_2x2_plus_1",                     1, 0, -2, 0, 1,     true,
     {1, 0}, {-1, 0}, {1, 0}, {-1, 0}},
    // Purely imaginary pairs have the real part (-b)/(4a), a negative zero for b = 0 and a > 0.
    {"x4_minus_1",                              1, 0, 0, 0, -1,     true,
     {1, 0}, {-1, 0}, {-0.0, 1}, {-0.0, -1}},
    {"x4_plus_5x2_plus_4",                      1, 0, 5, 0, 4,      true,
     {-0.0, 1}, {-0.0, -1}, {-0.0, 2}, {-0.0, -2}},
    // Complex y^2 by its polar form: x1 is its square root, x2 the conjugate, x3 = -x2, x4 = -x1.
    {"x4_plus_1",                               1, 0, 0, 0, 1,      true,
     {kHalfSqrt2, kHalfSqrt2, kUlps}, {kHalfSqrt2, -kHalfSqrt2, kUlps},
     {-kHalfSqrt2, kHalfSqrt2, kUlps}, {-kHalfSqrt2, -kHalfSqrt2, kUlps}},
    {"x4_minus_x2_plus_1",                      1, 0, -1, 0, 1,     true,
     {kHalfSqrt3, 0.5, kUlps}, {kHalfSqrt3, -0.5, kUlps},
     {-kHalfSqrt3, 0.5, kUlps}, {-kHalfSqrt3, -0.5, kUlps}},
    {"x4_plus_x2_plus_1",                       1, 0, 1, 0, 1,      true,
     {0.5, kHalfSqrt3, kUlps}, {0.5, -kHalfSqrt3, kUlps},
     {-0.5, kHalfSqrt3, kUlps}, {-0.5, -kHalfSqrt3, kUlps}},
    // (x - 1)^4 + (x - 1)^2 + 1: the polar roots shifted by 1.
    {"x4_minus_4x3_plus_7x2_minus_6x_plus_3",   1, -4, 7, -6, 3,    true,
     {1.5, kHalfSqrt3, kUlps}, {1.5, -kHalfSqrt3, kUlps},
     {0.5, kHalfSqrt3, kUlps}, {0.5, -kHalfSqrt3, kUlps}},

    // The resolvent's constant -q^2/8 underflows to zero, so its root is 0: the resolvent method
    // fails and the biquadratic one answers as if the linear term were absent.
    {"x4_plus_1e_minus_170x",                   1, 0, 0, 1e-170, 0, true,
     {0, 0}, {-0.0, 0}, {-0.0, 0}, {0, 0}},
};
// clang-format on

void PrintTo(const QuarticRow& row, std::ostream* out) {
  *out << row.name;
}

class QuarticRows : public testing::TestWithParam<QuarticRow> {};

TEST_P(QuarticRows, give_the_expected_roots_by_the_expected_method) {
  const QuarticRow& row = GetParam();
  double re1, im1, re2, im2, re3, im3, re4, im4;
  bool biquadratic = !row.biquadratic;
  FindQuarticRoots(row.a, row.b, row.c, row.d, row.e, re1, im1, re2, im2, re3, im3, re4, im4,
                   biquadratic);
  EXPECT_EQ(biquadratic, row.biquadratic);
  EXPECT_TRUE(RootsMatch({row.a, row.b, row.c, row.d, row.e},
                         {{re1, im1}, {re2, im2}, {re3, im3}, {re4, im4}},
                         {row.x1, row.x2, row.x3, row.x4}));
}

INSTANTIATE_TEST_SUITE_P(Quartic, QuarticRows, testing::ValuesIn(kQuarticRows), RowName());

TEST(Quartic, resolvent_root_of_zero_is_a_failure_that_writes_no_root) {
  double roots[8] = {7, 7, 7, 7, 7, 7, 7, 7};
  bool failed = false;
  SolveQuartic(1, 0, 0, 1e-170, 0, roots[0], roots[1], roots[2], roots[3], roots[4], roots[5],
               roots[6], roots[7], failed);
  EXPECT_TRUE(failed);
  for (double component : roots) EXPECT_EQ(component, 7);
}

TEST(Quartic, success_clears_a_stale_failure_flag) {
  double re1, im1, re2, im2, re3, im3, re4, im4;
  bool failed = true;
  SolveQuartic(1, 1, -19, 11, 30, re1, im1, re2, im2, re3, im3, re4, im4, failed);
  EXPECT_FALSE(failed);
}

// p = c/a = 1e310 as a double.
TEST(Quartic, depressed_coefficient_beyond_double_range_overflows) {
  double re1, im1, re2, im2, re3, im3, re4, im4;
  bool flag;
  ExpectOverflowFault(
      [&] { SolveQuartic(1e-300, 0, 1e10, 0, 1, re1, im1, re2, im2, re3, im3, re4, im4, flag); });
  ExpectOverflowFault([&] {
    FindQuarticRoots(1e-300, 0, 1e10, 0, 1, re1, im1, re2, im2, re3, im3, re4, im4, flag);
  });
}

}  // namespace
