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

// A backward error this far above rounding level marks a root the closed form got plainly wrong;
// below it, the closed form's digits stand. 2^-31 rather than 2^-27 reaches roots such as the
// large pair of x^4 + 1e6 x^2 + 2x + 2, whose dropped linear term leaves a backward error of 1e-9.
constexpr Extended kPlainlyWrong = 0x1p-31L;
constexpr int kMaxSteps = 1200;
// Once converged, the iterates only wander in the last bits: so many small steps without a better
// one end the search.
constexpr int kStepsWithoutGain = 64;

struct Value {
  Extended pr, pi;  // p(z)
  Extended dr, di;  // p'(z)
  Extended size;    // sum |c_i| |z|^i
};

// |z| by the FPU's square root: the squares of double parts stay well inside the extended range.
Extended Modulus(Extended x, Extended y) {
  return y == 0 ? std::fabs(x) : X87Sqrt(x * x + y * y);
}

// By Horner in extended; a real z keeps every imaginary part 0.
Value EvaluateAt(const double* c, int degree, Extended x, Extended y) {
  const Extended modulus = Modulus(x, y);
  Value v = {c[0], 0, 0, 0, std::fabs(Extended(c[0]))};
  for (int i = 1; i <= degree; ++i) {
    const Extended dr = v.dr * x - v.di * y + v.pr;
    v.di = v.dr * y + v.di * x + v.pi;
    v.dr = dr;
    const Extended pr = v.pr * x - v.pi * y + c[i];
    v.pi = v.pr * y + v.pi * x;
    v.pr = pr;
    v.size = v.size * modulus + std::fabs(Extended(c[i]));
  }
  return v;
}

Extended BackwardError(const Value& v) {
  if (v.pr == 0 && v.pi == 0) return 0;
  return X87Sqrt(v.pr * v.pr + v.pi * v.pi) / v.size;
}

Extended Distance(Extended re1, Extended im1, Extended re2, Extended im2) {
  return X87Sqrt((re1 - re2) * (re1 - re2) + (im1 - im2) * (im1 - im2));
}

// Whether the backward error at a root shown as x + iy exceeds kPlainlyWrong: |p|^2 against
// (kPlainlyWrong * sum |c_i| |z|^i)^2, with no derivative and no square root for a real root.
bool IsPlainlyWrong(const double* c, int degree, Extended x, Extended y) {
  Extended pr = c[0];
  Extended size = std::fabs(Extended(c[0]));
  if (y == 0) {
    const Extended modulus = std::fabs(x);
    for (int i = 1; i <= degree; ++i) {
      pr = pr * x + c[i];
      size = size * modulus + std::fabs(Extended(c[i]));
    }
    return std::fabs(pr) > kPlainlyWrong * size;
  }
  const Extended modulus = Modulus(x, y);
  Extended pi = 0;
  for (int i = 1; i <= degree; ++i) {
    const Extended next = pr * x - pi * y + c[i];
    pi = pr * y + pi * x;
    pr = next;
    size = size * modulus + std::fabs(Extended(c[i]));
  }
  return pr * pr + pi * pi > kPlainlyWrong * kPlainlyWrong * size * size;
}

// The roots of the other slots, which the steps keep away from; skip2 is the slot of the conjugate,
// -1 if none, which moves with the iterate and enters as its conjugate.
struct Others {
  const double* re;
  const double* im;
  int count;
  int skip1;
  int skip2;
};

// Newton steps on p(z) / prod (z - other root), so that the iterate is not drawn to a root another
// slot already holds: z -= p / (p' - p * sum 1/(z - other)). Real steps from a real start with
// real or conjugate others. The iterate with the least backward error.
Iterate PolishRoot(const double* c, int degree, Extended x, Extended y, const Others& others) {
  Iterate best = {x, y, -1};
  const bool real = y == 0;
  int sinceBest = 0;
  for (int step = 0; step < kMaxSteps; ++step) {
    const Value v = EvaluateAt(c, degree, x, y);
    const Extended error = BackwardError(v);
    if (!std::isfinite(error)) break;
    if (best.error < 0 || error < best.error) {
      best = {x, y, error};
      sinceBest = 0;
    } else if (++sinceBest == kStepsWithoutGain) {
      break;
    }
    // Below this the extended evaluation itself is the noise.
    if (error <= 0x1p-62L) break;
    // sum 1/(z - other)
    Extended sr = 0;
    Extended si = 0;
    for (int j = 0; j < others.count; ++j) {
      if (j == others.skip1 || j == others.skip2) continue;
      const Extended ar = x - others.re[j];
      const Extended ai = y - others.im[j];
      const Extended norm = ar * ar + ai * ai;
      if (norm == 0) continue;
      sr += ar / norm;
      si -= ai / norm;
    }
    // 1/(z - conj z) = 1/(2iy)
    if (others.skip2 >= 0 && y != 0) si -= 1 / (2 * y);
    // p' - p * sum
    const Extended qr = v.dr - (v.pr * sr - v.pi * si);
    const Extended qi = v.di - (v.pr * si + v.pi * sr);
    const Extended norm = qr * qr + qi * qi;
    if (norm == 0) break;
    const Extended stepRe = (v.pr * qr + v.pi * qi) / norm;
    const Extended stepIm = (v.pi * qr - v.pr * qi) / norm;
    // Far from a root the backward error stays near 1 while each step moves a long way.
    if (stepRe * stepRe + stepIm * stepIm > 0x1p-40L * (x * x + y * y)) sinceBest = 0;
    const Extended nx = x - stepRe;
    const Extended ny = real ? 0 : y - stepIm;
    if (!std::isfinite(nx) || !std::isfinite(ny) || (nx == x && ny == y)) break;
    x = nx;
    y = ny;
  }
  return best;
}

// A polished root that ends next to the root of another slot shows that root twice and loses the
// one this slot stood for; unless it is a multiple root, where p' vanishes too, it is not taken.
bool LandsOnAnotherRoot(const double* c, int degree, const Iterate& z, int slot, int partner,
                        const double* re, const double* im, const double* originalRe,
                        const double* originalIm, int count) {
  const Extended size = std::hypot(z.re, z.im);
  // A pair polished together must not end as one real root shown twice.
  bool near = partner >= 0 && 2 * std::fabs(z.im) <= 0x1p-20L * size;
  for (int j = 0; j < count && !near; ++j) {
    if (j == slot || j == partner) continue;
    near = Distance(z.re, z.im, originalRe[j], originalIm[j]) <= 0x1p-20L * size ||
           Distance(z.re, z.im, re[j], im[j]) <= 0x1p-20L * size;
  }
  if (!near) return false;
  const Value v = EvaluateAt(c, degree, z.re, z.im);
  // p'(z) against sum i |c_i| |z|^(i-1).
  Extended scale = 0;
  for (int i = 0; i < degree; ++i) scale = scale * size + (degree - i) * std::fabs(Extended(c[i]));
  return std::hypot(v.dr, v.di) > 0x1p-20L * scale;
}

bool Storable(const Iterate& z) {
  return std::fabs(z.re) <= DBL_MAX && std::fabs(z.im) <= DBL_MAX;
}

// A complex pair whose imaginary part is rounding: two close real roots that the closed form made
// a pair, which complex steps cannot part. Real steps from either side of it, each kept away from
// the other, take both slots when both come out with a backward error at most bound, and distinct.
bool SplitPair(const double* c, int degree, Extended bound, int i, int j, double* re, double* im,
               double* originalRe, double* originalIm, int count) {
  const double saved[4] = {re[i], im[i], re[j], im[j]};
  const Extended spread = std::fabs(Extended(im[i]));
  const Iterate above = {re[i] + spread, 0, 0};
  const Iterate below = {re[j] - spread, 0, 0};
  // The polish never raises a fault of its own.
  if (!Storable(above) || !Storable(below)) return false;
  re[i] = StoreDouble(above.re);
  im[i] = 0.0;
  re[j] = StoreDouble(below.re);
  im[j] = 0.0;
  const Iterate a = PolishRoot(c, degree, re[i], 0, {re, im, count, i, -1});
  bool taken = a.error <= bound && Storable(a);
  if (taken) {
    re[i] = StoreDouble(a.re);
    const Iterate b = PolishRoot(c, degree, re[j], 0, {re, im, count, j, -1});
    taken = b.error <= bound && Storable(b) &&
            !LandsOnAnotherRoot(c, degree, a, i, -1, re, im, originalRe, originalIm, count) &&
            !LandsOnAnotherRoot(c, degree, b, j, -1, re, im, originalRe, originalIm, count) &&
            !(Distance(a.re, 0, b.re, 0) <= 0x1p-20L * std::fabs(a.re));
    if (taken) re[j] = StoreDouble(b.re);
  }
  if (!taken) {
    re[i] = saved[0];
    im[i] = saved[1];
    re[j] = saved[2];
    im[j] = saved[3];
    return false;
  }
  // Both are real now: the later slot is not a conjugate to follow.
  originalRe[j] = re[j];
  originalIm[j] = 0.0;
  return true;
}

// The first slot in [from, to) whose root is the conjugate of slot i's complex root, -1 if none.
int FindConjugate(const double* re, const double* im, int i, int from, int to) {
  if (im[i] == 0) return -1;
  for (int j = from; j < to; ++j)
    if (re[j] == re[i] && im[j] == -im[i]) return j;
  return -1;
}

}  // namespace

void PolishRoots(const double* coefficients, int degree, double* re, double* im, int count,
                 int firstPair) {
  const double* c = coefficients;
  double originalRe[5];
  double originalIm[5];
  for (int i = 0; i < count; ++i) {
    originalRe[i] = re[i];
    originalIm[i] = im[i];
  }
  for (int i = 0; i < count; ++i) {
    // The conjugate of an earlier slot follows what that slot became.
    const int conjugate = FindConjugate(originalRe, originalIm, i, 0, i);
    if (conjugate >= 0) {
      re[i] = re[conjugate];
      im[i] = -im[conjugate];
      continue;
    }
    if (!IsPlainlyWrong(c, degree, re[i], im[i])) continue;
    const Extended start = BackwardError(EvaluateAt(c, degree, re[i], im[i]));

    // Two slots of one quadratic factor with the same real value: rounding may have made a
    // complex pair real, which real steps cannot leave. They are polished as a pair, from a start
    // off the real axis, where real steps alone leave the root plainly wrong and the pair does
    // better.
    const bool pairStart = (i - firstPair) % 2 == 0 && i >= firstPair && i + 1 < count;
    const int partner =
        pairStart && originalIm[i] == 0 && originalIm[i + 1] == 0 && originalRe[i + 1] == re[i]
            ? i + 1
            : -1;

    const int conjugateSlot = FindConjugate(originalRe, originalIm, i, i + 1, count);
    Iterate best = PolishRoot(c, degree, re[i], im[i], {re, im, count, i, conjugateSlot});
    bool asPair = false;
    if (partner >= 0 && !(best.error <= start / 16 && best.error <= kPlainlyWrong)) {
      const Extended x = re[i];
      const Iterate pair = PolishRoot(c, degree, x, std::fabs(x) * 0x1p-10L + 0x1p-1000L,
                                      {re, im, count, i, partner});
      if (pair.error < best.error) {
        best = pair;
        asPair = true;
      }
    }
    const bool taken = best.error <= start / 16 && Storable(best) &&
                       !LandsOnAnotherRoot(c, degree, best, i, asPair ? partner : -1, re, im,
                                           originalRe, originalIm, count);
    // A pair that complex steps leave plainly wrong may be two real roots.
    if (conjugateSlot >= 0 && (!taken || best.error > kPlainlyWrong) &&
        SplitPair(c, degree, taken ? std::fmin(best.error, start / 16) : start / 16, i,
                  conjugateSlot, re, im, originalRe, originalIm, count))
      continue;
    if (!taken) continue;
    re[i] = StoreDouble(best.re);
    if (asPair) {
      im[i] = StoreDouble(std::fabs(best.im));
      re[partner] = re[i];
      im[partner] = -im[i];
      // The partner is done; it must not be polished again from its old real value.
      originalRe[partner] = re[partner];
      originalIm[partner] = im[partner];
      ++i;
    } else if (originalIm[i] != 0) {
      // The conjugate is as much a root: the slot keeps the sign its formula gave.
      im[i] = StoreDouble(std::copysign(std::fabs(best.im), Extended(originalIm[i])));
    }
  }
}
