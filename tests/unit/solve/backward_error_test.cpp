// Seeded equations of degree 3 to 5 built from known roots, through the whole window-free solve:
// every root shown must be as right as the typed equation allows, judged in __float128: within four
// times what its conditioning allows, beside the rounding to 15 digits, of the kind its reference
// has, and solving the equation to a backward error of at most 2^-27.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

#include "reference_roots.h"
#include "seeded_roots.h"
#include "shown_roots.h"
#include "solve/number_text.h"
#include "solve/solve_cases.h"

namespace {

constexpr int kEquationsPerKind = 1000;
// The first of them are also judged against __float128 references, which are slow to find for
// clusters.
constexpr int kJudgedPerKind = 100;
constexpr double kMostBackwardError = 0x1p-27;

enum class Kind { kReal, kPairs, kCluster };

struct Case {
  const char* name;
  int degree;
  Kind kind;
};

using seeded::Decades;

// lead * prod (x - root) for roots spread over 1e-3..1e3: all real, as many conjugate pairs as
// fit, or two or three within 1e-9..1e-2 relative of one another.
std::vector<double> Draw(std::mt19937_64& random, const Case& c) {
  std::vector<std::complex<long double>> roots;
  const double centre = Decades(random, -3, 3);
  while (static_cast<int>(roots.size()) < c.degree) {
    const int left = c.degree - static_cast<int>(roots.size());
    if (c.kind == Kind::kPairs && left >= 2) {
      const std::complex<long double> root =
          std::polar<long double>(std::fabs(Decades(random, -3, 3)),
                                  std::uniform_real_distribution<double>(0.05, 3.09)(random));
      roots.push_back(root);
      roots.push_back(std::conj(root));
    } else if (c.kind == Kind::kCluster && roots.size() < 3) {
      roots.push_back(centre * (1 + Decades(random, -9, -2)));
    } else {
      roots.push_back(Decades(random, -3, 3));
    }
  }
  return seeded::Expand(Decades(random, -1, 1), roots);
}

class ShownRoots : public testing::TestWithParam<Case> {};

TEST_P(ShownRoots, are_as_right_as_the_typed_equation_allows) {
  const Case& c = GetParam();
  std::mt19937_64 random(7 * c.degree + static_cast<int>(c.kind));
  int bad = 0;
  for (int n = 0; n < kEquationsPerKind; ++n) {
    const std::vector<double> drawn = Draw(random, c);
    // The typed texts, A..F with the zeros above the degree, and the doubles they read as.
    const CoefficientTexts texts = TypedTexts(drawn);
    std::vector<double> k;
    for (int i = 5 - c.degree; i < 6; ++i) k.push_back(ParseNumber(texts[i], "."));
    ResultSheet sheet;
    SolveCoefficients(texts, ".", sheet);
    std::vector<reference::Shown> shown;
    for (int i = 0; i < c.degree; ++i) shown.push_back(ReadRoot(sheet.roots[i]));
    std::string typed;
    for (const std::string& text : texts) typed += " " + text;
    if (n >= kJudgedPerKind) {
      for (int i = 0; i < c.degree; ++i) {
        const double error =
            static_cast<double>(reference::BackwardError(k, {shown[i].re, shown[i].im}));
        if (error > kMostBackwardError && bad++ < 5) {
          ADD_FAILURE() << "coefficients" << typed << ": x" << i + 1 << " = " << sheet.roots[i]
                        << " has backward error " << error;
        }
      }
      continue;
    }
    const std::vector<reference::WideComplex> want = reference::ReferenceRoots(k);
    const std::vector<reference::Judged> judged = reference::JudgeAgainst(k, want, shown);
    const std::vector<bool> real = reference::RealReferences(k, want);
    int realWanted = 0, realShown = 0;
    for (int i = 0; i < c.degree; ++i) {
      realWanted += real[i];
      realShown += shown[i].im == 0;
    }
    if (realShown != realWanted && bad++ < 5) {
      ADD_FAILURE() << "coefficients" << typed << ": " << realShown << " real roots shown, "
                    << realWanted << " wanted";
    }
    for (int i = 0; i < c.degree; ++i) {
      const reference::Judged& j = judged[i];
      const double error = static_cast<double>(j.backward);
      if (error > kMostBackwardError && bad++ < 5) {
        ADD_FAILURE() << "coefficients" << typed << ": x" << i + 1 << " = " << sheet.roots[i]
                      << " has backward error " << error;
      }
      if (j.error > 4 * j.allowed + reference::Wide(kShownDigits) * j.size && bad++ < 5) {
        ADD_FAILURE() << "coefficients" << typed << ": x" << i + 1 << " = " << sheet.roots[i]
                      << " is off by " << static_cast<double>(j.error) << ", allowed "
                      << static_cast<double>(j.allowed);
      }
    }
  }
  EXPECT_EQ(bad, 0);
}

const Case kCases[] = {
    {"cubic_real", 3, Kind::kReal},         {"cubic_pairs", 3, Kind::kPairs},
    {"cubic_cluster", 3, Kind::kCluster},   {"quartic_real", 4, Kind::kReal},
    {"quartic_pairs", 4, Kind::kPairs},     {"quartic_cluster", 4, Kind::kCluster},
    {"quintic_real", 5, Kind::kReal},       {"quintic_pairs", 5, Kind::kPairs},
    {"quintic_cluster", 5, Kind::kCluster},
};

INSTANTIATE_TEST_SUITE_P(FromKnownRoots, ShownRoots, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
