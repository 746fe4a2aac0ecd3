// The cubic by its reduced form: trigonometric for three real roots, Cardano otherwise.
#include "solvers/angles.h"
#include "solvers/extended.h"
#include "solvers/solvers.h"
#include "solvers/steps.h"

namespace {

// exp(ln|w|/3) with the sign of w, rather than a library cube root, so the digits follow the x87
// logarithm and exponential; 0 has no logarithm and is its own cube root.
double StoreRealCubeRoot(Extended w) {
  if (w > 0) return StoreDouble(X87Exp(X87Ln(w) / 3));
  if (w < 0) return StoreDouble(-X87Exp(X87Ln(-w) / 3));
  return 0.0;
}

// When |p|^3 is far below q^2, the smaller radicand is the rounding residue of a cancellation and
// its cube root is noise. u*v = -p/3 gives that root from the other one, which is sound; it is
// taken only where it moves the root by more than 2^-30 of the roots' scale, so every other result
// keeps its bits.
void MendSmallCubeRoot(Extended radicandU, Extended radicandV, double p, Extended t, Extended& u,
                       Extended& v) {
  const bool uIsSmall = std::fabs(radicandU) < std::fabs(radicandV);
  const Extended small = uIsSmall ? std::fabs(radicandU) : std::fabs(radicandV);
  const Extended large = uIsSmall ? std::fabs(radicandV) : std::fabs(radicandU);
  if (!(small < 0x1p-32L * large)) return;
  Extended& noisy = uIsSmall ? u : v;
  const Extended sound = uIsSmall ? v : u;
  const Extended mended = p == 0 ? 0.0 : StoreDouble((-Extended(p) / 3) / sound);
  const Extended scale = std::fmax(std::fabs(u) + std::fabs(v), std::fabs(t));
  if (std::fabs(mended - noisy) > 0x1p-30L * scale) noisy = mended;
}

}  // namespace

void SolveCubic(double a, double b, double c, double d, double& disc, double& re1, double& im1,
                double& re2, double& im2, double& re3, double& im3, Formulas formulas) {
  CubicSteps steps;
  SolveCubic(a, b, c, d, disc, re1, im1, re2, im2, re3, im3, formulas, steps);
}

void SolveCubic(double a, double b, double c, double d, double& disc, double& re1, double& im1,
                double& re2, double& im2, double& re3, double& im3, Formulas formulas,
                CubicSteps& steps) {
  const Extended A = a;
  const Extended B = b;
  const Extended C = c;
  const Extended D = d;

  const Extended P = (3 * A) * C - B * B;
  const Extended Q = ((2 * B) * B) * B - ((9 * A) * B) * C + ((27 * A) * A) * D;
  const double p = StoreDouble(P / ((3 * A) * A));
  const double q = StoreDouble(Q / (((27 * A) * A) * A));
  // Grows with the sixth power of the coefficient ratios, so it can overflow on ordinary roots.
  const double delta =
      StoreDouble((((4 * P) * P) * P + Q * Q) / ((((((2916 * A) * A) * A) * A) * A) * A));
  disc = delta;
  steps.p = p;
  steps.q = q;
  steps.delta = delta;

  if (delta < 0) {
    // The quadrant of the angle in [0, pi] comes from the sign of q, not from a two-argument
    // arctangent.
    double phi;
    if (q < 0) {
      phi = StoreDouble(X87ArcTan((X87Sqrt(-Extended(delta)) * (-2)) / Extended(q)));
    } else if (q > 0) {
      phi = StoreDouble(X87ArcTan((X87Sqrt(-Extended(delta)) * (-2)) / Extended(q)) + kPi);
    } else {
      phi = kHalfPi;
    }
    // A negative delta needs P < 0, so the radicand is not negative.
    const Extended R = X87Sqrt((-Extended(p)) / 3) * 2;
    steps.phi = phi;
    steps.R = R;
    steps.shift = B / (3 * A);
    const Extended Phi = phi;
    re1 = StoreDouble(R * X87Cos(Phi / 3) - B / (3 * A));
    im1 = 0.0;
    re2 = StoreDouble(R * X87Cos((2 * kPi + Phi) / 3) - B / (3 * A));
    im2 = 0.0;
    // With q = 0 the middle root is the shift itself, which the cosine gives only to within
    // rounding.
    if (q == 0) {
      re3 = StoreDouble((-B) / (3 * A));
    } else {
      re3 = StoreDouble(R * X87Cos((4 * kPi + Phi) / 3) - B / (3 * A));
    }
    im3 = 0.0;
    return;
  }

  if (delta > 0) {
    const Extended root = X87Sqrt(Extended(delta));
    const Extended half = (-Extended(q)) / 2;
    // u and v are rounded to double here, before the roots are formed.
    Extended u = StoreRealCubeRoot(root + half);
    Extended v = StoreRealCubeRoot(half - root);
    const Extended t = (B / A) / 3;
    if (formulas == Formulas::kMended) MendSmallCubeRoot(root + half, half - root, p, t, u, v);
    steps.u = static_cast<double>(u);
    steps.v = static_cast<double>(v);
    steps.shift = t;
    const Extended sqrt3 = X87Sqrt(3);
    re1 = StoreDouble((u + v) - t);
    im1 = 0.0;
    re2 = StoreDouble((-(u + v)) / 2 - t);
    im2 = StoreDouble((sqrt3 * (u - v)) / 2);
    re3 = StoreDouble((-(u + v)) / 2 - t);
    im3 = StoreDouble((sqrt3 * (-(u - v))) / 2);
    return;
  }

  // delta is exactly zero: a double root x2 = x3 beside the simple root x1, or a triple root.
  const Extended u = StoreRealCubeRoot((-Extended(q)) / 2);
  steps.u = steps.v = static_cast<double>(u);
  const Extended t = (B / A) / 3;
  steps.shift = t;
  re1 = StoreDouble(2 * u - t);
  im1 = 0.0;
  re2 = StoreDouble((-u) - t);
  im2 = 0.0;
  re3 = StoreDouble((-u) - t);
  im3 = 0.0;
}
