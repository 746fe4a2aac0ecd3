// Tests of the cubic solver: each branch, its root order, and the discriminant it reports.
#include "root_table.h"
#include "solvers/solvers.h"

namespace {

struct CubicRow {
  const char* name;
  double a, b, c, d;
  WantValue disc;
  Want x1, x2, x3;
};

// clang-format off
const CubicRow kCubicRows[] = {
    // Three real roots by the cosine form: largest, smallest, middle, whatever the sign of q.
    {"x3_minus_7x_plus_6",             1, 0, -7, 6,      {-100.0 / 27, kUlps},
     {2, 0, kUlps}, {-3, 0, kUlps}, {1, 0, kUlps}},
    {"x3_minus_7x_minus_6",            1, 0, -7, -6,     {-100.0 / 27, kUlps},
     {3, 0, kUlps}, {-2, 0, kUlps}, {-1, 0, kUlps}},
    // q = 0: the angle is the double pi/2 and the middle root is the shift itself, exactly.
    {"x3_minus_6x2_plus_11x_minus_6",  1, -6, 11, -6,    {-1.0 / 27, kUlps},
     {3, 0, kUlps}, {1, 0, kUlps}, {2, 0}},
    // Here the cosine would leave about 1e-19 for the middle root; the shift gives (-0)/3.
    {"x3_minus_x",                     1, 0, -1, 0,      {-1.0 / 27, kUlps},
     {1, 0, kUlps}, {-1, 0, kUlps}, {-0.0, 0}},
    // One real root and a complex pair by Cardano.
    {"x3_minus_1",                     1, 0, 0, -1,      {0.25},
     {1, 0}, {-0.5, 0.8660254037844386}, {-0.5, -0.8660254037844386}},
    {"x3_minus_4x2_plus_9x_minus_10",  1, -4, 9, -10,    {100.0 / 27, kUlps},
     {2, 0, kUlps}, {1, 2, kUlps}, {1, -2, kUlps}},
    // |p|^3 far below q^2: one radicand is the residue of a cancellation, and u*v = -p/3 = 0
    // gives its cube root (the formulas alone give -0.464157606796408).
    {"x3_plus_0p1",                    1, 0, 0, 0.1,     {0.0025, kUlps},
     {-0.46415888336127789, 0, kUlps}, {0.23207944168063894, 0.40197338438308483, kUlps},
     {0.23207944168063894, -0.40197338438308483, kUlps}},
    // Rounded coefficients of (x - 0.1)^2 (x + 0.2) leave a tiny positive discriminant, so the
    // double root splits into a close complex pair.
    {"x3_minus_0p03x_plus_0p002",      1, 0, -0.03, 0.002, {1.5e-22, 0.1},
     {-0.2, 0, kUlps}, {0.1, 7e-10, 0.1}, {0.1, -7e-10, 0.1}},
    // A multiple root: the simple root first, then the double one twice.
    {"x3_minus_3x_plus_2",             1, 0, -3, 2,      {0},
     {-2, 0}, {1, 0}, {1, 0}},
    {"x3_minus_3x_minus_2",            1, 0, -3, -2,     {0},
     {2, 0}, {-1, 0}, {-1, 0}},
    // The triple root 0: x2 and x3 are the difference (-0) - 0.
    {"x3",                             1, 0, 0, 0,       {0},
     {0, 0}, {-0.0, 0}, {-0.0, 0}},
};
// clang-format on

void PrintTo(const CubicRow& row, std::ostream* out) {
  *out << row.name;
}

class CubicRows : public testing::TestWithParam<CubicRow> {};

TEST_P(CubicRows, give_the_expected_roots_and_discriminant) {
  const CubicRow& row = GetParam();
  double disc, re1, im1, re2, im2, re3, im3;
  SolveCubic(row.a, row.b, row.c, row.d, disc, re1, im1, re2, im2, re3, im3);
  EXPECT_TRUE(ValueMatches("discriminant", disc, row.disc));
  EXPECT_TRUE(RootsMatch({row.a, row.b, row.c, row.d}, {{re1, im1}, {re2, im2}, {re3, im3}},
                         {row.x1, row.x2, row.x3}));
}

INSTANTIATE_TEST_SUITE_P(Cubic, CubicRows, testing::ValuesIn(kCubicRows), RowName());

// The discriminant grows with the sixth power of the coefficients: about 2.5e399 here, while the
// real root is only about -4.6e66.
TEST(Cubic, discriminant_beyond_double_range_overflows) {
  double disc, re1, im1, re2, im2, re3, im3;
  ExpectOverflowFault([&] { SolveCubic(1, 0, 0, 1e200, disc, re1, im1, re2, im2, re3, im3); });
}

}  // namespace
