// The quartic: the resolvent-cubic method, the biquadratic method, and the choice between them.
#include "solvers/angles.h"
#include "solvers/extended.h"
#include "solvers/solvers.h"
#include "solvers/steps.h"

namespace {

// The depressed quartic y^4 + p*y^2 + q*y + r = 0 for x = y - b/(4a), its coefficients before they
// are rounded to double.
Extended DepressedP(Extended a, Extended b, Extended c) {
  return (8 * a * c - 3 * b * b) / (8 * a * a);
}

Extended DepressedQ(Extended a, Extended b, Extended c, Extended d) {
  return (8 * a * a * d + b * b * b - 4 * a * b * c) / (8 * a * a * a);
}

Extended DepressedR(Extended a, Extended b, Extended c, Extended d, Extended e) {
  return (16 * a * b * b * c - 64 * a * a * b * d - 3 * b * b * b * b + 256 * a * a * a * e) /
         (256 * a * a * a * a);
}

// The resolvent m^3 + p*m^2 + c1*m + c0 at m, by Horner.
Extended ResolventAt(Extended m, Extended p, Extended c1, Extended c0) {
  return ((m + p) * m + c1) * m + c0;
}

// A positive resolvent root this small beside the coefficients is mostly rounding: refine it as the
// positive root by Newton steps kept inside a bracket, from 0 (where the value is c0 < 0) to twice
// the coefficients' scale, beyond which the monic cubic has no root. 0 means the root is at
// rounding level, and the caller falls back as for a lost root.
double RefineResolventRoot(double H, double p, double c1, double c0, Extended scale) {
  if (c0 == 0) return 0;
  Extended lo = 0;
  Extended hi = 2 * scale;
  Extended m = H;
  for (int step = 0; step < 200; ++step) {
    const Extended value = ResolventAt(m, p, c1, c0);
    if (value == 0) break;
    if (value < 0) {
      lo = m;
    } else {
      hi = m;
    }
    const Extended slope = (3 * m + 2 * Extended(p)) * m + c1;
    Extended next = m - value / slope;
    if (!(next > lo && next < hi)) next = (lo + hi) / 2;
    if (next == m || hi - lo <= 0x1p-64L * m) break;
    m = next;
  }
  if (m <= 0x1p-64L * scale) return 0;
  return StoreDouble(m);
}

// k1*k2 = r: when one factor constant is the residue of a cancellation, the other gives it.
void MendFactorConstant(Extended sum, Extended t, Extended r, Extended& k1, Extended& k2) {
  const Extended size = 0x1p-20L * (std::fabs(sum) + std::fabs(t));
  if (std::fabs(k1) < size && std::fabs(k2) >= size) {
    k1 = r / k2;
  } else if (std::fabs(k2) < size && std::fabs(k1) >= size) {
    k2 = r / k1;
  }
}

// The root of a quadratic factor that is the difference of its terms, or, when that cancels by more
// than 2^20, the factor's constant over the other root: the quadratic formula's own cancellation.
Extended FactorRoot(Extended difference, Extended size, Extended constant, Extended otherRoot,
                    Formulas formulas) {
  if (formulas == Formulas::kMended && std::fabs(difference) < 0x1p-20L * size && otherRoot != 0)
    return constant / otherRoot;
  return difference / 2;
}

}  // namespace

void SolveQuartic(double a, double b, double c, double d, double e, double& re1, double& im1,
                  double& re2, double& im2, double& re3, double& im3, double& re4, double& im4,
                  bool& failed, Formulas formulas) {
  QuarticSteps steps;
  SolveQuartic(a, b, c, d, e, re1, im1, re2, im2, re3, im3, re4, im4, failed, formulas, steps);
}

void SolveQuartic(double a, double b, double c, double d, double e, double& re1, double& im1,
                  double& re2, double& im2, double& re3, double& im3, double& re4, double& im4,
                  bool& failed, Formulas formulas, QuarticSteps& steps) {
  failed = false;
  const Extended A = a;
  const Extended B = b;
  const Extended C = c;
  const Extended D = d;
  const Extended E = e;
  const double p = StoreDouble(DepressedP(A, B, C));
  const double q = StoreDouble(DepressedQ(A, B, C, D));
  const double r = StoreDouble(DepressedR(A, B, C, D, E));
  const Extended P = p;
  const Extended Q = q;
  const Extended R = r;
  steps.p = p;
  steps.q = q;
  steps.r = r;
  steps.shift = B / (4 * A);

  const double c1 = StoreDouble((P * P - 4 * R) / 4);
  const double c0 = StoreDouble(((-Q) * Q) / 8);
  double disc, H, im, re2c, im2c, re3c, im3c;
  SolveCubic(1.0, p, c1, c0, disc, H, im, re2c, im2c, re3c, im3c, formulas);
  // H <= 2^-20 max(|p|, |c1|^(1/2), |c0|^(1/3)), tested without roots on the common path.
  const Extended h0 = H;
  if (formulas == Formulas::kMended && H > 0 &&
      (h0 <= 0x1p-20L * std::fabs(P) || h0 * h0 <= 0x1p-40L * std::fabs(Extended(c1)) ||
       h0 * h0 * h0 <= 0x1p-60L * std::fabs(Extended(c0)))) {
    const Extended scale = std::fmax(std::fabs(P), std::fmax(X87Sqrt(std::fabs(Extended(c1))),
                                                             std::cbrt(std::fabs(Extended(c0)))));
    H = RefineResolventRoot(H, p, c1, c0, scale);
  }
  steps.c1 = c1;
  steps.c0 = c0;
  steps.H = H;
  // Exact arithmetic gives a positive root whenever q != 0; zero or less means rounding lost it.
  if (!(H > 0)) {
    failed = true;
    return;
  }

  const Extended h = H;
  const Extended s = X87Sqrt(2 * h);
  const Extended t = (Q / 2) / s;
  // The discriminants of y^2 - s*y + (p/2 + H + t) and y^2 + s*y + (p/2 + H - t).
  Extended k1 = t + (P / 2 + h);
  Extended k2 = (P / 2 + h) - t;
  if (formulas == Formulas::kMended) MendFactorConstant(P / 2 + h, t, R, k1, k2);
  const double D1 = StoreDouble(2 * h - 4 * k1);
  const double D2 = StoreDouble(2 * h - 4 * k2);
  steps.s = s;
  steps.t = t;
  steps.k1 = k1;
  steps.k2 = k2;
  steps.D1 = D1;
  steps.D2 = D2;

  if (D1 >= 0) {
    const Extended w = X87Sqrt(Extended(D1));
    re1 = StoreDouble((w + s) / 2 - B / (4 * A));
    im1 = 0.0;
    re2 = StoreDouble(FactorRoot(s - w, s + w, k1, (w + s) / 2, formulas) - B / (4 * A));
    im2 = 0.0;
  } else {
    const Extended k = X87Sqrt(-Extended(D1));
    re1 = StoreDouble(s / 2 - B / (4 * A));
    im1 = StoreDouble(k / 2);
    re2 = StoreDouble(s / 2 - B / (4 * A));
    im2 = StoreDouble(-k / 2);
  }
  if (D2 >= 0) {
    const Extended w = X87Sqrt(Extended(D2));
    re3 = StoreDouble(FactorRoot(w - s, s + w, k2, (-s - w) / 2, formulas) - B / (4 * A));
    im3 = 0.0;
    re4 = StoreDouble((-s - w) / 2 - B / (4 * A));
    im4 = 0.0;
  } else {
    const Extended k = X87Sqrt(-Extended(D2));
    re3 = StoreDouble(-s / 2 - B / (4 * A));
    im3 = StoreDouble(k / 2);
    re4 = StoreDouble(-s / 2 - B / (4 * A));
    im4 = StoreDouble(-k / 2);
  }
}

void SolveBiquadratic(double a, double b, double c, double d, double e, double& re1, double& im1,
                      double& re2, double& im2, double& re3, double& im3, double& re4,
                      double& im4) {
  BiquadraticSteps steps;
  SolveBiquadratic(a, b, c, d, e, re1, im1, re2, im2, re3, im3, re4, im4, steps);
}

void SolveBiquadratic(double a, double b, double c, double d, double e, double& re1, double& im1,
                      double& re2, double& im2, double& re3, double& im3, double& re4, double& im4,
                      BiquadraticSteps& steps) {
  const Extended A = a;
  const Extended B = b;
  const Extended C = c;
  const Extended D = d;
  const Extended E = e;
  const Extended p = StoreDouble(DepressedP(A, B, C));
  const Extended r = StoreDouble(DepressedR(A, B, C, D, E));
  // Solves z^2 + p*z + r = 0 for z = y^2; the discriminant stays in extended.
  const Extended delta = p * p - 4 * r;
  steps.p = static_cast<double>(p);
  steps.r = static_cast<double>(r);
  steps.shift = B / (4 * A);
  steps.delta = delta;

  if (delta >= 0) {
    const Extended root = X87Sqrt(delta);
    const Extended u1 = root - p;
    steps.u1 = u1;
    if (u1 >= 0) {
      const Extended w1 = X87Sqrt(u1 / 2);
      re1 = StoreDouble(w1 - B / (4 * A));
      im1 = 0.0;
      re2 = StoreDouble(-w1 - B / (4 * A));
      im2 = 0.0;
    } else {
      const Extended k1 = X87Sqrt((p - root) / 2);
      re1 = StoreDouble((-B) / (4 * A));
      im1 = StoreDouble(k1);
      re2 = StoreDouble((-B) / (4 * A));
      im2 = StoreDouble(-k1);
    }
    const Extended u2 = -p - root;
    steps.u2 = u2;
    if (u2 >= 0) {
      const Extended w2 = X87Sqrt(u2 / 2);
      re3 = StoreDouble(w2 - B / (4 * A));
      im3 = 0.0;
      re4 = StoreDouble(-w2 - B / (4 * A));
      im4 = 0.0;
    } else {
      const Extended k2 = X87Sqrt((root + p) / 2);
      re3 = StoreDouble((-B) / (4 * A));
      im3 = StoreDouble(k2);
      re4 = StoreDouble((-B) / (4 * A));
      im4 = StoreDouble(-k2);
    }
    return;
  }

  // z1 = (-p + i*sqrt(4r - p*p))/2 has modulus sqrt(r); its argument lies in [0, pi], the quadrant
  // taken from the sign of p.
  double phi;
  if (p < 0) {
    phi = StoreDouble(X87ArcTan((-X87Sqrt(4 * r - p * p)) / p));
  } else if (p > 0) {
    phi = StoreDouble(X87ArcTan((-X87Sqrt(4 * r - p * p)) / p) + kPi);
  } else {
    phi = kHalfPi;
  }
  const Extended rho = X87Sqrt(X87Sqrt(r));
  steps.phi = phi;
  steps.rho = rho;
  const Extended cosine = X87Cos(Extended(phi) / 2);
  const Extended sine = X87Sin(Extended(phi) / 2);
  re1 = StoreDouble(rho * cosine - B / (4 * A));
  im1 = StoreDouble(rho * sine);
  re2 = StoreDouble(rho * cosine - B / (4 * A));
  im2 = StoreDouble((-rho) * sine);
  re3 = StoreDouble((-rho) * cosine - B / (4 * A));
  im3 = StoreDouble(rho * sine);
  re4 = StoreDouble((-rho) * cosine - B / (4 * A));
  im4 = StoreDouble((-rho) * sine);
}

void FindQuarticRoots(double a, double b, double c, double d, double e, double& re1, double& im1,
                      double& re2, double& im2, double& re3, double& im3, double& re4, double& im4,
                      bool& biquadratic, Formulas formulas) {
  biquadratic = false;
  bool failed = false;
  // Tested unrounded: a linear term too small for a double still sends the quartic to the
  // resolvent method.
  const bool noLinearTerm = DepressedQ(a, b, c, d) == 0;
  if (noLinearTerm) {
    SolveBiquadratic(a, b, c, d, e, re1, im1, re2, im2, re3, im3, re4, im4);
  } else {
    SolveQuartic(a, b, c, d, e, re1, im1, re2, im2, re3, im3, re4, im4, failed, formulas);
  }
  // The resolvent root was lost to rounding: solve as if the linear term were absent.
  if (failed) SolveBiquadratic(a, b, c, d, e, re1, im1, re2, im2, re3, im3, re4, im4);
  biquadratic = noLinearTerm || failed;
}
