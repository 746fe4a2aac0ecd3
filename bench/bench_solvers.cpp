// Time per solve of each root solver, over fixed seeded sets of polynomials of its degree.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <random>
#include <vector>

#include "solvers/solvers.h"

namespace {

constexpr std::size_t kSetSize = 1024;  // a power of two, so the index wraps with a mask

enum class Kind { kRandom, kFromRoots };

using Polynomial = std::vector<double>;  // coefficients, leading first

// Coefficients uniform in [-10, 10], the leading one kept away from zero.
Polynomial DrawRandom(std::mt19937_64& random, int degree) {
  std::uniform_real_distribution<double> coefficient(-10, 10);
  Polynomial polynomial;
  do {
    polynomial.assign(1, coefficient(random));
  } while (std::abs(polynomial[0]) < 0.1);
  for (int i = 0; i < degree; ++i) polynomial.push_back(coefficient(random));
  return polynomial;
}

// lead * the product of (x - root), real roots and complex pairs in [-8, 8], expanded in extended.
Polynomial DrawFromRoots(std::mt19937_64& random, int degree) {
  std::uniform_real_distribution<double> part(-8, 8);
  std::uniform_real_distribution<double> lead(0.25, 4);
  std::uniform_int_distribution<int> pairs(0, degree / 2);
  std::vector<std::complex<long double>> roots;
  for (int i = pairs(random); i > 0; --i) {
    const std::complex<long double> root(part(random), part(random));
    roots.push_back(root);
    roots.push_back(std::conj(root));
  }
  while (static_cast<int>(roots.size()) < degree) roots.push_back(part(random));
  std::vector<std::complex<long double>> product{lead(random)};
  for (const auto& root : roots) {
    product.push_back(0);
    for (std::size_t i = product.size() - 1; i > 0; --i) product[i] -= root * product[i - 1];
  }
  Polynomial polynomial;
  for (const auto& coefficient : product)
    polynomial.push_back(static_cast<double>(coefficient.real()));
  return polynomial;
}

const std::vector<Polynomial>& Set(int degree, Kind kind) {
  static std::vector<Polynomial> sets[6][2];
  std::vector<Polynomial>& set = sets[degree][static_cast<int>(kind)];
  if (set.empty()) {
    std::mt19937_64 random(1000 * degree + static_cast<int>(kind));
    for (std::size_t i = 0; i < kSetSize; ++i) {
      set.push_back(kind == Kind::kRandom ? DrawRandom(random, degree)
                                          : DrawFromRoots(random, degree));
    }
  }
  return set;
}

// Each iteration is one solve, so the reported time is the time per solve.
template <int Degree, class Solve>
void Run(benchmark::State& state, Kind kind, Solve solve) {
  const std::vector<Polynomial>& set = Set(Degree, kind);
  std::size_t i = 0;
  for (auto _ : state) {
    solve(set[i].data());
    i = (i + 1) & (kSetSize - 1);
  }
}

void BM_SolveQuadratic(benchmark::State& state, Kind kind) {
  Run<2>(state, kind, [](const double* k) {
    double re1, im1, re2, im2;
    SolveQuadratic(k[0], k[1], k[2], re1, im1, re2, im2);
    benchmark::DoNotOptimize(re1 + im1 + re2 + im2);
  });
}

void BM_SolveCubic(benchmark::State& state, Kind kind) {
  Run<3>(state, kind, [](const double* k) {
    double disc, re1, im1, re2, im2, re3, im3;
    SolveCubic(k[0], k[1], k[2], k[3], disc, re1, im1, re2, im2, re3, im3);
    benchmark::DoNotOptimize(disc + re1 + im1 + re2 + im2 + re3 + im3);
  });
}

void BM_SolveQuartic(benchmark::State& state, Kind kind) {
  Run<4>(state, kind, [](const double* k) {
    double re1 = 0, im1 = 0, re2 = 0, im2 = 0, re3 = 0, im3 = 0, re4 = 0, im4 = 0;
    bool failed;
    SolveQuartic(k[0], k[1], k[2], k[3], k[4], re1, im1, re2, im2, re3, im3, re4, im4, failed);
    benchmark::DoNotOptimize(re1 + im1 + re2 + im2 + re3 + im3 + re4 + im4);
    benchmark::DoNotOptimize(failed);
  });
}

void BM_SolveBiquadratic(benchmark::State& state, Kind kind) {
  Run<4>(state, kind, [](const double* k) {
    double re1, im1, re2, im2, re3, im3, re4, im4;
    SolveBiquadratic(k[0], k[1], k[2], k[3], k[4], re1, im1, re2, im2, re3, im3, re4, im4);
    benchmark::DoNotOptimize(re1 + im1 + re2 + im2 + re3 + im3 + re4 + im4);
  });
}

void BM_FindQuarticRoots(benchmark::State& state, Kind kind) {
  Run<4>(state, kind, [](const double* k) {
    double re1, im1, re2, im2, re3, im3, re4, im4;
    bool biquadratic;
    FindQuarticRoots(k[0], k[1], k[2], k[3], k[4], re1, im1, re2, im2, re3, im3, re4, im4,
                     biquadratic);
    benchmark::DoNotOptimize(re1 + im1 + re2 + im2 + re3 + im3 + re4 + im4);
    benchmark::DoNotOptimize(biquadratic);
  });
}

void BM_FindQuinticRoot(benchmark::State& state, Kind kind) {
  Run<5>(state, kind, [](const double* k) {
    double root, q4, q3, q2, q1, q0;
    FindQuinticRoot(k[0], k[1], k[2], k[3], k[4], k[5], root, q4, q3, q2, q1, q0);
    benchmark::DoNotOptimize(root + q4 + q3 + q2 + q1 + q0);
  });
}

// The whole degree-five solve: the real root, then the deflated quartic.
void BM_SolveQuintic(benchmark::State& state, Kind kind) {
  Run<5>(state, kind, [](const double* k) {
    double root, q4, q3, q2, q1, q0;
    FindQuinticRoot(k[0], k[1], k[2], k[3], k[4], k[5], root, q4, q3, q2, q1, q0);
    double re1, im1, re2, im2, re3, im3, re4, im4;
    bool biquadratic;
    FindQuarticRoots(q4, q3, q2, q1, q0, re1, im1, re2, im2, re3, im3, re4, im4, biquadratic);
    benchmark::DoNotOptimize(root + re1 + im1 + re2 + im2 + re3 + im3 + re4 + im4);
    benchmark::DoNotOptimize(biquadratic);
  });
}

}  // namespace

BENCHMARK_CAPTURE(BM_SolveQuadratic, random, Kind::kRandom);
BENCHMARK_CAPTURE(BM_SolveQuadratic, from_roots, Kind::kFromRoots);
BENCHMARK_CAPTURE(BM_SolveCubic, random, Kind::kRandom);
BENCHMARK_CAPTURE(BM_SolveCubic, from_roots, Kind::kFromRoots);
BENCHMARK_CAPTURE(BM_SolveQuartic, random, Kind::kRandom);
BENCHMARK_CAPTURE(BM_SolveQuartic, from_roots, Kind::kFromRoots);
BENCHMARK_CAPTURE(BM_SolveBiquadratic, random, Kind::kRandom);
BENCHMARK_CAPTURE(BM_SolveBiquadratic, from_roots, Kind::kFromRoots);
BENCHMARK_CAPTURE(BM_FindQuarticRoots, random, Kind::kRandom);
BENCHMARK_CAPTURE(BM_FindQuarticRoots, from_roots, Kind::kFromRoots);
BENCHMARK_CAPTURE(BM_FindQuinticRoot, random, Kind::kRandom);
BENCHMARK_CAPTURE(BM_FindQuinticRoot, from_roots, Kind::kFromRoots);
BENCHMARK_CAPTURE(BM_SolveQuintic, random, Kind::kRandom);
BENCHMARK_CAPTURE(BM_SolveQuintic, from_roots, Kind::kFromRoots);

BENCHMARK_MAIN();
