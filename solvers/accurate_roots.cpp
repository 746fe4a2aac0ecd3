// Aberth's simultaneous iteration in extended precision on the typed polynomial, the real or
// complex kind of each root it finds, and the acceptance rule for a closed form's root.
#include "solvers/accurate_roots.h"

#include <algorithm>
#include <cmath>

#include "solvers/angles.h"

namespace {

struct Complex {
  Extended re;
  Extended im;
};

Complex operator+(Complex a, Complex b) {
  return {a.re + b.re, a.im + b.im};
}
Complex operator-(Complex a, Complex b) {
  return {a.re - b.re, a.im - b.im};
}
Complex operator*(Complex a, Complex b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// Smith's division: neither square of b can leave the extended range.
Complex operator/(Complex a, Complex b) {
  if (std::fabs(b.re) >= std::fabs(b.im)) {
    const Extended ratio = b.im / b.re;
    const Extended denominator = b.re + b.im * ratio;
    return {(a.re + a.im * ratio) / denominator, (a.im - a.re * ratio) / denominator};
  }
  const Extended ratio = b.re / b.im;
  const Extended denominator = b.re * ratio + b.im;
  return {(a.re * ratio + a.im) / denominator, (a.im * ratio - a.re) / denominator};
}

Extended Norm(Complex a) {
  return a.re * a.re + a.im * a.im;
}

Extended Modulus(Complex a) {
  return a.im == 0 ? std::fabs(a.re) : X87Sqrt(Norm(a));
}

bool Finite(Complex a) {
  return std::isfinite(a.re) && std::isfinite(a.im);
}

// Horner's rule in extended for the value, the slope and sum |c_i| |z|^i.
struct Value {
  Complex p;
  Complex slope;
  Extended size;
};

Value EvaluateAt(const double* c, int degree, Complex z) {
  const Extended modulus = Modulus(z);
  Value v = {{c[0], 0}, {0, 0}, std::fabs(Extended(c[0]))};
  for (int i = 1; i <= degree; ++i) {
    v.slope = v.slope * z + v.p;
    v.p = v.p * z + Complex{c[i], 0};
    v.size = v.size * modulus + std::fabs(Extended(c[i]));
  }
  return v;
}

// Error-free transformations in extended: a + b = sum + error and a * b = product + error
// exactly, the product by Dekker's split of a 64-bit significand into two halves of 32 bits.
struct Exact {
  Extended value;
  Extended error;
};

Exact TwoSum(Extended a, Extended b) {
  const Extended sum = a + b;
  const Extended back = sum - a;
  return {sum, (a - (sum - back)) + (b - back)};
}

void Split(Extended a, Extended& high, Extended& low) {
  const Extended scaled = 0x1.00000001p32L * a;
  high = scaled - (scaled - a);
  low = a - high;
}

Exact TwoProduct(Extended a, Extended b) {
  const Extended product = a * b;
  Extended ah, al, bh, bl;
  Split(a, ah, al);
  Split(b, bh, bl);
  return {product, ((ah * bh - product) + ah * bl + al * bh) + al * bl};
}

// Horner's rule with the rounding error of each step carried along beside it (the compensated
// scheme): p(z) as if evaluated in twice the extended precision and then rounded. The slope and the
// size as before.
Value EvaluateCompensated(const double* c, int degree, Complex z) {
  const Extended modulus = Modulus(z);
  Value v = {{c[0], 0}, {0, 0}, std::fabs(Extended(c[0]))};
  Complex error = {0, 0};
  for (int i = 1; i <= degree; ++i) {
    v.slope = v.slope * z + v.p;
    const Exact a1 = TwoProduct(v.p.re, z.re);
    const Exact a2 = TwoProduct(v.p.im, z.im);
    const Exact a3 = TwoProduct(v.p.re, z.im);
    const Exact a4 = TwoProduct(v.p.im, z.re);
    const Exact r1 = TwoSum(a1.value, -a2.value);
    const Exact r2 = TwoSum(r1.value, c[i]);
    const Exact i1 = TwoSum(a3.value, a4.value);
    error = error * z +
            Complex{a1.error - a2.error + r1.error + r2.error, a3.error + a4.error + i1.error};
    v.p = {r2.value, i1.value};
    v.size = v.size * modulus + std::fabs(Extended(c[i]));
  }
  v.p = v.p + error;
  return v;
}

// A bound on the rounding error of that evaluation, as a share of sum |c_i| |z|^i: a few times
// 2n units of 2^-64, for complex products.
constexpr Extended kEvaluationNoise = 0x1p-58L;
// And of the compensated one, which adds about 2^-64 of |p| itself.
constexpr Extended kCompensatedNoise = 0x1p-100L;

// A correction this small beside |z| is the extended precision's own last bits.
constexpr Extended kSettled = 0x1p-62L;

// Sweeps from the closed forms' roots, which are mostly close already, and from the circles of the
// Newton polygon, from which the iteration converges for any polynomial.
constexpr int kSweepsFromClosedForms = 40;
constexpr int kSweepsFromCircles = 600;
constexpr int kSweepsCompensated = 60;

// Gauss-Seidel sweeps of z_i -= w_i, w_i = N_i / (1 - N_i sum_j 1/(z_i - z_j)), N_i = p/p'.
// A root whose value is at the evaluation's noise is not moved. True once no root moves; quiet
// then when every root was at the noise, with its value in values.
bool Iterate(const double* c, int degree, Complex* z, int sweeps, Value* values, bool& quiet,
             bool compensated = false) {
  for (int sweep = 0; sweep < sweeps; ++sweep) {
    bool moved = false;
    quiet = true;
    for (int i = 0; i < degree; ++i) {
      const Value v =
          compensated ? EvaluateCompensated(c, degree, z[i]) : EvaluateAt(c, degree, z[i]);
      values[i] = v;
      if (!Finite(v.p) || !Finite(v.slope) || !std::isfinite(v.size)) return false;
      const Extended noise = (compensated ? kCompensatedNoise : kEvaluationNoise) * v.size;
      if (Norm(v.p) <= noise * noise) continue;
      quiet = false;
      Complex sum = {0, 0};
      for (int j = 0; j < degree; ++j) {
        if (j == i) continue;
        const Complex difference = z[i] - z[j];
        if (difference.re == 0 && difference.im == 0) continue;
        sum = sum + Complex{1, 0} / difference;
      }
      Complex correction;
      if (v.slope.re == 0 && v.slope.im == 0) {
        // At a critical point Newton's ratio is infinite: the step is the others' repulsion alone.
        if (sum.re == 0 && sum.im == 0) return false;
        correction = Complex{-1, 0} / sum;
      } else {
        const Complex ratio = v.p / v.slope;
        correction = ratio / (Complex{1, 0} - ratio * sum);
      }
      if (!Finite(correction)) return false;
      const Complex next = z[i] - correction;
      if (!Finite(next)) return false;
      if (Norm(correction) > kSettled * kSettled * Norm(next)) moved = true;
      z[i] = next;
    }
    if (!moved) return true;
  }
  return false;
}

// Every root at a backward error far below double precision; the values there, for the inclusion
// disks.
bool Settled(const double* c, int degree, const Complex* z, Value* values) {
  for (int i = 0; i < degree; ++i) {
    values[i] = EvaluateAt(c, degree, z[i]);
    if (!(Norm(values[i].p) <= 0x1p-100L * values[i].size * values[i].size)) return false;
  }
  return true;
}

// Starts on the circles of the Newton polygon of |c|: each edge of its upper hull gives as many
// roots as its width, of the size its slope gives, at angles offset so that no start is real.
void CircleStarts(const double* c, int degree, Complex* z) {
  int hull[6];
  int size = 0;
  auto height = [&](int power) { return X87Ln(std::fabs(Extended(c[degree - power]))); };
  for (int power = 0; power <= degree; ++power) {
    if (c[degree - power] == 0) continue;
    while (size >= 2) {
      const int i = hull[size - 2];
      const int j = hull[size - 1];
      if ((height(j) - height(i)) * (power - i) <= (height(power) - height(i)) * (j - i)) {
        --size;
      } else {
        break;
      }
    }
    hull[size++] = power;
  }
  int made = 0;
  for (int e = 0; e + 1 < size; ++e) {
    const int i = hull[e];
    const int j = hull[e + 1];
    const Extended radius = X87Exp((height(i) - height(j)) / (j - i));
    for (int k = 0; k < j - i; ++k) {
      const Extended angle = 2 * kPi * (k + Extended(0.25) * (e + 1)) / (j - i) + Extended(0.4);
      z[made++] = {radius * X87Cos(angle), radius * X87Sin(angle)};
    }
  }
}

// Directions to turn each start by, the unit vectors at 0.7 + 1.9 i radians, i = 0..4, to 15
// digits: no two alike and none along the real axis.
constexpr Extended kTurns[5][2] = {{0.764842187284488L, 0.644217687237691L},
                                   {-0.856888753368947L, 0.515501371821464L},
                                   {-0.210795799430780L, -0.977530117665097L},
                                   {0.993184918758193L, 0.116549204850493L},
                                   {-0.431376844970619L, 0.902171833756294L}};

// The closed forms' roots, each turned off its place by a little, differently for each, so that
// the starts are distinct and no longer mirror images: a real start among mirrored ones would stay
// real. Starts that coincide are set further apart, since the iteration parts them only slowly.
void ClosedFormStarts(const double* re, const double* im, int count, int degree, Complex* z) {
  // The degree starts of largest size: the others stand for the exact zero roots split off.
  int order[5];
  for (int i = 0; i < count; ++i) order[i] = i;
  if (degree < count) {
    for (int i = 1; i < count; ++i) {
      for (int j = i; j > 0; --j) {
        const Complex a = {re[order[j]], im[order[j]]};
        const Complex b = {re[order[j - 1]], im[order[j - 1]]};
        if (Norm(a) <= Norm(b)) break;
        const int t = order[j];
        order[j] = order[j - 1];
        order[j - 1] = t;
      }
    }
  }
  Extended smallest = 0;
  for (int i = 0; i < degree; ++i) {
    const Extended size = Norm({re[order[i]], im[order[i]]});
    if (size > 0 && (smallest == 0 || size < smallest)) smallest = size;
  }
  if (smallest == 0) smallest = 1;
  for (int i = 0; i < degree; ++i) {
    const Complex start = {re[order[i]], im[order[i]]};
    const Extended size = start.re == 0 && start.im == 0 ? smallest : Norm(start);
    Extended nearest = -1;
    for (int j = 0; j < degree; ++j) {
      if (j == i) continue;
      const Extended d = Norm(start - Complex{re[order[j]], im[order[j]]});
      if (nearest < 0 || d < nearest) nearest = d;
    }
    // Norms are squares: 2^-40 of the size's square is 2^-20 of the size.
    const Extended turn = nearest >= 0 && nearest < 0x1p-40L * size ? 0x1p-8L : 0x1p-30L;
    const Extended length = X87Sqrt(size) * turn;
    z[i] = start + Complex{length * kTurns[i][0], length * kTurns[i][1]};
  }
}

}  // namespace

bool FindAccurateRoots(const double* c, int degree, const double* startRe, const double* startIm,
                       AccurateRoot* roots) {
  int zeros = 0;
  while (zeros < degree && c[degree - zeros] == 0) ++zeros;
  const int n = degree - zeros;
  Complex z[5];
  Value values[5];
  if (n == 1) {
    z[0] = {-Extended(c[1]) / Extended(c[0]), 0};
    values[0] = EvaluateAt(c, n, z[0]);
  } else if (n > 1) {
    // Roots all at the noise are settled as they are; otherwise their values are taken afresh.
    bool quiet = false;
    ClosedFormStarts(startRe, startIm, degree, n, z);
    if (!Iterate(c, n, z, kSweepsFromClosedForms, values, quiet) ||
        !(quiet || Settled(c, n, z, values))) {
      CircleStarts(c, n, z);
      if (!Iterate(c, n, z, kSweepsFromCircles, values, quiet) ||
          !(quiet || Settled(c, n, z, values)))
        return false;
    }
  }

  // Roots closer together than 2^-10 of their size are where extended precision runs out first:
  // a root of multiplicity m is found only to about 2^(-58/m). Compensated sweeps take such a
  // cluster on to about 2^(-100/m), far enough to tell a close pair of real roots from a complex
  // one in most equations.
  bool clustered = false;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      clustered = clustered || Norm(z[i] - z[j]) < 0x1p-20L * std::fmax(Norm(z[i]), Norm(z[j]));
  Extended noise = kEvaluationNoise;
  if (clustered) {
    // Each root turned off its place by 1/64 of its distance to the nearest other, differently
    // for each: a pair that the iteration left as mirror images would stay a pair, though the
    // roots are two real ones.
    Complex fine[5];
    for (int i = 0; i < n; ++i) {
      Extended nearest = -1;
      for (int j = 0; j < n; ++j)
        if (j != i && (nearest < 0 || Norm(z[i] - z[j]) < nearest)) nearest = Norm(z[i] - z[j]);
      const Extended length = 0x1p-6L * X87Sqrt(nearest);
      fine[i] = z[i] + Complex{length * kTurns[i][0], length * kTurns[i][1]};
    }
    bool quiet = false;
    Iterate(c, n, fine, kSweepsCompensated, values, quiet, true);
    bool settled = true;
    for (int i = 0; i < n; ++i) {
      values[i] = EvaluateCompensated(c, n, fine[i]);
      settled = settled && Finite(fine[i]) &&
                Norm(values[i].p) <= 0x1p-100L * values[i].size * values[i].size;
    }
    if (settled) {
      for (int i = 0; i < n; ++i) z[i] = fine[i];
      noise = kCompensatedNoise;
    } else {
      for (int i = 0; i < n; ++i) values[i] = EvaluateAt(c, n, z[i]);
    }
  }

  // Inclusion disks: every root lies in the union of the disks of radius
  // n (|p(z_i)| + noise) / |c_0 prod (z_i - z_j)|, and a group of overlapping disks holds as many
  // roots as it has disks. Where such a group reaches the real axis its roots cannot be told from
  // real ones, and they count as real: a multiple root of exact coefficients is real, and the
  // iteration leaves its copies on a small polygon around it.
  Extended radius[5];
  for (int i = 0; i < n; ++i) {
    // Copies of one value stand for a multiple root and are not counted against each other.
    Extended product = std::fabs(Extended(c[0]));
    for (int j = 0; j < n; ++j)
      if (j != i && !(z[j].re == z[i].re && z[j].im == z[i].im)) product *= Modulus(z[i] - z[j]);
    radius[i] = n * (Modulus(values[i].p) + noise * values[i].size) / product;
  }
  int group[5];
  for (int i = 0; i < n; ++i) group[i] = i;
  for (bool merged = true; merged;) {
    merged = false;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        if (group[i] == group[j]) continue;
        const Extended apart = radius[i] + radius[j];
        if (!(Norm(z[i] - z[j]) <= apart * apart)) continue;
        const int from = std::max(group[i], group[j]);
        const int to = std::min(group[i], group[j]);
        for (int k = 0; k < n; ++k)
          if (group[k] == from) group[k] = to;
        merged = true;
      }
    }
  }
  bool real[5];
  for (int i = 0; i < n; ++i) {
    real[i] = false;
    for (int j = 0; j < n; ++j)
      real[i] = real[i] || (group[j] == group[i] && !(std::fabs(z[j].im) > radius[j]));
  }
  // Pair each root above the axis with the nearest mirror image below it; one left without a
  // partner is real after all.
  bool used[5] = {};
  int count = 0;
  for (int i = 0; i < n; ++i) {
    if (real[i] || z[i].im < 0 || used[i]) continue;
    int partner = -1;
    Extended best = 0;
    for (int j = 0; j < n; ++j) {
      if (real[j] || z[j].im >= 0 || used[j]) continue;
      const Extended d = Norm(z[i] - Complex{z[j].re, -z[j].im});
      if (partner < 0 || d < best) {
        partner = j;
        best = d;
      }
    }
    if (partner < 0) {
      real[i] = true;
      continue;
    }
    used[i] = used[partner] = true;
    const Extended re = (z[i].re + z[partner].re) / 2;
    const Extended im = (z[i].im - z[partner].im) / 2;
    roots[count++] = {re, im, false};
    roots[count++] = {re, -im, false};
  }
  for (int i = 0; i < n; ++i) {
    if (real[i] || (z[i].im < 0 && !used[i])) roots[count++] = {z[i].re, 0, true};
  }
  for (int i = 0; i < zeros; ++i) roots[count++] = {0, 0, true};
  return count == degree;
}

void PolishAccurateRoot(const double* c, int degree, AccurateRoot& z) {
  Complex x = {z.re, z.im};
  // A root whose condition number is below 2^8, with no part far below the other, already has
  // its last bits from the extended iteration.
  const bool smallPart = !z.real && std::fmin(std::fabs(z.re), std::fabs(z.im)) <=
                                        0x1p-30L * std::fmax(std::fabs(z.re), std::fabs(z.im));
  const Value plain = EvaluateAt(c, degree, x);
  if (!smallPart && Modulus(plain.slope) * Modulus(x) >= 0x1p-8L * plain.size) return;
  Value v = EvaluateCompensated(c, degree, x);
  for (int step = 0; step < 3 && !(v.p.re == 0 && v.p.im == 0); ++step) {
    if (v.slope.re == 0 && v.slope.im == 0) break;
    Complex next = x - v.p / v.slope;
    if (z.real) next.im = 0;
    if (!Finite(next) || Norm(next - x) > 0x1p-60L * Norm(x)) break;
    const Value w = EvaluateCompensated(c, degree, next);
    if (!(Norm(w.p) < Norm(v.p))) break;
    x = next;
    v = w;
  }
  z.re = x.re;
  z.im = x.im;
}

namespace {

// The Taylor coefficients of p at z, t_m = p^(m)(z)/m!, by repeated synthetic division: t[degree]
// is p(z), t[degree - m] is t_m.
void TaylorAt(const double* c, int degree, Complex z, Complex* t) {
  for (int i = 0; i <= degree; ++i) t[i] = {c[i], 0};
  for (int m = 0; m < degree; ++m)
    for (int i = 1; i <= degree - m; ++i) t[i] = t[i] + t[i - 1] * z;
}

// |error|^m |t_m| <= kConditioningMultiple^m 2^-53 sum |c_i| |z|^i for every m: the error is
// within what the conditioning allows to every order. Or within 2^-49 of |z|. t holds the Taylor
// coefficients at the root where ready; otherwise each is formed here only when it is needed, since
// most errors fail at the first order.
bool WithinConditioning(const double* c, int degree, Complex root, Extended error, Complex* t,
                        bool ready) {
  const Extended modulus = Modulus(root);
  if (error <= 0x1p-49L * modulus) return true;
  if (!ready) {
    for (int i = 0; i <= degree; ++i) t[i] = {c[i], 0};
    for (int i = 1; i <= degree; ++i) t[i] = t[i] + t[i - 1] * root;
  }
  Extended size = 0;
  for (int i = 0; i <= degree; ++i) size = size * modulus + std::fabs(Extended(c[i]));
  const Extended allowed = 0x1p-53L * size;
  Extended power = 1;
  Extended multiple = 1;
  for (int m = 1; m <= degree; ++m) {
    if (!ready)
      for (int i = 1; i <= degree - m; ++i) t[i] = t[i] + t[i - 1] * root;
    power *= error;
    multiple *= kConditioningMultiple;
    if (power * Modulus(t[degree - m]) > multiple * allowed) return false;
  }
  return true;
}

}  // namespace

bool IsRightToConditioning(const double* c, int degree, double re, double im,
                           const AccurateRoot& z) {
  if ((im == 0) != z.real) return false;
  const Complex root = {z.re, z.im};
  const Extended error = Modulus(Complex{re, im} - root);
  Complex t[6];
  return error == 0 || WithinConditioning(c, degree, root, error, t, false);
}

bool AreRightToConditioning(const double* c, int degree, const double* re, const double* im) {
  Complex z[5];
  Extended radius[5];
  for (int i = 0; i < degree; ++i) z[i] = {re[i], im[i]};
  for (int i = 0; i < degree; ++i) {
    Complex t[6];
    TaylorAt(c, degree, z[i], t);
    const Extended slope = Modulus(t[degree - 1]);
    if (!(slope > 0) || !std::isfinite(slope)) return false;
    const Extended modulus = Modulus(z[i]);
    Extended size = 0;
    for (int k = 0; k <= degree; ++k) size = size * modulus + std::fabs(Extended(c[k]));
    // Newton's step from the shown root, its value widened by the evaluation's rounding.
    const Extended beta = (Modulus(t[degree]) + kEvaluationNoise * size) / slope;
    if (!std::isfinite(beta)) return false;
    // Smale's alpha test: beta * max_k (|t_k| / |p'|)^(1/(k-1)) below 0.15 puts a root within 2
    // beta.
    Extended power = 1;
    Extended bound = 1;
    for (int k = 2; k <= degree; ++k) {
      power *= beta;
      bound *= Extended(0.15);
      if (!(power * Modulus(t[degree - k]) < bound * slope)) return false;
    }
    radius[i] = 2 * beta;
    // Newton's steps from a real start stay real, so that root is real; a disk off the real axis
    // holds no real root.
    if (im[i] != 0 && !(std::fabs(z[i].im) > radius[i])) return false;
    if (!WithinConditioning(c, degree, z[i], radius[i], t, true)) return false;
  }
  // Disks apart from one another hold distinct roots, one for each slot.
  for (int i = 0; i < degree; ++i) {
    for (int j = i + 1; j < degree; ++j) {
      const Extended apart = radius[i] + radius[j];
      if (!(apart * apart < Norm(z[i] - z[j]))) return false;
    }
  }
  return true;
}
