// Tests of the quadratic solver: root order, the discriminant in extended, the small real root.
#include <cmath>

#include "root_table.h"
#include "solvers/solvers.h"

namespace {

struct QuadraticRow {
  const char* name;
  double a, b, c;
  Want x1, x2;
};

// clang-format off
const QuadraticRow kQuadraticRows[] = {
    {"x2_minus_3x_plus_2",         1, -3, 2,     {2, 0},   {1, 0}},
    // A negative leading coefficient puts the smaller root first.
    {"minus_x2_plus_3x_minus_2",   -1, 3, -2,    {1, 0},   {2, 0}},
    {"minus_x2_minus_3x_minus_2",  -1, -3, -2,   {-2, 0},  {-1, 0}},
    {"x2_minus_4",                 1, 0, -4,     {2, 0},   {-2, 0}},
    {"x2_plus_2x_plus_1",          1, 2, 1,      {-1, 0},  {-1, 0}},
    {"x2_plus_2x_plus_5",          1, 2, 5,      {-1, 2},  {-1, -2}},
    // With a < 0 the first root takes the negative imaginary part.
    {"minus_x2_minus_2x_minus_5",  -1, -2, -5,   {-1, -2}, {-1, 2}},
    // The cancelling numerator would give 0 for the small root; the product of the roots, c/a,
    // keeps it.
    {"x2_plus_1e10x_plus_1",       1, 1e10, 1,   {-1e-10, 0}, {-1e10, 0}},
    {"x2_minus_1e10x_plus_1",      1, -1e10, 1,  {1e10, 0},   {1e-10, 0}},
    // In double the discriminant of these rounded coefficients would be 0; in extended it is about
    // -1.33e-17, a close complex pair.
    {"x2_plus_0p6x_plus_0p09",     1, 0.6, 0.09, {-0.3, 1.8259e-9, 5e-5}, {-0.3, -1.8259e-9, 5e-5}},
};
// clang-format on

void PrintTo(const QuadraticRow& row, std::ostream* out) {
  *out << row.name;
}

class QuadraticRows : public testing::TestWithParam<QuadraticRow> {};

TEST_P(QuadraticRows, give_the_expected_roots) {
  const QuadraticRow& row = GetParam();
  double re1, im1, re2, im2;
  SolveQuadratic(row.a, row.b, row.c, re1, im1, re2, im2);
  EXPECT_TRUE(RootsMatch({row.a, row.b, row.c}, {{re1, im1}, {re2, im2}}, {row.x1, row.x2}));
}

INSTANTIATE_TEST_SUITE_P(Quadratic, QuadraticRows, testing::ValuesIn(kQuadraticRows), RowName());

TEST(Quadratic, close_complex_pair_keeps_its_real_part_exact) {
  double re1, im1, re2, im2;
  SolveQuadratic(1, 0.6, 0.09, re1, im1, re2, im2);
  EXPECT_EQ(re1, -0.3);
  EXPECT_EQ(re2, -0.3);
  EXPECT_GT(im1, 0);
}

// The small root -1e-10 is written first; the large one, about -1e310, then overflows.
TEST(Quadratic, large_root_beyond_double_range_overflows_after_the_small_one) {
  double re1 = 0, im1 = 0, re2 = 0, im2 = 0;
  ExpectOverflowFault([&] { SolveQuadratic(1e-300, 1e10, 1, re1, im1, re2, im2); });
  EXPECT_EQ(re1, -1e-10);
  EXPECT_FALSE(std::signbit(im1));
}

}  // namespace
