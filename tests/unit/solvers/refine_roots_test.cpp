// The refinement of the closed forms' roots: the accurate roots it finds, the rule by which a slot
// keeps its bits, and how the slots take the roots they stand for.
#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "reference_roots.h"
#include "root_table.h"
#include "solvers/accurate_roots.h"
#include "solvers/solvers.h"

namespace {

std::vector<AccurateRoot> Accurate(const std::vector<double>& c, std::vector<Root> starts) {
  const int degree = static_cast<int>(c.size()) - 1;
  std::vector<double> re, im;
  for (const Root& start : starts) {
    re.push_back(start.re);
    im.push_back(start.im);
  }
  std::vector<AccurateRoot> roots(degree);
  if (!FindAccurateRoots(c.data(), degree, re.data(), im.data(), roots.data())) roots.clear();
  return roots;
}

// The accurate root nearest to x + iy.
AccurateRoot Nearest(const std::vector<AccurateRoot>& roots, double x, double y) {
  AccurateRoot best = roots.at(0);
  for (const AccurateRoot& z : roots) {
    if (std::hypot(z.re - x, z.im - y) < std::hypot(best.re - x, best.im - y)) best = z;
  }
  return best;
}

// What a relative 2^-53 change of each coefficient moves a simple root: 2^-53 sum |c_i| |z|^i over
// |p'(z)|, for a real z.
double FirstOrderAllowed(const std::vector<double>& c, double z) {
  long double size = 0, slope = 0, value = 0;
  for (double coefficient : c) {
    slope = slope * z + value;
    value = value * z + coefficient;
    size = size * std::fabs(z) + std::fabs(coefficient);
  }
  return static_cast<double>(0x1p-53L * size / std::fabs(slope));
}

// The acceptance rule, each row a shown value beside the accurate root it stands for.
struct RuleRow {
  const char* name;
  std::vector<double> c;
  // The root the shown value stands for, as a start near it, and the shown value; or, where
  // allowedUnits is not 0, the accurate root moved by that many times what its conditioning allows
  // to first order.
  Root near;
  Root shown;
  bool right;
  double allowedUnits = 0;
};

void PrintTo(const RuleRow& row, std::ostream* out) {
  *out << row.name;
}

// A close pair: at 1 its root moves by about 4.4e-10 under a relative 2^-53 change of each
// coefficient.
const std::vector<double> kClosePair = {1, -2.000001, 1.000001};

const RuleRow kRuleRows[] = {
    // Within the fifteenth digit: 2^-50 of a well-conditioned root.
    {"well_conditioned_off_by_2p_minus_50",
     {1, 0, -2},
     {1.4, 0},
     {std::sqrt(2.0) * (1 + 0x1p-50), 0},
     true},
    // Off in the fourteenth digit, where the conditioning allows the sixteenth.
    {"well_conditioned_off_by_2p_minus_46",
     {1, 0, -2},
     {1.4, 0},
     {std::sqrt(2.0) * (1 + 0x1p-46), 0},
     false},
    // An ill-conditioned root may be off by up to four times what its conditioning allows.
    {"close_pair_off_by_3_allowed", kClosePair, {1, 0}, {}, true, -3},
    {"close_pair_off_by_5_allowed", kClosePair, {1, 0}, {}, false, -5},
    // A double root by its second-order bound: sqrt(2^-53 * 4) = 2.1e-8.
    {"double_root_off_by_1e_minus_9", {1, -2, 1}, {1, 0}, {1 + 1e-9, 0}, true},
    {"double_root_off_by_1e_minus_7", {1, -2, 1}, {1, 0}, {1 + 1e-7, 0}, false},
    // An exact zero root allows no error at all, and either zero is exact.
    {"zero_root_shown_as_0", {1, -1, 0, 0}, {0, 0}, {0, 0}, true},
    {"zero_root_shown_as_minus_0", {1, -1, 0, 0}, {0, 0}, {-0.0, 0}, true},
    {"zero_root_shown_as_1e_minus_300", {1, -1, 0, 0}, {0, 0}, {1e-300, 0}, false},
    // Right in value, wrong in kind: a real root shown with an imaginary part, a pair shown real.
    {"real_root_shown_complex", {1, 0, -2}, {1.4, 0}, {std::sqrt(2.0), 1e-300}, false},
    {"complex_root_shown_real", {1, 0, 1}, {0, 1}, {0, 0}, false},
    {"complex_root_to_its_last_bit", {1, 0, 1}, {0, 1}, {0, 1}, true},
};

class AcceptanceRule : public testing::TestWithParam<RuleRow> {};

TEST_P(AcceptanceRule, keeps_a_shown_root_only_as_right_as_the_equation_allows) {
  const RuleRow& row = GetParam();
  const int degree = static_cast<int>(row.c.size()) - 1;
  std::vector<Root> starts(degree, row.near);
  for (int i = 1; i < degree; ++i) starts[i] = {row.near.re * (i + 2) + i, row.near.im};
  const std::vector<AccurateRoot> roots = Accurate(row.c, starts);
  ASSERT_EQ(static_cast<int>(roots.size()), degree);
  const AccurateRoot z = Nearest(roots, row.near.re, row.near.im);
  Root shown = row.shown;
  if (row.allowedUnits != 0) {
    const double x = static_cast<double>(z.re);
    shown = {x + row.allowedUnits * FirstOrderAllowed(row.c, x), 0};
  }
  EXPECT_EQ(IsRightToConditioning(row.c.data(), degree, shown.re, shown.im, z), row.right)
      << Format("shown %.17g %+.17gi, accurate %.21Lg %+.21Lgi", shown.re, shown.im, z.re, z.im);
}

INSTANTIATE_TEST_SUITE_P(Refine, AcceptanceRule, testing::ValuesIn(kRuleRows), RowName());

// The kind of each accurate root, from starts that are all wrong.
struct KindRow {
  const char* name;
  std::vector<double> c;
  int real;  // how many of the roots are real
};

void PrintTo(const KindRow& row, std::ostream* out) {
  *out << row.name;
}

const KindRow kKindRows[] = {
    // With the doubles nearest 0.6 and 0.09 the roots are -0.3 +- 1.8e-9 i, not a double root.
    {"x2_plus_0p6x_plus_0p09", {1, 0.6, 0.09}, 0},
    // Exact multiple roots are real.
    {"x2_minus_2x_plus_1", {1, -2, 1}, 2},
    {"x3_minus_3x2_plus_3x_minus_1", {1, -3, 3, -1}, 3},
    {"x4_minus_2x2_plus_1", {1, 0, -2, 0, 1}, 4},
    // With the doubles nearest 0.03 and 0.002 the double root 0.1 becomes 0.1 +- 7e-10 i.
    {"x3_minus_0p03x_plus_0p002", {1, 0, -0.03, 0.002}, 1},
    // Two real roots 0.01 +- 7.07e-8 where the closed forms give a pair.
    {"x5_minus_20000x2_plus_400x_minus_2", {1, 0, 0, -20000, 400, -2}, 3},
    // A pair of size 1e-6 beside a root of 1e14.
    {"wide_pair", {1, -1e14, 1e-12, -1e2}, 1},
};

class AccurateKinds : public testing::TestWithParam<KindRow> {};

TEST_P(AccurateKinds, count_the_real_roots_right) {
  const KindRow& row = GetParam();
  const int degree = static_cast<int>(row.c.size()) - 1;
  // Every start at the same wrong place: the closed forms can give no worse.
  const std::vector<AccurateRoot> roots = Accurate(row.c, std::vector<Root>(degree, {-7, 0}));
  ASSERT_EQ(static_cast<int>(roots.size()), degree);
  int real = 0;
  for (const AccurateRoot& z : roots) {
    real += z.real;
    EXPECT_TRUE(z.real ? z.im == 0 : z.im != 0);
  }
  EXPECT_EQ(real, row.real);
  // Pairs are exact mirror images, the positive imaginary part first.
  for (int i = 0; i < degree; ++i) {
    if (roots[i].real || roots[i].im < 0) continue;
    ASSERT_LT(i + 1, degree);
    EXPECT_EQ(roots[i + 1].re, roots[i].re);
    EXPECT_EQ(roots[i + 1].im, -roots[i].im);
  }
}

INSTANTIATE_TEST_SUITE_P(Refine, AccurateKinds, testing::ValuesIn(kKindRows), RowName());

// Seeded polynomials of degree 2..5 with random coefficients and roots spread over 1e-3..1e3, the
// starts thrown far off: every accurate root is within what the conditioning allows of its
// __float128 reference.
TEST(AccurateRoots, come_within_the_conditioning_from_any_start) {
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> uniform(-10, 10);
  std::uniform_real_distribution<double> decades(-3, 3);
  int bad = 0;
  for (int n = 0; n < 200; ++n) {
    const int degree = 2 + n % 4;
    std::vector<double> c;
    if (n % 8 < 4) {
      c.push_back(uniform(random) + 20);
      for (int i = 0; i < degree; ++i) c.push_back(uniform(random));
    } else {
      std::vector<long double> product{1};
      for (int i = 0; i < degree; ++i) {
        const long double root = (random() & 1 ? 1 : -1) * std::pow(10.0L, decades(random));
        product.push_back(0);
        for (std::size_t j = product.size() - 1; j > 0; --j) product[j] -= root * product[j - 1];
      }
      for (long double x : product) c.push_back(static_cast<double>(x));
    }
    std::vector<Root> starts;
    for (int i = 0; i < degree; ++i) starts.push_back({uniform(random) * 1e6, 0});
    const std::vector<AccurateRoot> roots = Accurate(c, starts);
    ASSERT_EQ(static_cast<int>(roots.size()), degree);
    std::vector<reference::Shown> shown;
    for (const AccurateRoot& z : roots)
      shown.push_back({static_cast<double>(z.re), static_cast<double>(z.im)});
    for (const reference::Judged& j : reference::JudgeRoots(c, shown)) {
      // The double nearest a root is within half a unit of it.
      const reference::Wide floor = j.size * reference::Wide(0x1p-53);
      if (j.error > j.allowed + floor && bad++ < 5) {
        std::string text;
        for (double x : c) text += Format(" %.17g", x);
        ADD_FAILURE() << "coefficients" << text << ": a root off by "
                      << static_cast<double>(j.error) << ", allowed "
                      << static_cast<double>(j.allowed);
      }
    }
  }
  EXPECT_EQ(bad, 0);
}

// The closed forms' roots of seeded equations of degree 3..5, from random coefficients, from roots
// spread over 1e-3..1e3 and from clusters: wherever the quick certificate accepts them, every one
// is right to the conditioning as its __float128 reference judges it.
TEST(Certificate, accepts_only_roots_right_to_the_conditioning) {
  std::mt19937_64 random(20261218);
  std::uniform_real_distribution<double> uniform(-10, 10);
  std::uniform_real_distribution<double> decades(-3, 3);
  std::uniform_real_distribution<double> closeness(-9, -2);
  int accepted = 0;
  int bad = 0;
  constexpr int kEquations = 300;
  for (int n = 0; n < kEquations; ++n) {
    const int degree = 3 + n % 3;
    std::vector<double> c;
    if (n % 9 < 3) {
      c.push_back(uniform(random) + 20);
      for (int i = 0; i < degree; ++i) c.push_back(uniform(random));
    } else {
      const long double centre = std::pow(10.0L, decades(random));
      std::vector<long double> product{1};
      for (int i = 0; i < degree; ++i) {
        const long double root =
            n % 9 < 6 || i >= 3
                ? (random() & 1 ? 1 : -1) * std::pow(10.0L, decades(random))
                : centre * (1 + (random() & 1 ? 1 : -1) * std::pow(10.0L, closeness(random)));
        product.push_back(0);
        for (std::size_t j = product.size() - 1; j > 0; --j) product[j] -= root * product[j - 1];
      }
      for (long double x : product) c.push_back(static_cast<double>(x));
    }
    double re[5] = {}, im[5] = {};
    double disc, root, q4, q3, q2, q1, q0;
    bool biquadratic;
    if (degree == 3) {
      SolveCubic(c[0], c[1], c[2], c[3], disc, re[0], im[0], re[1], im[1], re[2], im[2]);
    } else if (degree == 4) {
      FindQuarticRoots(c[0], c[1], c[2], c[3], c[4], re[0], im[0], re[1], im[1], re[2], im[2],
                       re[3], im[3], biquadratic);
    } else {
      FindQuinticRoot(c[0], c[1], c[2], c[3], c[4], c[5], root, q4, q3, q2, q1, q0);
      FindQuarticRoots(q4, q3, q2, q1, q0, re[0], im[0], re[1], im[1], re[2], im[2], re[3], im[3],
                       biquadratic);
      re[4] = root;
    }
    if (!AreRightToConditioning(c.data(), degree, re, im)) continue;
    ++accepted;
    std::vector<reference::Shown> shown;
    for (int i = 0; i < degree; ++i) shown.push_back({re[i], im[i]});
    const std::vector<reference::WideComplex> want = reference::ReferenceRoots(c);
    const std::vector<bool> real = reference::RealReferences(c, want);
    int realWanted = 0, realShown = 0;
    for (int i = 0; i < degree; ++i) {
      realWanted += real[i];
      realShown += im[i] == 0;
    }
    bool right = realWanted == realShown;
    for (const reference::Judged& j : reference::JudgeAgainst(c, want, shown))
      right = right && reference::RightToConditioning(j);
    if (!right && bad++ < 5) {
      std::string text;
      for (double x : c) text += Format(" %.17g", x);
      ADD_FAILURE() << "accepted but not right, coefficients" << text;
    }
  }
  EXPECT_EQ(bad, 0);
  // Most closed-form results are right: the certificate must take a good share of them.
  EXPECT_GT(accepted, kEquations / 3);
}

// The whole refinement: slots in, slots out.
struct RefineRow {
  const char* name;
  std::vector<double> c;
  SlotLayout layout;
  std::vector<Root> given;
  std::vector<Want> want;
};

void PrintTo(const RefineRow& row, std::ostream* out) {
  *out << row.name;
}

const double kSqrt2 = std::sqrt(2.0);

// clang-format off
const RefineRow kRefineRows[] = {
    // A root right to the fifteenth digit keeps its bits, though it is not the nearest double.
    {"keeps_a_root_right_to_15_digits", {1, 0, -2}, {},
     {{kSqrt2 * (1 + 0x1p-50), 0}, {-kSqrt2, 0}},
     {{kSqrt2 * (1 + 0x1p-50), 0}, {-kSqrt2, 0}}},
    // Off in the fourteenth digit: the slot takes the root.
    {"replaces_a_root_off_in_the_14th_digit", {1, -6, 11, -6}, {1, true, false},
     {{3, 0}, {1, 0}, {2 + 1e-13, 0}},
     {{3, 0}, {1, 0}, {2, 0}}},
    // (x - 1)(x + 2)(x - 1e12): both slots at the small factor's critical point. Parted, the
    // smaller goes first in the cubic, the larger in a quartic's factor.
    {"parts_two_slots_at_a_critical_point_in_the_cubic",
     {1, -999999999999, -1000000000002, 2000000000000}, {1, true, false},
     {{1e12, 0}, {-0.5, 0}, {-0.5, 0}},
     {{1e12, 0}, {-2, 0}, {1, 0}}},
    {"parts_two_slots_at_a_critical_point_in_a_quartic_factor",
     {1, -6, 1, 24, -20}, {},
     {{5, 0}, {2, 0}, {-0.5, 0}, {-0.5, 0}},
     {{5, 0}, {2, 0}, {1, 0}, {-2, 0}}},
    // Each slot takes the root it stands for, not the next in some order.
    {"slots_take_the_roots_they_stand_for", {1, -6, 11, -6}, {1, true, false},
     {{2.9, 0}, {1.1, 0}, {2.1, 0}},
     {{3, 0}, {1, 0}, {2, 0}}},
    // A real pair where the roots are complex, and a complex pair where they are real.
    {"two_reals_become_a_pair", {1, 0, 1}, {},
     {{1e-3, 0}, {-1e-3, 0}},
     {{0, 1}, {0, -1}}},
    {"two_reals_become_a_pair_negative_first", {-1, 0, -1}, {0, true, true},
     {{1e-3, 0}, {-1e-3, 0}},
     {{0, -1}, {0, 1}}},
    {"a_pair_keeps_the_order_of_its_signs", {1, 0, 1}, {},
     {{0.1, -0.9}, {0.1, 0.9}},
     {{0, -1}, {0, 1}}},
    {"a_pair_becomes_two_reals", {1, -2, 0.99999999}, {},
     {{1, 1e-4}, {1, -1e-4}},
     {{1.0001, 0, 1e-11}, {0.9999, 0, 1e-11}}},
    {"a_pair_becomes_two_reals_smaller_first", {1, -2, 0.99999999}, {0, true, false},
     {{1, 1e-4}, {1, -1e-4}},
     {{0.9999, 0, 1e-11}, {1.0001, 0, 1e-11}}},
    // Trailing zero coefficients: exact zero roots, shown as 0.
    {"x3_minus_x2_shows_its_double_root_0", {1, -1, 0, 0}, {1, true, false},
     {{1, 0}, {1.851275209519e-17, 0}, {1.851275209519e-17, 0}},
     {{1, 0}, {0, 0}, {0, 0}}},
    {"x5_minus_0p1x4_shows_its_fourfold_root_0", {1, -0.1, 0, 0, 0, 0}, {},
     {{1e-5, 1e-5}, {1e-5, -1e-5}, {-1e-5, 1e-5}, {-1e-5, -1e-5}, {0.1, 0}},
     {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0.1, 0}}},
    // Every slot shows 0 for x^4 plus a term below 2^-53 of it: the zeros stay as the formulas
    // give them. (Beside a root that is not 0, a second 0 takes its own root: the solve tests.)
    {"x4_plus_1e_minus_170x_keeps_its_four_zeros", {1, 0, 0, 1e-170, 0}, {},
     {{0, 0}, {-0.0, 0}, {-0.0, 0}, {0, 0}},
     {{0, 0}, {-0.0, 0}, {-0.0, 0}, {0, 0}}},
    // The x5 slot takes a real root; the pair goes to a factor.
    {"the_lone_slot_takes_the_real_root", {1, 0, 0, 0, 0, 32}, {},
     {{1.5, 1.1}, {1.5, -1.1}, {-0.5, 1.8}, {-0.5, -1.8}, {0.6, 1.9}},
     {{1.6180339887498949, 1.1755705045849463, kUlps},
      {1.6180339887498949, -1.1755705045849463, kUlps},
      {-0.61803398874989485, 1.9021130325903071, kUlps},
      {-0.61803398874989485, -1.9021130325903071, kUlps}, {-2, 0}}},
};
// clang-format on

class Refine : public testing::TestWithParam<RefineRow> {};

TEST_P(Refine, gives_each_slot_the_root_it_stands_for) {
  const RefineRow& row = GetParam();
  const int degree = static_cast<int>(row.c.size()) - 1;
  std::vector<double> re, im;
  for (const Root& root : row.given) {
    re.push_back(root.re);
    im.push_back(root.im);
  }
  RefineRoots(row.c.data(), degree, re.data(), im.data(), row.layout);
  std::vector<Root> got;
  for (int i = 0; i < degree; ++i) got.push_back({re[i], im[i]});
  EXPECT_TRUE(RootsMatch(row.c, got, row.want));
}

INSTANTIATE_TEST_SUITE_P(Refine, Refine, testing::ValuesIn(kRefineRows), RowName());

// 1e-300 x^2 - 1e10 x + 1: the large root, 1e310, has no double. Its slot keeps what it showed,
// and no fault is raised; the small root is refined as usual.
TEST(Refine, never_writes_a_root_beyond_the_double_range) {
  const std::vector<double> c = {1e-300, -1e10, 1};
  double re[2] = {1e300, 1.5e-10};
  double im[2] = {0, 0};
  RefineRoots(c.data(), 2, re, im, {});
  EXPECT_EQ(re[0], 1e300);
  EXPECT_EQ(re[1], 1e-10);
  EXPECT_EQ(im[0], 0);
  EXPECT_EQ(im[1], 0);
}

}  // namespace
