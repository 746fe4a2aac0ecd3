// Newton polish of the roots against the polynomial the user typed, where a closed form left one
// plainly off.
#include <cfloat>
#include <cmath>

#include "solvers/extended.h"
#include "solvers/solvers.h"

namespace {

// A point with its backward error: |p(z)| over the sum of |c_i| |z|^i.
struct Iterate {
  Extended re;
  Extended im;
  Extended error;
};

// A root this far above rounding level is plainly wrong; below it, the closed form's digits stand.
constexpr Extended kPlainlyWrong = 0x1p-27L;
constexpr int kMaxSteps = 1200;

// p(z), p'(z) and the magnitude sum by Horner in extended; a real z keeps every imaginary part 0.
void EvaluateAt(const double* c, int degree, Extended x, Extended y, Extended& pr, Extended& pi,
                Extended& dr, Extended& di, Extended& size) {
  const Extended modulus = y == 0 ? std::fabs(x) : std::hypot(x, y);
  pr = c[0];
  pi = 0;
  dr = 0;
  di = 0;
  size = std::fabs(Extended(c[0]));
  for (int i = 1; i <= degree; ++i) {
    const Extended ndr = dr * x - di * y + pr;
    di = dr * y + di * x + pi;
    dr = ndr;
    const Extended npr = pr * x - pi * y + c[i];
    pi = pr * y + pi * x;
    pr = npr;
    size = size * modulus + std::fabs(Extended(c[i]));
  }
}

Extended BackwardError(Extended pr, Extended pi, Extended size) {
  if (pr == 0 && pi == 0) return 0;
  return std::hypot(pr, pi) / size;
}

// Newton steps from z, real ones when z is real; the iterate with the least backward error.
Iterate PolishRoot(const double* c, int degree, Iterate z) {
  Iterate best = z;
  Extended x = z.re;
  Extended y = z.im;
  const bool real = y == 0;
  for (int step = 0; step < kMaxSteps && best.error > 0; ++step) {
    Extended pr, pi, dr, di, size;
    EvaluateAt(c, degree, x, y, pr, pi, dr, di, size);
    const Extended error = BackwardError(pr, pi, size);
    if (!std::isfinite(error)) break;
    if (error < best.error) best = {x, y, error};
    const Extended slope = dr * dr + di * di;
    if (slope == 0 || (pr == 0 && pi == 0)) break;
    // (pr + i pi) / (dr + i di)
    const Extended sr = (pr * dr + pi * di) / slope;
    const Extended si = real ? 0 : (pi * dr - pr * di) / slope;
    const Extended nx = x - sr;
    const Extended ny = y - si;
    if (!std::isfinite(nx) || !std::isfinite(ny) || (nx == x && ny == y)) break;
    x = nx;
    y = ny;
  }
  return best;
}

Extended Distance(Extended re1, Extended im1, Extended re2, Extended im2) {
  return std::hypot(re1 - re2, im1 - im2);
}

}  // namespace

void PolishRoots(const double* coefficients, int degree, double* re, double* im, int count) {
  const double* c = coefficients;
  double originalRe[5];
  double originalIm[5];
  for (int i = 0; i < count; ++i) {
    originalRe[i] = re[i];
    originalIm[i] = im[i];
  }
  for (int i = 0; i < count; ++i) {
    // The conjugate of an earlier slot follows what that slot became.
    int partner = -1;
    for (int j = 0; j < i && partner < 0; ++j) {
      if (originalIm[i] != 0 && originalRe[j] == originalRe[i] && originalIm[j] == -originalIm[i])
        partner = j;
    }
    if (partner >= 0) {
      re[i] = re[partner];
      im[i] = -im[partner];
      continue;
    }
    Extended pr, pi, dr, di, size;
    EvaluateAt(c, degree, re[i], im[i], pr, pi, dr, di, size);
    // |p|^2 against (2^-27 size)^2 first: the common case decides without a square root.
    if (!(pr * pr + pi * pi > kPlainlyWrong * kPlainlyWrong * size * size)) continue;
    const Iterate start = {re[i], im[i], BackwardError(pr, pi, size)};
    const Iterate best = PolishRoot(c, degree, start);
    if (!(best.error <= start.error / 16)) continue;
    if (!(std::fabs(best.re) <= DBL_MAX && std::fabs(best.im) <= DBL_MAX)) continue;
    // A step that ends nearer another slot's root than its own start would show one root twice
    // and lose another.
    const Extended moved = Distance(best.re, best.im, start.re, start.im);
    bool nearOther = false;
    for (int j = 0; j < count && !nearOther; ++j) {
      if (j == i) continue;
      nearOther = Distance(best.re, best.im, originalRe[j], originalIm[j]) < moved ||
                  Distance(best.re, best.im, re[j], im[j]) < moved;
    }
    if (nearOther) continue;
    re[i] = StoreDouble(best.re);
    im[i] = originalIm[i] == 0 ? originalIm[i] : StoreDouble(best.im);
  }
}
