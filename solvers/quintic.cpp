// One real root of the quintic by bisection, and the quartic left when it is divided out.
#include <cmath>
#include <cstdint>

#include "solvers/extended.h"
#include "solvers/solvers.h"
#include "solvers/steps.h"

namespace {

// The width the bisection works down to, held in extended.
constexpr Extended kTargetWidth = 1e-15L;

// The sign of a*b, from a product in extended: its exponent range holds the product of any two
// finite doubles, where a double product of two tiny values would underflow to zero.
Extended SignProduct(double a, double b) {
  return Extended(a) * Extended(b);
}

// The quotient of a5*x^5 + ... + a0 by (x - root) from the constant end, q0 = -a0/root,
// q(k) = (q(k-1) - a(k))/root, beside the explicit powers from the top. The top forms cancel when
// the root is much larger than the others (2^10 times their geometric mean, |a0/a5|^(1/5) beside
// the root); then, where one cancels by more than 2^20 and this recurrence has cancelled less up to
// that coefficient, it replaces the top form. Elsewhere the top form's cancellation is the
// remainder of an inexact root, and the bottom form is no better. q4 = a5 either way.
void MendDeflation(const Extended (&a)[6], Extended root, Extended (&q)[4]) {
  const Extended r = std::fabs(root);
  if (root == 0 || !(std::fabs(a[5]) * r * r * r * r * r > 0x1p40L * std::fabs(a[0]))) return;
  Extended size = 0;  // sum of |terms| of the top form, by Horner on magnitudes
  Extended fromBottom = 0;
  Extended leastRatio = 1;  // the worst cancellation of the bottom recurrence so far
  Extended topSize[4];
  for (int k = 3; k >= 0; --k) {
    size = k == 3 ? std::fabs(a[5] * root) + std::fabs(a[4])
                  : size * std::fabs(root) + std::fabs(a[k + 1]);
    topSize[k] = size;
  }
  for (int k = 0; k < 4; ++k) {
    const Extended difference = fromBottom - a[k];
    const Extended magnitude = std::fabs(fromBottom) + std::fabs(a[k]);
    if (magnitude > 0) leastRatio = std::fmin(leastRatio, std::fabs(difference) / magnitude);
    fromBottom = difference / root;
    const Extended topRatio = topSize[k] > 0 ? std::fabs(q[k]) / topSize[k] : 1;
    // A top form beyond the double range keeps its overflow fault.
    if (topRatio < 0x1p-20L && leastRatio > topRatio && std::fabs(q[k]) <= DBL_MAX &&
        std::fabs(fromBottom) <= DBL_MAX)
      q[k] = fromBottom;
  }
}

}  // namespace

void FindQuinticRoot(double A, double B, double C, double D, double E, double F, double& root,
                     double& q4, double& q3, double& q2, double& q1, double& q0,
                     Formulas formulas) {
  QuinticSteps steps;
  FindQuinticRoot(A, B, C, D, E, F, root, q4, q3, q2, q1, q0, formulas, steps);
}

void FindQuinticRoot(double A, double B, double C, double D, double E, double F, double& root,
                     double& q4, double& q3, double& q2, double& q1, double& q0, Formulas formulas,
                     QuinticSteps& steps) {
  const Extended a5 = A;
  const Extended a4 = B;
  const Extended a3 = C;
  const Extended a2 = D;
  const Extended a1 = E;
  const Extended a0 = F;

  // Explicit powers summed from the top term down, not Horner's scheme: the digits of the values,
  // and so the signs near a root, depend on it.
  auto QuinticValue = [&](double x) -> double {
    const Extended X = x;
    return StoreDouble(a5 * X * X * X * X * X + a4 * X * X * X * X + a3 * X * X * X + a2 * X * X +
                       a1 * X + a0);
  };

  // Double the symmetric bracket until its ends differ in sign; an equation of odd degree always
  // gets there unless a value leaves the double range first, which raises the overflow fault.
  double d = 1.0;
  double atLo = QuinticValue(-d);
  double atHi = QuinticValue(d);
  while (SignProduct(atLo, atHi) > 0) {
    d = StoreDouble(2 * Extended(d));
    atLo = QuinticValue(-d);
    atHi = QuinticValue(d);
  }
  steps.d = d;
  steps.atLo = atLo;
  steps.atHi = atHi;

  if (atLo == 0 || atHi == 0) {
    // When both ends are roots, the right one wins.
    root = atHi == 0 ? d : -d;
  } else {
    double lo = -d;
    double hi = d;
    // Enough halvings to take the width 2*d below 1e-15: n = k + 51 for d = 2^k.
    const Extended halvings = X87Ln(2 * Extended(d) / kTargetWidth) / X87Ln(2);
    const std::int32_t n = static_cast<std::int32_t>(std::nearbyint(halvings));
    steps.n = n;
    bool exact = false;
    // One halving of [lo, hi] at m; an exact zero at m is the root, and neither end moves from then
    // on, so every later midpoint would be this same m. The value at each point is computed once:
    // a second evaluation would give the same.
    auto Halve = [&](double m) {
      const double atM = QuinticValue(m);
      if (atM == 0) {
        root = m;
        exact = true;
      } else if (SignProduct(atLo, atM) < 0) {
        hi = m;
      } else if (SignProduct(atLo, atM) > 0) {
        lo = m;
        atLo = atM;
      }
    };
    for (std::int32_t i = 0; i < n && !exact; ++i)
      Halve(StoreDouble((Extended(lo) + Extended(hi)) / 2));
    // The fixed count stops at an absolute width of 2^-50, which leaves a tiny root as noise: go
    // on by the same rule until the bracket is narrow beside the root or cannot shrink.
    auto WideBesideRoot = [&](Extended share) {
      return Extended(hi) - Extended(lo) > share * std::fmin(std::fabs(lo), std::fabs(hi));
    };
    if (formulas == Formulas::kMended && !exact && WideBesideRoot(0x1p-30L)) {
      for (int i = 0; i < 2200 && !exact && WideBesideRoot(0x1p-62L); ++i) {
        const double m = StoreDouble((Extended(lo) + Extended(hi)) / 2);
        if (m == lo || m == hi) break;
        Halve(m);
      }
    }
    // The middle of the final bracket, not the last midpoint tried.
    if (!exact) root = StoreDouble((Extended(lo) + Extended(hi)) / 2);
  }

  // Division by (x - root): each coefficient afresh from explicit powers, rounded once.
  const Extended x = root;
  Extended q[4] = {a5 * x * x * x * x + a4 * x * x * x + a3 * x * x + a2 * x + a1,
                   a5 * x * x * x + a4 * x * x + a3 * x + a2, a5 * x * x + a4 * x + a3,
                   a5 * x + a4};
  if (formulas == Formulas::kMended) MendDeflation({a0, a1, a2, a3, a4, a5}, x, q);
  q4 = A;
  q3 = StoreDouble(q[3]);
  q2 = StoreDouble(q[2]);
  q1 = StoreDouble(q[1]);
  q0 = StoreDouble(q[0]);
}
