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

#include "reference_roots.h"
#include "solvers/faults.h"
#include "solvers/solvers.h"

namespace {

using reference::Judged;
using reference::Shown;
using reference::Wide;
using Polynomial = std::vector<double>;  // leading first

enum class Stage { kChain, kQuarticCall, kQuinticCall, kCubicCall };

// The solving chain of the program for degree 2..5: the solver, then (mended) the polish against
// the typed polynomial. Single calls stop before the polish.
std::vector<Shown> Solve(const Polynomial& k, Formulas formulas, Stage stage) {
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
  if (stage == Stage::kChain && formulas == Formulas::kRepaired)
    PolishRoots(k.data(), degree, re, im, degree, degree == 3 ? 1 : 0);
  std::vector<Shown> roots;
  for (int i = 0; i < degree; ++i) roots.push_back({re[i], im[i]});
  return roots;
}

double Uniform(std::mt19937_64& random, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(random);
}

double Sign(std::mt19937_64& random) {
  return random() & 1 ? 1.0 : -1.0;
}

double Decades(std::mt19937_64& random, double lo, double hi) {
  return Sign(random) * std::pow(10.0, Uniform(random, lo, hi));
}

// lead * prod (x - root), expanded in long double and rounded once.
Polynomial Expand(double lead, const std::vector<std::complex<long double>>& roots) {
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
Polynomial FromRoots(std::mt19937_64& random, int degree, double lead, auto size) {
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
  kSpread,
  kCluster,
  kWideCoefficients,
  // Single-call kinds besides the four above.
  kExtremeLead,
  kExactMultiple,
  kHugeCoefficients
};
const char* const kKindNames[] = {"random",       "from roots 1e-3..1e3", "clusters",
                                  "coef 1e+-100", "lead 1e+-300",         "exact multiple",
                                  "coef 1e+-300"};

Polynomial Draw(std::mt19937_64& random, int degree, Kind kind) {
  switch (kind) {
    case Kind::kRandom: {
      Polynomial k{Sign(random) * Uniform(random, 0.1, 10)};
      for (int i = 0; i < degree; ++i) k.push_back(Uniform(random, -10, 10));
      return k;
    }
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
    outcome.roots = Solve(k, formulas, stage);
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

// Examples of results still plainly wrong with the mends, for studying what is left.
int g_wrongShown = 0;
int g_wrongShow = 0;

void Compare(const Polynomial& k, Stage stage, Tally& tally, int& shown, int show) {
  const Outcome before = Run(k, Formulas::kSpecified, stage);
  const Outcome after = Run(k, Formulas::kRepaired, stage);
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
    for (int kind = 0; kind < 4; ++kind) {
      std::mt19937_64 random(seed * 131 + degree * 17 + kind);
      Tally tally;
      for (long i = 0; i < perSet; ++i)
        Compare(Draw(random, degree, static_cast<Kind>(kind)), Stage::kChain, tally, shown, show);
      const std::string name = "deg " + std::to_string(degree) + " " + kKindNames[kind];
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
    for (int kind = 0; kind < 7; ++kind) {
      std::mt19937_64 random(seed * 7919 + degree * 29 + kind);
      Tally tally;
      for (long i = 0; i < calls / 21; ++i) {
        Compare(Draw(random, degree, static_cast<Kind>(kind)),
                degree == 3 ? Stage::kCubicCall
                            : (degree == 4 ? Stage::kQuarticCall : Stage::kQuinticCall),
                tally, shown, show);
      }
      const std::string name =
          std::string(solverNames[degree - 3]).substr(0, 13) + " " + kKindNames[kind];
      Print(name.c_str(), tally);
      Add(callTotal, tally);
    }
  }
  Print("all", callTotal);
  return 0;
}
