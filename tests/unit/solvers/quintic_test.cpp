// Tests of the quintic's real root search and of the quartic its division leaves.
#include <cmath>
#include <cstdio>
#include <string>

#include "root_table.h"
#include "solvers/solvers.h"

namespace {

struct QuinticRow {
  const char* name;
  double A, B, C, D, E, F;
  WantValue root;
  // The root with 15 significant digits, as the window shows it; nullptr where the row says
  // nothing.
  const char* text;
  WantValue q4, q3, q2, q1, q0;
  Formulas formulas = Formulas::kMended;
};

// clang-format off
const QuinticRow kQuinticRows[] = {
    // Ordinary bisection: the bracket [-2, 2] takes 52 halvings, [-4, 4] takes 53. Each root is
    // exactly the double that these halvings give, a unit or two in the last place from the true
    // fifth root; an exact rational model of the extended arithmetic gives the same bits.
    {"x5_minus_2",       1, 0, 0, 0, 0, -2,
     {0x1.2611186bae676p+0}, "1.14869835499704",
     {1}, {0x1.2611186bae676p+0}, {1.3195079107728951}, {1.5157165665103993},
     {1.7411011265922502}},
    {"x5_minus_1000",    1, 0, 0, 0, 0, -1000,
     {0x1.fd93c1f526ddfp+1}, "3.98107170553497",
     {1}, {0x1.fd93c1f526ddfp+1}, {15.848931924611133}, {63.095734448019314},
     {251.18864315095794}},
    // The root 2^-60 lies in the right half [0, 1]; 51 halvings of [-1, 1] end on [0, 2^-50],
    // whose middle is 2^-51, where the last midpoint tried was 2^-50.
    {"x5_plus_x_minus_2p_minus_60_formulas_alone", 1, 0, 0, 0, 1, -0x1p-60,
     {0x1p-51}, nullptr,
     {1}, {0x1p-51}, {0x1p-102}, {0x1p-153}, {1}, Formulas::kAlone},
    // The same scaled down: the products of two values, about 1e-400, would be zero as doubles
    // and stop the bisection from moving.
    {"x5_plus_x_minus_2p_minus_60_times_1e_minus_200_formulas_alone",
     1e-200, 0, 0, 0, 1e-200, -1e-200 * 0x1p-60,
     {0x1p-51}, nullptr,
     {1e-200}, {std::ldexp(1e-200, -51)}, {std::ldexp(1e-200, -102)}, {std::ldexp(1e-200, -153)},
     {1e-200}, Formulas::kAlone},
    // Mended, the halving goes on while the bracket is wide beside the root, and ends on it.
    {"x5_plus_x_minus_2p_minus_60", 1, 0, 0, 0, 1, -0x1p-60,
     {0x1p-60}, nullptr,
     {1}, {0x1p-60}, {0x1p-120}, {0x1p-180}, {1}},
    {"x5_plus_x_minus_2p_minus_60_times_1e_minus_200", 1e-200, 0, 0, 0, 1e-200, -1e-200 * 0x1p-60,
     {0x1p-60}, nullptr,
     {1e-200}, {std::ldexp(1e-200, -60)}, {std::ldexp(1e-200, -120)}, {std::ldexp(1e-200, -180)},
     {1e-200}},
    // A root much larger than the others: the top forms of q3..q0 cancel to nothing, the recurrence
    // from the constant end keeps them (roots of the quotient near 0.0224 * (+-1 +-i)).
    {"x5_plus_1e6x4_plus_1", 1, 1e6, 0, 0, 0, 1,
     {-1e6, 1e-15}, nullptr,
     {1}, {-1e-24, 1e-6}, {1e-18, 1e-6}, {-1e-12, 1e-6}, {1e-6, 1e-6}},
    // Exact ends: both ends are roots and the right one wins; then either end alone.
    {"x5_minus_x",       1, 0, 0, 0, -1, 0,   {1}, nullptr,   {1}, {1}, {1}, {1}, {0}},
    {"x5_minus_1",       1, 0, 0, 0, 0, -1,   {1}, nullptr,   {1}, {1}, {1}, {1}, {1}},
    {"x5_plus_1",        1, 0, 0, 0, 0, 1,    {-1}, nullptr,  {1}, {-1}, {1}, {-1}, {1}},
    // Exact midpoints: the first, 0; and the second, 0.5, after the first has moved lo to 0.
    {"x5",               1, 0, 0, 0, 0, 0,    {0}, nullptr,   {1}, {0}, {0}, {0}, {0}},
    {"x5_minus_0p5x4_plus_x_minus_0p5", 1, -0.5, 0, 0, 1, -0.5,
     {0.5}, nullptr,
     {1}, {0}, {0}, {0}, {1}},
};
// clang-format on

void PrintTo(const QuinticRow& row, std::ostream* out) {
  *out << row.name;
}

class QuinticRows : public testing::TestWithParam<QuinticRow> {};

TEST_P(QuinticRows, give_the_expected_root_and_deflated_quartic) {
  const QuinticRow& row = GetParam();
  double root, q4, q3, q2, q1, q0;
  FindQuinticRoot(row.A, row.B, row.C, row.D, row.E, row.F, root, q4, q3, q2, q1, q0, row.formulas);
  SCOPED_TRACE(
      Format("coefficients %.17g %.17g %.17g %.17g %.17g %.17g", row.A, row.B, row.C, row.D, row.E,
             row.F) +
      Format(", residual %.3Lg", Residual({row.A, row.B, row.C, row.D, row.E, row.F}, {root, 0})));
  EXPECT_TRUE(ValueMatches("root", root, row.root));
  if (row.text != nullptr) {
    EXPECT_EQ(Format("%.15g", root), row.text);
  }
  EXPECT_TRUE(ValueMatches("q4", q4, row.q4));
  EXPECT_TRUE(ValueMatches("q3", q3, row.q3));
  EXPECT_TRUE(ValueMatches("q2", q2, row.q2));
  EXPECT_TRUE(ValueMatches("q1", q1, row.q1));
  EXPECT_TRUE(ValueMatches("q0", q0, row.q0));
}

INSTANTIATE_TEST_SUITE_P(Quintic, QuinticRows, testing::ValuesIn(kQuinticRows), RowName());

// The bracket doubles while both ends stay positive, until x^4 leaves the double range at 2^256;
// the real root other than 0 is -1e300.
TEST(Quintic, bracket_growing_beyond_double_range_overflows) {
  double root, q4, q3, q2, q1, q0;
  ExpectOverflowFault([&] { FindQuinticRoot(1e-300, 1, 0, 0, 0, 0, root, q4, q3, q2, q1, q0); });
}

}  // namespace
