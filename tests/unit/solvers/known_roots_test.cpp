// Polynomials built from known roots must give those roots back: a guard on the formulas.
#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

#include "root_table.h"
#include "solvers/solvers.h"

namespace {

// Loose enough for the conditioning of roots this far apart, far below what a wrong sign, branch
// or order of terms in a formula costs.
constexpr double kFormulaTolerance = 1e-7;
// Also the least imaginary part DrawRoots gives a complex pair, so the two conjugates lie at least
// 1 apart.
constexpr double kSeparation = 0.5;
constexpr double kRootRange = 8;
constexpr int kPolynomialsPerDegree = 2000;

using Solver = std::function<std::vector<Root>(const std::vector<double>&)>;

// One solver under test. The degree must fit solve, which reads degree + 1 coefficients from its
// vector without checking the size, leading one first.
struct KnownRootsRow {
  const char* name;
  int degree;
  Solver solve;
};

std::vector<Root> SolveByQuadratic(const std::vector<double>& k) {
  double re1, im1, re2, im2;
  SolveQuadratic(k[0], k[1], k[2], re1, im1, re2, im2);
  return {{re1, im1}, {re2, im2}};
}

std::vector<Root> SolveByCubic(const std::vector<double>& k) {
  double disc, re1, im1, re2, im2, re3, im3;
  SolveCubic(k[0], k[1], k[2], k[3], disc, re1, im1, re2, im2, re3, im3);
  return {{re1, im1}, {re2, im2}, {re3, im3}};
}

std::vector<Root> SolveByQuartic(const std::vector<double>& k) {
  double re1, im1, re2, im2, re3, im3, re4, im4;
  bool biquadratic;
  FindQuarticRoots(k[0], k[1], k[2], k[3], k[4], re1, im1, re2, im2, re3, im3, re4, im4,
                   biquadratic);
  return {{re1, im1}, {re2, im2}, {re3, im3}, {re4, im4}};
}

// Splits off one real root, then solves the remaining quartic q4..q0, so x1..x4 also carry the
// error of that root and of the division. The real root goes last.
std::vector<Root> SolveByQuintic(const std::vector<double>& k) {
  double root, q4, q3, q2, q1, q0;
  FindQuinticRoot(k[0], k[1], k[2], k[3], k[4], k[5], root, q4, q3, q2, q1, q0);
  std::vector<Root> roots = SolveByQuartic({q4, q3, q2, q1, q0});
  roots.push_back({root, 0});
  return roots;
}

// Real roots and complex pairs, at least kSeparation apart; odd degrees keep one real root.
std::vector<Root> DrawRoots(std::mt19937_64& random, int degree) {
  std::uniform_real_distribution<double> part(-kRootRange, kRootRange);
  std::uniform_real_distribution<double> imaginary(kSeparation, kRootRange);
  // Degree 5 draws 0, 1 or 2 pairs, which leaves 5, 3 or 1 real roots to fill in.
  std::uniform_int_distribution<int> pairs(0, degree / 2);
  // A set with two roots too close is thrown away whole and drawn afresh, so the loop ends only on
  // a set that keeps the distance.
  for (;;) {
    std::vector<Root> roots;
    const int pairCount = pairs(random);
    for (int i = 0; i < pairCount; ++i) {
      const double re = part(random);
      const double im = imaginary(random);
      roots.push_back({re, im});
      roots.push_back({re, -im});
    }
    while (static_cast<int>(roots.size()) < degree) roots.push_back({part(random), 0});
    bool apart = true;
    for (std::size_t i = 0; i < roots.size(); ++i) {
      for (std::size_t j = i + 1; j < roots.size(); ++j) {
        apart = apart &&
                std::hypot(roots[i].re - roots[j].re, roots[i].im - roots[j].im) >= kSeparation;
      }
    }
    if (apart) return roots;
  }
}

// lead * (x - r1) * ... * (x - rn) in long double, leading coefficient first, rounded to double.
std::vector<double> Expand(double lead, const std::vector<Root>& roots) {
  std::vector<std::complex<long double>> product{lead};
  for (const Root& root : roots) {
    const std::complex<long double> r(root.re, root.im);
    product.push_back(0);
    // Runs from the end down because product[i - 1] must still hold its value from before this
    // root. With lead 1 and roots 2 and 3: {1} becomes {1, -2}, then {1, -5, 6}.
    for (std::size_t i = product.size() - 1; i > 0; --i) product[i] -= r * product[i - 1];
  }
  std::vector<double> coefficients;
  for (const auto& coefficient : product) {
    // The roots come in conjugate pairs or are real, so the imaginary parts cancel up to rounding
    // and can be dropped.
    coefficients.push_back(static_cast<double>(coefficient.real()));
  }
  return coefficients;
}

// Relative for roots beyond the unit circle, absolute within it, so a wanted root at or near 0
// does not blow up the quotient.
double Error(Root got, Root want) {
  return std::hypot(got.re - want.re, got.im - want.im) /
         std::max(1.0, std::hypot(want.re, want.im));
}

// The wanted roots in the order that best matches the solver's, and the worst error of that match.
std::vector<Root> Match(const std::vector<Root>& got, const std::vector<Root>& want,
                        double& worst) {
  std::vector<std::size_t> order(want.size());
  // next_permutation reaches every order only from the ascending one; for five roots that is 120
  // orders.
  std::iota(order.begin(), order.end(), 0);
  std::vector<std::size_t> best = order;
  worst = INFINITY;
  do {
    double error = 0;
    // The error of an order is its worst single root, so one bad root cannot hide behind good
    // ones.
    for (std::size_t i = 0; i < got.size(); ++i)
      error = std::max(error, Error(got[i], want[order[i]]));
    if (error < worst) {
      worst = error;
      best = order;
    }
  } while (std::next_permutation(order.begin(), order.end()));
  std::vector<Root> matched;
  for (std::size_t i : best) matched.push_back(want[i]);
  return matched;
}

void PrintTo(const KnownRootsRow& row, std::ostream* out) {
  *out << row.name;
}

class KnownRoots : public testing::TestWithParam<KnownRootsRow> {};

TEST_P(KnownRoots, come_back_from_the_solver) {
  const KnownRootsRow& row = GetParam();
  // The fixed seed repeats the same polynomials on each run with the same standard library, and
  // each degree gets its own sequence.
  std::mt19937_64 random(20240601 + row.degree);
  std::uniform_real_distribution<double> leadSize(0.25, 4);
  std::bernoulli_distribution negative(0.5);
  for (int n = 0; n < kPolynomialsPerDegree; ++n) {
    const std::vector<Root> want = DrawRoots(random, row.degree);
    // The size stays at 0.25 or more, so the leading coefficient cannot vanish and lower the
    // degree.
    const double lead = negative(random) ? -leadSize(random) : leadSize(random);
    const std::vector<double> coefficients = Expand(lead, want);
    const std::vector<Root> got = row.solve(coefficients);
    double worst;
    const std::vector<Root> matched = Match(got, want, worst);
    if (worst > kFormulaTolerance) {
      std::vector<Want> wanted;
      // matched follows the order of got, so each wanted root stands at the index of the root it
      // was compared with.
      for (const Root& root : matched) wanted.push_back({root.re, root.im, kFormulaTolerance});
      ADD_FAILURE() << "polynomial " << n << ", worst relative error " << worst << "\n"
                    << Describe(coefficients, got, wanted);
      // The first bad polynomial ends the test for this degree, which keeps the report to one
      // case.
      return;
    }
  }
}

const KnownRootsRow kKnownRootsRows[] = {
    {"quadratic", 2, SolveByQuadratic},
    {"cubic", 3, SolveByCubic},
    {"quartic", 4, SolveByQuartic},
    {"quintic", 5, SolveByQuintic},
};

INSTANTIATE_TEST_SUITE_P(Solvers, KnownRoots, testing::ValuesIn(kKnownRootsRows), RowName());

}  // namespace
