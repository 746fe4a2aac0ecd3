// Time per solve of each root solver over fixed seeded sets of polynomials of its degree, with the
// count of plainly wrong results beside it: the formulas alone ("Alone"), with their mends
// ("mended"), and with the refinement against the typed polynomial that the program adds ("shown").
#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "equation_sets.h"
#include "reference_roots.h"
#include "solvers/faults.h"
#include "solvers/solvers.h"

namespace {

using equations::Kind;
using equations::Polynomial;

constexpr std::size_t kSetSize = 1024;  // a power of two, so the index wraps with a mask

enum class Mode { kAlone, kMended, kShown };

Formulas FormulasOf(Mode mode) {
  return mode == Mode::kAlone ? Formulas::kAlone : Formulas::kMended;
}

const std::vector<Polynomial>& Set(int degree, Kind kind) {
  static std::map<std::pair<int, Kind>, std::vector<Polynomial>> sets;
  std::vector<Polynomial>& set = sets[{degree, kind}];
  if (set.empty()) {
    std::mt19937_64 random(1000 * degree + static_cast<int>(kind));
    for (std::size_t i = 0; i < kSetSize; ++i) set.push_back(equations::Draw(random, degree, kind));
  }
  return set;
}

// Solves ending in a plainly wrong root over the set, judged against __float128 references once
// per set and mode, outside the timing; a fault counts apart.
void CountWrong(benchmark::State& state, int degree, Kind kind, Mode mode) {
  static std::map<std::tuple<int, Kind, Mode>, std::pair<int, int>> counts;
  const auto key = std::make_tuple(degree, kind, mode);
  if (!counts.count(key)) {
    int wrong = 0;
    int faults = 0;
    for (const Polynomial& k : Set(degree, kind)) {
      std::vector<reference::Shown> shown;
      try {
        const auto stage =
            mode == Mode::kShown ? equations::Stage::kChain : equations::Stage::kQuarticCall;
        for (const auto& root : equations::Solve(k, FormulasOf(mode), stage))
          shown.push_back({root.re, root.im});
      } catch (const NumericFault&) {
        ++faults;
        continue;
      }
      for (const reference::Judged& judged : reference::JudgeRoots(k, shown)) {
        if (judged.plainly_wrong) {
          ++wrong;
          break;
        }
      }
    }
    counts[key] = {wrong, faults};
  }
  state.counters["wrong"] = counts[key].first;
  state.counters["faults"] = counts[key].second;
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
  CountWrong(state, 2, kind, Mode::kMended);
}

void BM_SolveCubic(benchmark::State& state, Kind kind, Mode mode) {
  const Formulas formulas = FormulasOf(mode);
  const bool refine = mode == Mode::kShown;
  Run<3>(state, kind, [&](const double* k) {
    double disc, re[3], im[3];
    SolveCubic(k[0], k[1], k[2], k[3], disc, re[0], im[0], re[1], im[1], re[2], im[2], formulas);
    if (refine) RefineRoots(k, 3, re, im, {1, true, false});
    benchmark::DoNotOptimize(disc + re[0] + im[0] + re[1] + im[1] + re[2] + im[2]);
  });
  CountWrong(state, 3, kind, mode);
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

void BM_FindQuarticRoots(benchmark::State& state, Kind kind, Mode mode) {
  const Formulas formulas = FormulasOf(mode);
  const bool refine = mode == Mode::kShown;
  Run<4>(state, kind, [&](const double* k) {
    double re[4], im[4];
    bool biquadratic;
    FindQuarticRoots(k[0], k[1], k[2], k[3], k[4], re[0], im[0], re[1], im[1], re[2], im[2], re[3],
                     im[3], biquadratic, formulas);
    if (refine) RefineRoots(k, 4, re, im, {});
    benchmark::DoNotOptimize(re[0] + im[0] + re[1] + im[1] + re[2] + im[2] + re[3] + im[3]);
    benchmark::DoNotOptimize(biquadratic);
  });
  CountWrong(state, 4, kind, mode);
}

void BM_FindQuinticRoot(benchmark::State& state, Kind kind) {
  Run<5>(state, kind, [](const double* k) {
    double root, q4, q3, q2, q1, q0;
    FindQuinticRoot(k[0], k[1], k[2], k[3], k[4], k[5], root, q4, q3, q2, q1, q0);
    benchmark::DoNotOptimize(root + q4 + q3 + q2 + q1 + q0);
  });
}

// The whole degree-five solve: the real root, then the deflated quartic, then (shown) all five
// against the quintic.
void BM_SolveQuintic(benchmark::State& state, Kind kind, Mode mode) {
  const Formulas formulas = FormulasOf(mode);
  const bool refine = mode == Mode::kShown;
  Run<5>(state, kind, [&](const double* k) {
    double re[5], im[5] = {0, 0, 0, 0, 0};
    double q4, q3, q2, q1, q0;
    FindQuinticRoot(k[0], k[1], k[2], k[3], k[4], k[5], re[4], q4, q3, q2, q1, q0, formulas);
    bool biquadratic;
    FindQuarticRoots(q4, q3, q2, q1, q0, re[0], im[0], re[1], im[1], re[2], im[2], re[3], im[3],
                     biquadratic, formulas);
    if (refine) RefineRoots(k, 5, re, im, {});
    benchmark::DoNotOptimize(re[4] + re[0] + im[0] + re[1] + im[1] + re[2] + im[2] + re[3] + im[3]);
    benchmark::DoNotOptimize(biquadratic);
  });
  CountWrong(state, 5, kind, mode);
}

// The sets: random coefficients in [-10, 10]; roots in [-8, 8]; roots spread over 1e-3..1e3; two
// or three roots within 1e-9..1e-2 of one another.
#define EACH_SET(bench)                                    \
  BENCHMARK_CAPTURE(bench, random, Kind::kRandom);         \
  BENCHMARK_CAPTURE(bench, from_roots, Kind::kSmallRoots); \
  BENCHMARK_CAPTURE(bench, spread, Kind::kSpread);         \
  BENCHMARK_CAPTURE(bench, clusters, Kind::kCluster)

#define EACH_SET_IN(bench, mode)                                                 \
  BENCHMARK_CAPTURE(bench, random_##mode, Kind::kRandom, Mode::k##mode);         \
  BENCHMARK_CAPTURE(bench, from_roots_##mode, Kind::kSmallRoots, Mode::k##mode); \
  BENCHMARK_CAPTURE(bench, spread_##mode, Kind::kSpread, Mode::k##mode);         \
  BENCHMARK_CAPTURE(bench, clusters_##mode, Kind::kCluster, Mode::k##mode)

}  // namespace

EACH_SET(BM_SolveQuadratic);
EACH_SET_IN(BM_SolveCubic, Alone);
EACH_SET_IN(BM_SolveCubic, Mended);
EACH_SET_IN(BM_SolveCubic, Shown);
EACH_SET(BM_SolveQuartic);
EACH_SET(BM_SolveBiquadratic);
EACH_SET_IN(BM_FindQuarticRoots, Alone);
EACH_SET_IN(BM_FindQuarticRoots, Mended);
EACH_SET_IN(BM_FindQuarticRoots, Shown);
EACH_SET(BM_FindQuinticRoot);
EACH_SET_IN(BM_SolveQuintic, Alone);
EACH_SET_IN(BM_SolveQuintic, Mended);
EACH_SET_IN(BM_SolveQuintic, Shown);

BENCHMARK_MAIN();
