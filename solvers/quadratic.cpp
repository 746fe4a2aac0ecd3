// The quadratic formula in extended precision, with the small real root kept from cancellation.
#include "solvers/extended.h"
#include "solvers/solvers.h"
#include "solvers/steps.h"

void SolveQuadratic(double a, double b, double c, double& re1, double& im1, double& re2,
                    double& im2) {
  QuadraticSteps steps;
  SolveQuadratic(a, b, c, re1, im1, re2, im2, steps);
}

void SolveQuadratic(double a, double b, double c, double& re1, double& im1, double& re2,
                    double& im2, QuadraticSteps& steps) {
  const Extended A = a;
  const Extended B = b;
  const Extended C = c;
  // Kept in extended: rounding it to double would turn a close complex pair into a false double
  // root.
  const Extended delta = B * B - (4 * A) * C;
  steps.delta = delta;
  if (delta >= 0) {
    const Extended s = X87Sqrt(delta);
    steps.s = s;
    // The root whose numerator would subtract two nearly equal values comes from the product of the
    // roots, c/a, instead, so it keeps its digits when b*b dwarfs 4*a*c.
    if (B > 0) {
      re1 = StoreDouble((2 * C) / (-B - s));
      im1 = 0.0;
      re2 = StoreDouble((-B - s) / (2 * A));
      im2 = 0.0;
    } else if (B < 0) {
      re1 = StoreDouble((s + (-B)) / (2 * A));
      im1 = 0.0;
      re2 = StoreDouble((2 * C) / (s + (-B)));
      im2 = 0.0;
    } else {
      re1 = StoreDouble((s + (-B)) / (2 * A));
      im1 = 0.0;
      re2 = StoreDouble((-B - s) / (2 * A));
      im2 = 0.0;
    }
    return;
  }
  // The products in the opposite order give exactly -delta, so the radicand is positive.
  const Extended t = X87Sqrt((4 * A) * C - B * B);
  re1 = StoreDouble(((-B) / 2) / A);
  im1 = StoreDouble(t / (2 * A));
  re2 = StoreDouble(((-B) / 2) / A);
  im2 = StoreDouble((-t) / (2 * A));
}
