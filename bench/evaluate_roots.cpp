// How often the solvers show a plainly wrong root, with the mends and without them, over seeded
// sets of equations judged against __float128 references; call by call, whether a mend ever made a
// sound result worse; the roots the window shows beside a companion-matrix QR in double (GSL) on
// equations built from known roots; and families of equations that no test draws from, the last
// of them (an exact zero root beside one of order one and one far beyond) also solved with the
// formulas alone beside the program.
//
//   evaluate_roots [--seed N] [--per-set N] [--calls N] [--qr-per-set N] [--family-size N]
//                  [--show N] [--show-wrong N]
//
// --per-set equations in each of the 16 sets of whole solves (degree 2..5 times four kinds),
// --calls single solver calls in all, --qr-per-set equations of each degree and roots set against
// the QR, --family-size equations of each degree and family, --show examples of sound results made
// worse, --show-wrong examples of whole solves still plainly wrong with the mends.
//
// Columns, 0 with the formulas alone and 1 as the program solves: faults; new faults; plainly wrong
// results, and those of them with a wrong root that a double could show (inrng1); sound results
// (not plainly wrong) with the formulas alone, how many of them changed at all and how many got
// worse; results right to the conditioning with the right number of real roots, how many of those
// changed at all; and the largest relative error of a root.
#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "equation_sets.h"
#include "families.h"
#include "reference_roots.h"
#include "shown_roots.h"
#include "solve/solve_cases.h"
#include "solvers/extended.h"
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
  bool wrongInRange = false;  // a plainly wrong root that a double could show
  bool right = true;          // every root right to the conditioning, and the kinds right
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
  const std::vector<reference::WideComplex> want = reference::ReferenceRoots(k);
  outcome.judged = reference::JudgeAgainst(k, want, outcome.roots);
  // Right needs the right number of real roots too.
  int realWanted = 0, realShown = 0;
  for (const bool real : reference::RealReferences(k, want)) realWanted += real;
  for (const Shown& root : outcome.roots) realShown += root.im == 0;
  outcome.right = realWanted == realShown;
  for (const Judged& j : outcome.judged) {
    outcome.wrong = outcome.wrong || j.plainly_wrong;
    // A root below the double range cannot be shown as it is.
    if (j.plainly_wrong && !(j.size < Wide(DBL_MIN))) outcome.wrongInRange = true;
    outcome.right = outcome.right && reference::RightToConditioning(j);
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
  long rightBefore = 0, rightChanged = 0, rightAfter = 0, wrongInRangeAfter = 0;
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
  tally.rightAfter += after.right;
  tally.wrongInRangeAfter += after.wrongInRange;
  if (before.right) {
    ++tally.rightBefore;
    tally.rightChanged += !Same(before, after);
  }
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
  std::printf("%-26s %7ld %6ld %6ld %4ld %7ld %7ld %6ld %7ld %6ld %5ld %7ld %6ld %7ld  %.1e\n",
              name, t.solves, t.faultsBefore, t.faultsAfter, t.newFaults, t.wrongBefore,
              t.wrongAfter, t.wrongInRangeAfter, t.soundBefore, t.soundChanged, t.soundWorse,
              t.rightBefore, t.rightChanged, t.rightAfter, t.worstRelativeAfter);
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
  sum.rightBefore += t.rightBefore;
  sum.rightChanged += t.rightChanged;
  sum.rightAfter += t.rightAfter;
  sum.wrongInRangeAfter += t.wrongInRangeAfter;
  sum.worstRelativeAfter = std::max(sum.worstRelativeAfter, t.worstRelativeAfter);
}

void Header(const char* title) {
  std::printf("\n%s\n%-26s %7s %6s %6s %4s %7s %7s %6s %7s %6s %5s %7s %6s %7s  %s\n", title, "set",
              "solves", "fault0", "fault1", "new", "wrong0", "wrong1", "inrng1", "sound0", "changd",
              "worse", "right0", "changd", "right1", "worst rel1");
}

// The roots the window shows for k (degree 2..5), read back from its texts: 15 digits, as the user
// sees them. The texts typed are the coefficients to 17 digits, which read back exactly.
bool WindowRoots(const Polynomial& k, std::vector<Shown>& roots, std::vector<std::string>& texts) {
  const int degree = static_cast<int>(k.size()) - 1;
  ResultSheet sheet;
  try {
    SolveCoefficients(TypedTexts(k), ".", sheet);
  } catch (const NumericFault&) {
    return false;
  }
  roots.clear();
  texts.clear();
  for (int i = 0; i < degree; ++i) {
    roots.push_back(ReadRoot(sheet.roots[i]));
    texts.push_back(sheet.roots[i]);
  }
  return true;
}

// A companion-matrix QR in double: GSL's balanced Hessenberg QR. False where it does not converge.
bool QrRoots(const Polynomial& k, std::vector<Shown>& roots) {
  const int degree = static_cast<int>(k.size()) - 1;
  std::vector<double> ascending(k.rbegin(), k.rend());
  std::vector<double> z(2 * degree);
  gsl_poly_complex_workspace* work = gsl_poly_complex_workspace_alloc(degree + 1);
  const int status = gsl_poly_complex_solve(ascending.data(), degree + 1, work, z.data());
  gsl_poly_complex_workspace_free(work);
  if (status != GSL_SUCCESS) return false;
  roots.clear();
  for (int i = 0; i < degree; ++i) roots.push_back({z[2 * i], z[2 * i + 1]});
  return true;
}

int RealCount(const std::vector<Shown>& roots) {
  int count = 0;
  for (const Shown& root : roots) count += root.im == 0;
  return count;
}

int RealCount(const std::vector<bool>& real) {
  return static_cast<int>(std::count(real.begin(), real.end(), true));
}

double Quantile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  return values[at];
}

// Per degree, the relative error of every root over the sets built from roots, shown and by QR,
// and the equations whose count of real roots each gets wrong.
void CompareWithQr(unsigned long seed, long perSet) {
  std::printf(
      "\nRoots shown (15 digits) beside a companion-matrix QR in double (GSL), equations "
      "built from roots\n%-28s %6s %9s %9s %9s %9s %6s %6s %6s\n",
      "set", "equs", "worst", "p99", "QR worst", "QR p99", "faults", "kinds", "QR kinds");
  constexpr Kind kRootKinds[] = {Kind::kSmallRoots, Kind::kSpread, Kind::kCluster};
  for (int degree = 2; degree <= 5; ++degree) {
    std::vector<double> allShown, allQr;
    long allEquations = 0, allFaults = 0, allKinds = 0, allQrKinds = 0;
    for (const Kind kind : kRootKinds) {
      std::mt19937_64 random(seed * 104729 + degree * 31 + static_cast<int>(kind));
      std::vector<double> shownErrors, qrErrors;
      long faults = 0, kinds = 0, qrKinds = 0;
      for (long n = 0; n < perSet; ++n) {
        const Polynomial k = Draw(random, degree, kind);
        const std::vector<reference::WideComplex> want = reference::ReferenceRoots(k);
        const int realWanted = RealCount(reference::RealReferences(k, want));
        std::vector<Shown> shown, qr;
        std::vector<std::string> texts;
        if (!WindowRoots(k, shown, texts)) {
          ++faults;
        } else {
          for (const Judged& j : reference::JudgeAgainst(k, want, shown))
            shownErrors.push_back(static_cast<double>(j.relative));
          kinds += RealCount(shown) != realWanted;
        }
        if (QrRoots(k, qr)) {
          for (const Judged& j : reference::JudgeAgainst(k, want, qr))
            qrErrors.push_back(static_cast<double>(j.relative));
          qrKinds += RealCount(qr) != realWanted;
        } else {
          ++qrKinds;
        }
      }
      const std::string name =
          "deg " + std::to_string(degree) + " " + kKindNames[static_cast<int>(kind)];
      std::printf("%-28s %6ld %9.2e %9.2e %9.2e %9.2e %6ld %6ld %6ld\n", name.c_str(), perSet,
                  Quantile(shownErrors, 1), Quantile(shownErrors, 0.99), Quantile(qrErrors, 1),
                  Quantile(qrErrors, 0.99), faults, kinds, qrKinds);
      allShown.insert(allShown.end(), shownErrors.begin(), shownErrors.end());
      allQr.insert(allQr.end(), qrErrors.begin(), qrErrors.end());
      allEquations += perSet;
      allFaults += faults;
      allKinds += kinds;
      allQrKinds += qrKinds;
    }
    const std::string name = "deg " + std::to_string(degree) + " all roots sets";
    std::printf("%-28s %6ld %9.2e %9.2e %9.2e %9.2e %6ld %6ld %6ld\n", name.c_str(), allEquations,
                Quantile(allShown, 1), Quantile(allShown, 0.99), Quantile(allQr, 1),
                Quantile(allQr, 0.99), allFaults, allKinds, allQrKinds);
  }
}

std::mt19937_64 FamilyRandom(unsigned long seed, int degree, families::Family family) {
  return std::mt19937_64(seed * 15485863 + degree * 37 + static_cast<int>(family));
}

// Families that no test draws from, through the whole window-free solve: plainly wrong roots
// outside the faults, exact zero roots not shown as "0", and wrong counts of real roots beside QR.
void EvaluateFamilies(unsigned long seed, long size, int show) {
  std::printf(
      "\nFamilies no test draws from (the last with seeds the tests do not use), as the window "
      "shows them\n%-30s %6s %6s %6s %6s "
      "%6s %8s %9s\n",
      "family", "equs", "faults", "wrong", "zeros", "kinds", "QR kinds", "QR wrong");
  int shown = 0;
  std::array<long, 7> total{};
  for (int degree = 2; degree <= 5; ++degree) {
    for (const families::Family family : families::kFamilies) {
      std::mt19937_64 random = FamilyRandom(seed, degree, family);
      long faults = 0, wrong = 0, zeros = 0, kinds = 0, qrKinds = 0, qrWrong = 0;
      for (long n = 0; n < size; ++n) {
        const Polynomial k = families::Draw(random, degree, family);
        const std::vector<reference::WideComplex> want = reference::ReferenceRoots(k);
        const int realWanted = RealCount(reference::RealReferences(k, want));
        std::vector<Shown> roots, qr;
        std::vector<std::string> texts;
        if (QrRoots(k, qr)) {
          qrKinds += RealCount(qr) != realWanted;
          bool bad = false;
          for (const Judged& j : reference::JudgeAgainst(k, want, qr)) bad = bad || j.plainly_wrong;
          qrWrong += bad;
        } else {
          ++qrKinds;
          ++qrWrong;
        }
        if (!WindowRoots(k, roots, texts)) {
          ++faults;
          continue;
        }
        const std::vector<Judged> judged = reference::JudgeAgainst(k, want, roots);
        bool bad = false;
        for (const Judged& j : judged) bad = bad || j.plainly_wrong;
        wrong += bad;
        int trailing = 0;
        while (trailing < degree && k[degree - trailing] == 0) ++trailing;
        const long zeroTexts = std::count(texts.begin(), texts.end(), "0");
        zeros += zeroTexts < trailing;
        kinds += RealCount(roots) != realWanted;
        if ((bad || zeroTexts < trailing) && shown++ < show)
          std::printf("  wrong:\n%s", Describe(k, roots, judged).c_str());
      }
      const std::string name =
          "deg " + std::to_string(degree) + " " + families::kFamilyNames[static_cast<int>(family)];
      std::printf("%-30s %6ld %6ld %6ld %6ld %6ld %8ld %9ld\n", name.c_str(), size, faults, wrong,
                  zeros, kinds, qrKinds, qrWrong);
      const long row[] = {size, faults, wrong, zeros, kinds, qrKinds, qrWrong};
      for (int i = 0; i < 7; ++i) total[i] += row[i];
    }
  }
  std::printf("%-30s %6ld %6ld %6ld %6ld %6ld %8ld %9ld\n", "all", total[0], total[1], total[2],
              total[3], total[4], total[5], total[6]);
}

// The equations of the family table with an exact zero root, one of order one and one of
// 1e12..1e40, solved as the whole solves above: the formulas alone beside the program.
void CompareZeroAndLarge(unsigned long seed, long size, int show) {
  Header("Whole solves of the family zero, small, huge (the equations of the family table)");
  constexpr families::Family kFamily = families::Family::kZeroAndLarge;
  Tally total;
  int shown = 0;
  for (int degree = 2; degree <= 5; ++degree) {
    std::mt19937_64 random = FamilyRandom(seed, degree, kFamily);
    Tally tally;
    for (long n = 0; n < size; ++n)
      Compare(families::Draw(random, degree, kFamily), Stage::kChain, tally, shown, show);
    const std::string name =
        "deg " + std::to_string(degree) + " " + families::kFamilyNames[static_cast<int>(kFamily)];
    Print(name.c_str(), tally);
    Add(total, tally);
  }
  Print("all", total);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  unsigned long seed = 20261216;
  long perSet = 1000;
  long calls = 50000;
  long qrPerSet = 1000;
  long familySize = 500;
  int show = 5;
  LoadX87ControlWord();
  gsl_set_error_handler_off();
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--seed")) seed = std::strtoul(argv[i + 1], nullptr, 10);
    if (!std::strcmp(argv[i], "--per-set")) perSet = std::strtol(argv[i + 1], nullptr, 10);
    if (!std::strcmp(argv[i], "--calls")) calls = std::strtol(argv[i + 1], nullptr, 10);
    if (!std::strcmp(argv[i], "--qr-per-set")) qrPerSet = std::strtol(argv[i + 1], nullptr, 10);
    if (!std::strcmp(argv[i], "--family-size")) familySize = std::strtol(argv[i + 1], nullptr, 10);
    if (!std::strcmp(argv[i], "--show")) show = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--show-wrong")) g_wrongShow = std::atoi(argv[i + 1]);
  }
  std::printf("seed %lu; 0 = the formulas alone, 1 = mended (and refined in the chain)\n", seed);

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
  Header("Single solver calls, before any refinement");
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

  // The same calls, each refined as the program refines the roots it shows.
  shown = 0;
  Header("The same single solver calls, refined as the program shows them");
  Tally refinedTotal;
  for (int degree = 3; degree <= 5; ++degree) {
    for (const Kind kind : kCallKinds) {
      std::mt19937_64 random(seed * 7919 + degree * 29 + static_cast<int>(kind));
      Tally tally;
      for (long i = 0; i < calls / 21; ++i)
        Compare(Draw(random, degree, kind), Stage::kChain, tally, shown, show);
      const std::string name = std::string(solverNames[degree - 3]).substr(0, 13) + " " +
                               kKindNames[static_cast<int>(kind)];
      Print(name.c_str(), tally);
      Add(refinedTotal, tally);
    }
  }
  Print("all", refinedTotal);

  CompareWithQr(seed, qrPerSet);
  EvaluateFamilies(seed, familySize, g_wrongShow);
  CompareZeroAndLarge(seed, familySize, show);
  return 0;
}
