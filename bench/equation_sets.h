// Seeded sets of equations for the benchmarks and the evaluation tool, and the solving chain of
// the program for degree 2..5 with the mends switched on or off.
#pragma once

#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "solvers/solvers.h"

namespace equations {

using Polynomial = std::vector<double>;  // leading first

// A root as a solver writes it.
struct Root {
  double re;
  double im;
};

enum class Stage { kChain, kQuarticCall, kQuinticCall, kCubicCall };

// How the program's solver for this degree places its roots (solve/solve_cases.cpp).
inline SlotLayout LayoutOf(const Polynomial& k) {
  switch (k.size() - 1) {
    case 2:
      return {0, k[0] < 0, k[0] < 0};
    case 3:
      return {1, true, false};
    default:
      return {};
  }
}

// The solving chain of the program for degree 2..5: the solver, then (mended) the refinement
// against the typed polynomial. Single calls stop before the refinement.
inline std::vector<Root> Solve(const Polynomial& k, Formulas formulas, Stage stage) {
  const int degree = static_cast<int>(k.size()) - 1;
  double re[5] = {};
  double im[5] = {};
  bool flag;
  double disc;
  switch (degree) {
    case 2:
      SolveQuadratic(k[0], k[1], k[2], re[0], im[0], re[1], im[1]);
      break;
    case 3:
      SolveCubic(k[0], k[1], k[2], k[3], disc, re[0], im[0], re[1], im[1], re[2], im[2], formulas);
      break;
    case 4:
      FindQuarticRoots(k[0], k[1], k[2], k[3], k[4], re[0], im[0], re[1], im[1], re[2], im[2],
                       re[3], im[3], flag, formulas);
      break;
    default: {
      double q4, q3, q2, q1, q0;
      FindQuinticRoot(k[0], k[1], k[2], k[3], k[4], k[5], re[4], q4, q3, q2, q1, q0, formulas);
      FindQuarticRoots(q4, q3, q2, q1, q0, re[0], im[0], re[1], im[1], re[2], im[2], re[3], im[3],
                       flag, formulas);
    }
  }
  if (stage == Stage::kChain && formulas == Formulas::kMended)
    RefineRoots(k.data(), degree, re, im, LayoutOf(k));
  std::vector<Root> roots;
  for (int i = 0; i < degree; ++i) roots.push_back({re[i], im[i]});
  return roots;
}

inline double Uniform(std::mt19937_64& random, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(random);
}

inline double Sign(std::mt19937_64& random) {
  return random() & 1 ? 1.0 : -1.0;
}

inline double Decades(std::mt19937_64& random, double lo, double hi) {
  return Sign(random) * std::pow(10.0, Uniform(random, lo, hi));
}

// lead * prod (x - root), expanded in long double and rounded once.
inline Polynomial Expand(double lead, const std::vector<std::complex<long double>>& roots) {
  std::vector<std::complex<long double>> product{lead};
  for (const auto& root : roots) {
    product.push_back(0);
    for (std::size_t i = product.size() - 1; i > 0; --i) product[i] -= root * product[i - 1];
  }
  Polynomial k;
  for (const auto& c : product) k.push_back(static_cast<double>(c.real()));
  return k;
}

// Roots of the given sizes, real or in conjugate pairs, until there are degree of them.
inline Polynomial FromRoots(std::mt19937_64& random, int degree, double lead, auto size) {
  std::vector<std::complex<long double>> roots;
  while (static_cast<int>(roots.size()) < degree) {
    if (degree - roots.size() >= 2 && random() % 2) {
      const std::complex<long double> root =
          std::polar<long double>(std::fabs(size()), Uniform(random, 0.05, 3.09));
      roots.push_back(root);
      roots.push_back(std::conj(root));
    } else {
      roots.push_back(size());
    }
  }
  return Expand(lead, roots);
}

enum class Kind {
  kRandom,
  kSmallRoots,  // real roots and pairs in [-8, 8]
  kSpread,
  kCluster,
  kWideCoefficients,
  // Single-call kinds besides the four above.
  kExtremeLead,
  kExactMultiple,
  kHugeCoefficients
};
inline const char* const kKindNames[] = {
    "random",       "from roots in [-8, 8]", "from roots 1e-3..1e3", "clusters",
    "coef 1e+-100", "lead 1e+-300",          "exact multiple",       "coef 1e+-300"};

inline Polynomial Draw(std::mt19937_64& random, int degree, Kind kind) {
  switch (kind) {
    case Kind::kRandom: {
      Polynomial k{Sign(random) * Uniform(random, 0.1, 10)};
      for (int i = 0; i < degree; ++i) k.push_back(Uniform(random, -10, 10));
      return k;
    }
    case Kind::kSmallRoots:
      return FromRoots(random, degree, Uniform(random, 0.25, 4),
                       [&] { return Uniform(random, -8, 8); });
    case Kind::kSpread:
      return FromRoots(random, degree, Decades(random, -1, 1),
                       [&] { return Decades(random, -3, 3); });
    case Kind::kCluster: {
      // Two or three roots close together around a centre, the rest spread.
      const double centre = Decades(random, -3, 3);
      const int clustered = 2 + static_cast<int>(random() % std::min(2, degree - 1));
      int made = 0;
      return FromRoots(random, degree, Decades(random, -1, 1), [&] {
        return made++ < clustered ? centre * (1 + Decades(random, -9, -2)) : Decades(random, -3, 3);
      });
    }
    case Kind::kWideCoefficients:
    case Kind::kHugeCoefficients: {
      const double range = kind == Kind::kWideCoefficients ? 100 : 300;
      Polynomial k;
      for (int i = 0; i <= degree; ++i) k.push_back(Decades(random, -range, range));
      return k;
    }
    case Kind::kExtremeLead: {
      Polynomial k{Decades(random, -300, 300)};
      for (int i = 0; i < degree; ++i) k.push_back(Uniform(random, -10, 10));
      return k;
    }
    case Kind::kExactMultiple: {
      // Halves in [-4, 4], some repeated: every coefficient is exact.
      std::vector<std::complex<long double>> roots;
      while (static_cast<int>(roots.size()) < degree) {
        const long double root = static_cast<int>(random() % 17 - 8) / 2.0L;
        const int times = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < times && static_cast<int>(roots.size()) < degree; ++i)
          roots.push_back(root);
      }
      return Expand(static_cast<double>(1 + random() % 4), roots);
    }
  }
  return {};
}

}  // namespace equations
