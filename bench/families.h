// Seeded families of equations that students and engineers type and that no test draws from:
// textbook polynomials, multiple and near-multiple roots, one large root among small ones, tiny and
// huge leading coefficients, scaled copies, zero roots, and the classic named polynomials. The last
// family, an exact zero root beside one of order one and one far beyond, the tests draw from too,
// with seeds of their own.
#pragma once

#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "equation_sets.h"
#include "zero_and_large_roots.h"

namespace families {

using equations::Decades;
using equations::Expand;
using equations::Polynomial;
using equations::Uniform;
using Roots = std::vector<std::complex<long double>>;

enum class Family {
  kTextbook,         // integer roots in [-9, 9], repeats allowed, small integer lead
  kMultiple,         // one root of multiplicity 2..degree, a fraction such as 1/3, the rest apart
  kNearMultiple,     // two roots 1e-12..1e-3 apart relative, real or a pair close to the axis
  kLargeAmongSmall,  // one root of 1e3..1e15 among small integer roots
  kTinyLead,         // 1e-30..1e-5 times x^n before a textbook polynomial of degree n - 1
  kHugeLead,         // 1e5..1e30 times x^n before a textbook polynomial of degree n - 1
  kScaledCopy,       // a textbook polynomial with roots scaled by 1e-8..1e8 and coefficients by
                     // 1e-50..1e50
  kZeroRoots,        // x^k times a textbook polynomial, k = 1..degree - 1
  kClassic,       // Chebyshev, Legendre, Hermite, Laguerre, Wilkinson, (x - 1)^n, x^n +- 1, x^n - 2
  kZeroAndLarge,  // lead x^k (x - r)(x - R) times small factors, r of 0.1..10, R of 1e12..1e40
};
inline const char* const kFamilyNames[] = {
    "textbook",  "multiple",    "near multiple", "large among small", "tiny lead",
    "huge lead", "scaled copy", "zero roots",    "classic",           "zero, small, huge"};
inline constexpr Family kFamilies[] = {
    Family::kTextbook, Family::kMultiple,    Family::kNearMultiple, Family::kLargeAmongSmall,
    Family::kTinyLead, Family::kHugeLead,    Family::kScaledCopy,   Family::kZeroRoots,
    Family::kClassic,  Family::kZeroAndLarge};

inline long double Integer(std::mt19937_64& random, int lo, int hi) {
  return lo + static_cast<int>(random() % static_cast<unsigned>(hi - lo + 1));
}

inline Polynomial Textbook(std::mt19937_64& random, int degree) {
  Roots roots;
  while (static_cast<int>(roots.size()) < degree) {
    // Now and then a pair of complex roots with integer parts.
    if (degree - roots.size() >= 2 && random() % 4 == 0) {
      const std::complex<long double> root(Integer(random, -5, 5), Integer(random, 1, 5));
      roots.push_back(root);
      roots.push_back(std::conj(root));
    } else {
      roots.push_back(Integer(random, -9, 9));
    }
  }
  const double lead = static_cast<double>(Integer(random, 1, 5)) * (random() % 2 ? 1 : -1);
  return Expand(lead, roots);
}

// The classic polynomials of each degree, with integer coefficients.
inline Polynomial Classic(std::mt19937_64& random, int degree) {
  switch (random() % 9) {
    case 0: {  // Chebyshev T_n
      Polynomial t0{1}, t1{1, 0};
      for (int n = 1; n < degree; ++n) {
        Polynomial next(t1.size() + 1, 0.0);
        for (std::size_t i = 0; i < t1.size(); ++i) next[i] += 2 * t1[i];
        for (std::size_t i = 0; i < t0.size(); ++i) next[i + 2] -= t0[i];
        t0 = t1;
        t1 = next;
      }
      return t1;
    }
    case 1: {  // Legendre, times 2^n n! to make it integer: (n+1) P_{n+1} = (2n+1) x P_n - n
               // P_{n-1}
      std::vector<long double> p0{1}, p1{1, 0};
      for (int n = 1; n < degree; ++n) {
        std::vector<long double> next(p1.size() + 1, 0);
        for (std::size_t i = 0; i < p1.size(); ++i) next[i] += (2 * n + 1) * p1[i];
        for (std::size_t i = 0; i < p0.size(); ++i) next[i + 2] -= n * p0[i];
        for (long double& x : next) x /= n + 1;
        p0 = p1;
        p1 = next;
      }
      Polynomial k;
      for (long double x : p1) k.push_back(static_cast<double>(x * 8));
      return k;
    }
    case 2: {  // Hermite (physicists'): H_{n+1} = 2x H_n - 2n H_{n-1}
      Polynomial h0{1}, h1{2, 0};
      for (int n = 1; n < degree; ++n) {
        Polynomial next(h1.size() + 1, 0.0);
        for (std::size_t i = 0; i < h1.size(); ++i) next[i] += 2 * h1[i];
        for (std::size_t i = 0; i < h0.size(); ++i) next[i + 2] -= 2 * n * h0[i];
        h0 = h1;
        h1 = next;
      }
      return h1;
    }
    case 3: {  // Laguerre times n!: (n+1) L_{n+1} = (2n+1-x) L_n - n L_{n-1}
      std::vector<long double> l0{1}, l1{-1, 1};
      for (int n = 1; n < degree; ++n) {
        std::vector<long double> next(l1.size() + 1, 0);
        for (std::size_t i = 0; i < l1.size(); ++i) {
          next[i] -= l1[i];
          next[i + 1] += (2 * n + 1) * l1[i];
        }
        for (std::size_t i = 0; i < l0.size(); ++i) next[i + 2] -= n * l0[i];
        for (long double& x : next) x /= n + 1;
        l0 = l1;
        l1 = next;
      }
      long double factorial = 1;
      for (int n = 2; n <= degree; ++n) factorial *= n;
      Polynomial k;
      for (long double x : l1) k.push_back(static_cast<double>(x * factorial));
      return k;
    }
    case 4: {  // Wilkinson's (x - 1)(x - 2)...(x - n)
      Roots roots;
      for (int i = 1; i <= degree; ++i) roots.push_back(i);
      return Expand(1, roots);
    }
    case 5:
      return Expand(1, Roots(degree, 1.0L));
    case 6:
    case 7: {  // x^n - 1, x^n + 1
      Polynomial k(degree + 1, 0.0);
      k[0] = 1;
      k[degree] = random() % 2 ? 1 : -1;
      return k;
    }
    default: {
      Polynomial k(degree + 1, 0.0);
      k[0] = 1;
      k[degree] = -2;
      return k;
    }
  }
}

inline Polynomial Draw(std::mt19937_64& random, int degree, Family family) {
  switch (family) {
    case Family::kTextbook:
      return Textbook(random, degree);
    case Family::kMultiple: {
      const long double root = Integer(random, -9, 9) / Integer(random, 1, 7);
      const int times = 2 + static_cast<int>(random() % (degree - 1));
      Roots roots(times, root);
      while (static_cast<int>(roots.size()) < degree) roots.push_back(Uniform(random, -5, 5));
      return Expand(static_cast<double>(Integer(random, 1, 4)), roots);
    }
    case Family::kNearMultiple: {
      const long double centre = Decades(random, -1, 1);
      const long double apart = std::fabs(Decades(random, -12, -3));
      Roots roots;
      if (random() % 2) {
        roots = {centre, centre * (1 + apart)};
      } else {
        roots = {{centre, centre * apart}, {centre, -centre * apart}};
      }
      while (static_cast<int>(roots.size()) < degree) roots.push_back(Decades(random, -1, 1));
      return Expand(1, roots);
    }
    case Family::kLargeAmongSmall: {
      Roots roots{Decades(random, 3, 15)};
      while (static_cast<int>(roots.size()) < degree) roots.push_back(Integer(random, -9, 9));
      return Expand(1, roots);
    }
    case Family::kTinyLead:
    case Family::kHugeLead: {
      const bool tiny = family == Family::kTinyLead;
      Polynomial k = Textbook(random, degree - 1);
      k.insert(k.begin(), tiny ? Decades(random, -30, -5) : Decades(random, 5, 30));
      return k;
    }
    case Family::kScaledCopy: {
      const Polynomial base = Textbook(random, degree);
      const double s = std::fabs(Decades(random, -8, 8));
      const double scale = std::fabs(Decades(random, -50, 50));
      // p(x / s) * s^n * scale: the roots times s.
      Polynomial k;
      for (int i = 0; i <= degree; ++i)
        k.push_back(static_cast<double>(static_cast<long double>(base[i]) *
                                        std::pow(static_cast<long double>(s), i) * scale));
      return k;
    }
    case Family::kZeroRoots: {
      const int zeros = 1 + static_cast<int>(random() % (degree - 1));
      Polynomial k = Textbook(random, degree - zeros);
      for (int i = 0; i < zeros; ++i) k.push_back(0);
      return k;
    }
    case Family::kZeroAndLarge:
      return zero_and_large::Draw(random, degree);
    case Family::kClassic: {
      Polynomial k = Classic(random, degree);
      // Some scaled: the roots times a power of ten.
      if (random() % 2) {
        const long double s = std::pow(10.0L, Integer(random, -6, 6));
        for (int i = 0; i <= degree; ++i) k[i] = static_cast<double>(k[i] * std::pow(s, i));
      }
      return k;
    }
  }
  return {};
}

}  // namespace families
