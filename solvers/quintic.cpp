// One real root of the quintic by bisection, and the quartic left when it is divided out.
#include <cmath>
#include <cstdint>

#include "solvers/extended.h"
#include "solvers/solvers.h"

namespace {

// The width the bisection works down to, held in extended.
constexpr Extended kTargetWidth = 1e-15L;

// The sign of a*b, from a product in extended: its exponent range holds the product of any two
// finite doubles, where a double product of two tiny values would underflow to zero.
Extended SignProduct(double a, double b) {
  return Extended(a) * Extended(b);
}

}  // namespace

void FindQuinticRoot(double A, double B, double C, double D, double E, double F, double& root,
                     double& q4, double& q3, double& q2, double& q1, double& q0) {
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

  if (atLo == 0 || atHi == 0) {
    // When both ends are roots, the right one wins.
    root = atHi == 0 ? d : -d;
  } else {
    double lo = -d;
    double hi = d;
    // Enough halvings to take the width 2*d below 1e-15: n = k + 51 for d = 2^k.
    const Extended steps = X87Ln(2 * Extended(d) / kTargetWidth) / X87Ln(2);
    const std::int32_t n = static_cast<std::int32_t>(std::nearbyint(steps));
    bool exact = false;
    for (std::int32_t i = 0; i < n; ++i) {
      const double m = StoreDouble((Extended(lo) + Extended(hi)) / 2);
      const double atM = QuinticValue(m);
      if (atM == 0) {
        // Neither end moves from here on, so every later midpoint would be this same m.
        root = m;
        exact = true;
        break;
      }
      // The value at each point is computed once: a second evaluation would give the same.
      if (SignProduct(atLo, atM) < 0) {
        hi = m;
      } else if (SignProduct(atLo, atM) > 0) {
        lo = m;
        atLo = atM;
      }
    }
    // The middle of the final bracket, not the last midpoint tried.
    if (!exact) root = StoreDouble((Extended(lo) + Extended(hi)) / 2);
  }

  // Division by (x - root): each coefficient afresh from explicit powers, rounded once.
  const Extended x = root;
  q4 = A;
  q3 = StoreDouble(a5 * x + a4);
  q2 = StoreDouble(a5 * x * x + a4 * x + a3);
  q1 = StoreDouble(a5 * x * x * x + a4 * x * x + a3 * x + a2);
  q0 = StoreDouble(a5 * x * x * x * x + a4 * x * x * x + a3 * x * x + a2 * x + a1);
}
