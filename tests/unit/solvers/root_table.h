// Shared pieces of the solver tables: expected roots, how they compare, how a bad row reads.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "solvers/faults.h"

// Tolerances are relative to the expected value; kExact compares bits, sign of zero included.
inline constexpr double kExact = 0;
// A few units in the last place of a double.
inline constexpr double kUlps = 1e-15;

// An expected root. A zero component is always compared bit for bit: every zero a solver writes is
// an exact one with a definite sign.
struct Want {
  double re;
  double im;
  double tol = kExact;
};

// An expected double, such as a discriminant or a deflated coefficient.
struct WantValue {
  double value;
  double tol = kExact;
};

struct Root {
  double re;
  double im;
};

inline bool Matches(double got, double want, double tol) {
  if (tol == kExact || want == 0) {
    return std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(want);
  }
  return std::fabs(got - want) <= tol * std::fabs(want);
}

inline std::string Format(const char* format, auto... values) {
  char text[160];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// |P(x)| for the coefficients leading first, by Horner in complex long double: the residual only
// explains a failure, it decides nothing.
inline long double Residual(const std::vector<double>& coefficients, Root x) {
  const std::complex<long double> z(x.re, x.im);
  std::complex<long double> value = 0;
  for (double coefficient : coefficients) value = value * z + static_cast<long double>(coefficient);
  return std::abs(value);
}

inline std::string Describe(const std::vector<double>& coefficients, const std::vector<Root>& got,
                            const std::vector<Want>& want) {
  std::string text = "coefficients, leading first:";
  for (double coefficient : coefficients) text += Format(" %.17g", coefficient);
  text += "\n";
  for (std::size_t i = 0; i < got.size(); ++i) {
    text += Format("x%zu = %.17g %+.17gi, want %.17g %+.17gi", i + 1, got[i].re, got[i].im,
                   want[i].re, want[i].im);
    text += want[i].tol == kExact ? " exactly" : Format(" within %g", want[i].tol);
    text += Format(", residual %.3Lg\n", Residual(coefficients, got[i]));
  }
  return text;
}

// The whole row in one message, every root with its residual, so a bad row shows the whole picture.
inline testing::AssertionResult RootsMatch(const std::vector<double>& coefficients,
                                           const std::vector<Root>& got,
                                           const std::vector<Want>& want) {
  bool good = got.size() == want.size();
  for (std::size_t i = 0; good && i < got.size(); ++i) {
    good =
        Matches(got[i].re, want[i].re, want[i].tol) && Matches(got[i].im, want[i].im, want[i].tol);
  }
  if (good) return testing::AssertionSuccess();
  return testing::AssertionFailure() << Describe(coefficients, got, want);
}

inline testing::AssertionResult ValueMatches(const char* what, double got, WantValue want) {
  if (Matches(got, want.value, want.tol)) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << Format("%s = %.17g, want %.17g", what, got, want.value)
         << (want.tol == kExact ? " exactly" : Format(" within %g", want.tol));
}

// The solve must end with the overflow fault and its exact message.
template <class Solve>
void ExpectOverflowFault(Solve solve) {
  try {
    solve();
    ADD_FAILURE() << "no fault was raised";
  } catch (const OverflowFault& fault) {
    EXPECT_STREQ(fault.what(), "Floating point overflow");
  }
}

// Names each instance of a table-driven test after its row.
struct RowName {
  template <class Row>
  std::string operator()(const testing::TestParamInfo<Row>& info) const {
    return info.param.name;
  }
};
