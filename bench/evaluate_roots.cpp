// How often the solvers show a plainly wrong root, with the mends and without them, over seeded
// sets of equations judged against __float128 references; and, call by call, whether a mend ever
// made a sound result worse.
//
//   evaluate_roots [--seed N] [--per-set N] [--calls N] [--show N] [--show-wrong N]
//
// --per-set equations in each of the 16 sets of whole solves (degree 2..5 times four kinds),
// --calls single solver calls in all, --show examples of sound results made worse, --show-wrong
// examples of whole solves still plainly wrong with the mends.
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "equation_sets.h"
#include "reference_roots.h"
#include "solvers/faults.h"
#include "solvers/solvers.h"

namespace {

using equations::Draw;
using equations::Kind;
using equations::kKindNames;
using equations::Polynomial;
using equations::Solve;
using equations::Stage;
using reference::Judged;
using reference::Shown;
using reference::Wide;

std::string Describe(const Polynomial& k, const std::vector<Shown>& roots,
                     const std::vector<Judged>& judged) {
  std::string text = "   ";
  char buffer[128];
  for (double c : k) {
    std::snprintf(buffer, sizeof buffer, " %.17g", c);
    text += buffer;
  }
  text += "\n";
  for (std::size_t i = 0; i < roots.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, "      %.17g %+.17gi  rel %.2e  allowed %.2e  be %.2e%s\n",
                  roots[i].re, roots[i].im, static_cast<double>(judged[i].relative),
                  static_cast<double>(judged[i].allowed), static_cast<double>(judged[i].backward),
                  judged[i].plainly_wrong ? "  WRONG" : "");
    text += buffer;
  }
  return text;
}

struct Outcome {
  bool fault = false;
  std::vector<Shown> roots;
  std::vector<Judged> judged;
  bool wrong = false;
  double worst = 0;  // the largest error over what the conditioning allows, at least one ulp
  double worstRelative = 0;
};

Outcome Run(const Polynomial& k, Formulas formulas, Stage stage) {
  Outcome outcome;
  try {
    for (const equations::Root& root : Solve(k, formulas, stage))
      outcome.roots.push_back({root.re, root.im});
  } catch (const NumericFault&) {
    outcome.fault = true;
    return outcome;
  }
  for (const Shown& root : outcome.roots) {
    if (!std::isfinite(root.re) || !std::isfinite(root.im)) {
      outcome.fault = true;
      return outcome;
    }
  }
  outcome.judged = reference::JudgeRoots(k, outcome.roots);
  for (const Judged& j : outcome.judged) {
    outcome.wrong = outcome.wrong || j.plainly_wrong;
    const Wide floor = std::max(j.allowed, Wide(0x1p-53) * j.size);
    const double ratio =
        floor > 0 ? static_cast<double>(j.error / floor) : (j.error > 0 ? 1e300 : 0);
    outcome.worst = std::max(outcome.worst, ratio);
    outcome.worstRelative = std::max(outcome.worstRelative, static_cast<double>(j.relative));
  }
  return outcome;
}

bool Same(const Outcome& a, const Outcome& b) {
  if (a.fault != b.fault || a.roots.size() != b.roots.size()) return false;
  for (std::size_t i = 0; i < a.roots.size(); ++i) {
    if (std::memcmp(&a.roots[i], &b.roots[i], sizeof(Shown)) != 0) return false;
  }
  return true;
}

// Worse: now plainly wrong, or more than twice as far off as before and beyond 16 times what the
// conditioning allows.
bool Worse(const Outcome& before, const Outcome& after) {
  if (after.wrong) return true;
  return after.worst > 2 * before.worst && after.worst > 16;
}

struct Tally {
  long solves = 0, faultsBefore = 0, faultsAfter = 0, newFaults = 0;
  long wrongBefore = 0, wrongAfter = 0, soundBefore = 0, soundChanged = 0, soundWorse = 0;
  double worstRelativeAfter = 0;
};

// The sets of whole solves, and the kinds of single solver calls.
constexpr Kind kEquationKinds[] = {Kind::kRandom, Kind::kSpread, Kind::kCluster,
                                   Kind::kWideCoefficients};
constexpr Kind kCallKinds[] = {Kind::kRandom,           Kind::kSpread,      Kind::kCluster,
                               Kind::kWideCoefficients, Kind::kExtremeLead, Kind::kExactMultiple,
                               Kind::kHugeCoefficients};

// Examples of results still plainly wrong with the mends, for studying what is left.
int g_wrongShown = 0;
int g_wrongShow = 0;

void Compare(const Polynomial& k, Stage stage, Tally& tally, int& shown, int show) {
  const Outcome before = Run(k, Formulas::kAlone, stage);
  const Outcome after = Run(k, Formulas::kMended, stage);
  ++tally.solves;
  tally.faultsBefore += before.fault;
  tally.faultsAfter += after.fault;
  tally.newFaults += after.fault && !before.fault;
  if (before.fault || after.fault) return;
  tally.wrongBefore += before.wrong;
  tally.wrongAfter += after.wrong;
  tally.worstRelativeAfter = std::max(tally.worstRelativeAfter, after.worstRelative);
  if (after.wrong && stage == Stage::kChain && g_wrongShown++ < g_wrongShow) {
    std::printf("  still plainly wrong:\n%s", Describe(k, after.roots, after.judged).c_str());
  }
  if (before.wrong) return;
  ++tally.soundBefore;
  if (Same(before, after)) return;
  ++tally.soundChanged;
  if (!Worse(before, after)) return;
  ++tally.soundWorse;
  if (shown++ < show) {
    std::printf("  a sound result got worse:\n%s    became\n%s",
                Describe(k, before.roots, before.judged).c_str(),
                Describe(k, after.roots, after.judged).c_str());
  }
}

void Print(const char* name, const Tally& t) {
  std::printf("%-26s %7ld %6ld %6ld %4ld %7ld %7ld %7ld %6ld %5ld  %.1e\n", name, t.solves,
              t.faultsBefore, t.faultsAfter, t.newFaults, t.wrongBefore, t.wrongAfter,
              t.soundBefore, t.soundChanged, t.soundWorse, t.worstRelativeAfter);
}

void Add(Tally& sum, const Tally& t) {
  sum.solves += t.solves;
  sum.faultsBefore += t.faultsBefore;
  sum.faultsAfter += t.faultsAfter;
  sum.newFaults += t.newFaults;
  sum.wrongBefore += t.wrongBefore;
  sum.wrongAfter += t.wrongAfter;
  sum.soundBefore += t.soundBefore;
  sum.soundChanged += t.soundChanged;
  sum.soundWorse += t.soundWorse;
  sum.worstRelativeAfter = std::max(sum.worstRelativeAfter, t.worstRelativeAfter);
}

void Header(const char* title) {
  std::printf("\n%s\n%-26s %7s %6s %6s %4s %7s %7s %7s %6s %5s  %s\n", title, "set", "solves",
              "fault0", "fault1", "new", "wrong0", "wrong1", "sound0", "changd", "worse",
              "worst rel1");
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  unsigned long seed = 20261216;
  long perSet = 1000;
  long calls = 50000;
  int show = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--seed")) seed = std::strtoul(argv[i + 1], nullptr, 10);
    if (!std::strcmp(argv[i], "--per-set")) perSet = std::strtol(argv[i + 1], nullptr, 10);
    if (!std::strcmp(argv[i], "--calls")) calls = std::strtol(argv[i + 1], nullptr, 10);
    if (!std::strcmp(argv[i], "--show")) show = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--show-wrong")) g_wrongShow = std::atoi(argv[i + 1]);
  }
  std::printf("seed %lu; 0 = the formulas alone, 1 = mended (and polished in the chain)\n", seed);

  int shown = 0;
  Header("Whole solves: degree 2..5, each set seeded");
  Tally total;
  for (int degree = 2; degree <= 5; ++degree) {
    for (const Kind kind : kEquationKinds) {
      std::mt19937_64 random(seed * 131 + degree * 17 + static_cast<int>(kind));
      Tally tally;
      for (long i = 0; i < perSet; ++i)
        Compare(Draw(random, degree, kind), Stage::kChain, tally, shown, show);
      const std::string name =
          "deg " + std::to_string(degree) + " " + kKindNames[static_cast<int>(kind)];
      Print(name.c_str(), tally);
      Add(total, tally);
    }
  }
  Print("all", total);

  shown = 0;
  Header("Single solver calls, before any polish");
  Tally callTotal;
  const char* const solverNames[] = {"SolveCubic", "FindQuarticRoots", "FindQuinticRoot+quartic"};
  for (int degree = 3; degree <= 5; ++degree) {
    for (const Kind kind : kCallKinds) {
      std::mt19937_64 random(seed * 7919 + degree * 29 + static_cast<int>(kind));
      Tally tally;
      for (long i = 0; i < calls / 21; ++i) {
        Compare(Draw(random, degree, kind),
                degree == 3 ? Stage::kCubicCall
                            : (degree == 4 ? Stage::kQuarticCall : Stage::kQuinticCall),
                tally, shown, show);
      }
      const std::string name = std::string(solverNames[degree - 3]).substr(0, 13) + " " +
                               kKindNames[static_cast<int>(kind)];
      Print(name.c_str(), tally);
      Add(callTotal, tally);
    }
  }
  Print("all", callTotal);
  return 0;
}
