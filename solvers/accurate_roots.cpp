// Aberth's simultaneous iteration in extended precision on the typed polynomial, the real or
// complex kind of each root it finds, and the acceptance rule for a closed form's root.
#include "solvers/accurate_roots.h"

#include <algorithm>
#include <cmath>

#include "solvers/angles.h"
#include "solvers/extended_complex.h"

namespace {

// How far the evaluation of p can be trusted, as a share of sum |c_i| |z|^i. Horner's rule in
// extended: a few times 2n units of 2^-64, for complex products.
constexpr Extended kEvaluationNoise = 0x1p-58L;
// The compensated evaluation: about 2^-64 of |p| itself, plus (2n 2^-64)^2 of the sum, which is
// below 2^-120 at degree five; 2^-100 leaves room for the complex products.
constexpr Extended kCompensatedNoise = 0x1p-100L;

// A root is settled when |p| <= 2^-50 sum |c_i| |z|^i: far above the extended evaluation's noise,
// so every root the sweeps have converged to passes, and within 8 units of the rounding of the
// typed coefficients (2^-53), so a root that passes is as good as the double coefficients define
// it. A root above it is one the sweeps did not reach.
constexpr Extended kSettledBackwardError = 0x1p-50L;

// A correction below 2^-62 of |z| is the extended precision's own last bits: the root no longer
// moves.
constexpr Extended kStillCorrection = 0x1p-62L;

// Sweeps from the closed forms' roots, which are mostly right to several digits: Aberth's
// iteration converges cubically to a simple root and linearly to a cluster, so where 40 sweeps do
// not settle the starts were poor, and the circles are tried.
constexpr int kSweepsFromClosedForms = 40;
// Sweeps from the circles of the Newton polygon, from which the iteration converges for any
// polynomial. Over 100,000 seeded equations of degree 2..5 (the evaluation's sets and families,
// from the closed forms' roots and from starts thrown far off) none needed more than 39: the rest
// is margin, and costs nothing where the roots settle early.
constexpr int kSweepsFromCircles = 600;
// Compensated sweeps on a cluster, which converge linearly: of their runs over those equations
// that came to rest, 999 in 1000 did so within 40 sweeps. A cluster the sweeps leave unsettled
// keeps the roots it had.
constexpr int kSweepsCompensated = 60;

// Roots closer together than 2^-10 of their size are where extended precision runs out first.
constexpr Extended kClusterDistance = 0x1p-10L;
// The compensated sweeps start each root of a cluster turned off its place by 1/64 of its distance
// to the nearest other.
constexpr Extended kClusterTurn = 0x1p-6L;

// The closed forms' roots as starts, each turned off its place by 2^-30 of its size: enough to
// part copies and break a mirror symmetry, little beside the errors the refinement is there for.
constexpr Extended kStartTurn = 0x1p-30L;
// Starts within 2^-20 of their size of another are turned by 2^-8 of it, since the iteration
// parts coincident starts only slowly.
constexpr Extended kCoincidentStarts = 0x1p-20L;
constexpr Extended kCoincidentTurn = 0x1p-8L;

// On the circles, each edge's starts are turned by a quarter of their spacing more than the edge
// before, so that circles of one radius do not line their starts up, and all by 0.4 radians, so
// that no start is real: 0.4/pi is no fraction, and for the edges of degree five or less the
// nearest a start comes to the real axis is 0.007 radians.
constexpr Extended kEdgeTurn = 0.25;
constexpr Extended kCircleAngle = 0.4;

// The polish leaves a root whose condition number sum |c_i| |z|^i / (|z| |p'(z)|) is below 2^8:
// its error, some units of 2^-64 times that, is below a double's last bit. It does polish a part
// of a complex root below 2^-30 of the other, since the iteration's error is a share of the
// whole modulus.
constexpr Extended kPolishConditionShare = 0x1p-8L;
constexpr Extended kSmallPartShare = 0x1p-30L;
// Newton's steps with the compensated value converge quadratically to a simple root, which the
// iteration has left near its noise; at a cluster they converge slowly and go on lowering |p| by a
// little. Three is where the shown doubles stop changing: over the 100,000 equations above, seven
// steps in place of three change a shown double in 117 of them.
constexpr int kPolishSteps = 3;
// A polishing step longer than 2^-30 of |z| is no polish of a root the iteration has found.
constexpr Extended kPolishReach = 0x1p-30L;

// Horner's rule in extended for the value, the slope and sum |c_i| |z|^i.
struct Value {
  Complex p;
  Complex slope;
  Extended size;
};

Value EvaluateAt(const double* c, int degree, Complex z) {
  Value v = {{c[0], 0}, {0, 0}, SizeAt(c, degree, Modulus(z))};
  for (int i = 1; i <= degree; ++i) {
    v.slope = v.slope * z + v.p;
    v.p = v.p * z + Complex{c[i], 0};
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
  Value v = {{c[0], 0}, {0, 0}, SizeAt(c, degree, Modulus(z))};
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
  }
  v.p = v.p + error;
  return v;
}

enum class Evaluation { kExtended, kCompensated };

Value Evaluate(const double* c, int degree, Complex z, Evaluation evaluation) {
  return evaluation == Evaluation::kCompensated ? EvaluateCompensated(c, degree, z)
                                                : EvaluateAt(c, degree, z);
}

bool IsSettled(const Value& v) {
  return Norm(v.p) <= kSettledBackwardError * kSettledBackwardError * v.size * v.size;
}

// How a sweep ended: some root moved; none did; none did because every root was at the noise; or
// a value or a step left the extended range.
enum class Sweep { kMoved, kStill, kQuiet, kBroken };

// One Gauss-Seidel sweep of z_i -= w_i, w_i = N_i / (1 - N_i sum_j 1/(z_i - z_j)), N_i = p/p'. A
// root whose value is at the evaluation's noise is not moved. values gets each root's value.
Sweep SweepOnce(const double* c, int degree, Complex* z, Value* values, Evaluation evaluation) {
  bool moved = false;
  bool quiet = true;
  for (int i = 0; i < degree; ++i) {
    const Value v = Evaluate(c, degree, z[i], evaluation);
    values[i] = v;
    if (!Finite(v.p) || !Finite(v.slope) || !std::isfinite(v.size)) return Sweep::kBroken;
    const Extended noise =
        (evaluation == Evaluation::kCompensated ? kCompensatedNoise : kEvaluationNoise) * v.size;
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
      if (sum.re == 0 && sum.im == 0) return Sweep::kBroken;
      correction = Complex{-1, 0} / sum;
    } else {
      const Complex ratio = v.p / v.slope;
      correction = ratio / (Complex{1, 0} - ratio * sum);
    }
    if (!Finite(correction)) return Sweep::kBroken;
    const Complex next = z[i] - correction;
    if (!Finite(next)) return Sweep::kBroken;
    if (Norm(correction) > kStillCorrection * kStillCorrection * Norm(next)) moved = true;
    z[i] = next;
  }
  if (moved) return Sweep::kMoved;
  return quiet ? Sweep::kQuiet : Sweep::kStill;
}

// Whether up to sweeps sweeps in extended settle every root of c[0..degree], with the values there
// for the inclusion disks. Roots that end all at the noise are settled as they are; others once no
// root moves and each is at a settled backward error, by its value taken afresh.
bool Settle(const double* c, int degree, Complex* z, int sweeps, Value* values) {
  for (int sweep = 0; sweep < sweeps; ++sweep) {
    const Sweep result = SweepOnce(c, degree, z, values, Evaluation::kExtended);
    if (result == Sweep::kMoved) continue;
    if (result == Sweep::kBroken) return false;
    if (result == Sweep::kQuiet) return true;
    for (int i = 0; i < degree; ++i) {
      values[i] = EvaluateAt(c, degree, z[i]);
      if (!IsSettled(values[i])) return false;
    }
    return true;
  }
  return false;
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
      const Extended angle = 2 * kPi * (k + kEdgeTurn * (e + 1)) / (j - i) + kCircleAngle;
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

Complex Turned(Complex z, int i, Extended length) {
  return z + Complex{length * kTurns[i][0], length * kTurns[i][1]};
}

// count starts from the closed forms' slots roots re/im, each turned off its place by a little,
// differently for each, so that the starts are distinct and no longer mirror images: a real start
// among mirrored ones would stay real. Where count < slots, the trailing zero coefficients have
// taken the others, and the count largest slots are the starts.
void ClosedFormStarts(const double* re, const double* im, int slots, int count, Complex* z) {
  int order[5];
  for (int i = 0; i < slots; ++i) order[i] = i;
  if (count < slots) {
    for (int i = 1; i < slots; ++i) {
      for (int j = i; j > 0; --j) {
        const Complex a = {re[order[j]], im[order[j]]};
        const Complex b = {re[order[j - 1]], im[order[j - 1]]};
        if (Norm(a) <= Norm(b)) break;
        std::swap(order[j], order[j - 1]);
      }
    }
  }
  Complex starts[5];
  Extended sizes[5];
  for (int i = 0; i < count; ++i) {
    starts[i] = {re[order[i]], im[order[i]]};
    sizes[i] = Norm(starts[i]);
  }
  // A start at 0 is turned by the size of the smallest start that is not.
  const Extended smallest = SmallestPositiveOrOne(sizes, count);
  for (int i = 0; i < count; ++i) {
    const Extended size = starts[i].re == 0 && starts[i].im == 0 ? smallest : sizes[i];
    Extended nearest = -1;
    for (int j = 0; j < count; ++j) {
      if (j == i) continue;
      const Extended d = Norm(starts[i] - starts[j]);
      if (nearest < 0 || d < nearest) nearest = d;
    }
    // In squares, as the norms are.
    const bool coincident = nearest >= 0 && nearest < kCoincidentStarts * kCoincidentStarts * size;
    z[i] = Turned(starts[i], i, X87Sqrt(size) * (coincident ? kCoincidentTurn : kStartTurn));
  }
}

// Whether two of the roots lie within kClusterDistance of their size of one another.
bool HasCluster(const Complex* z, int count) {
  bool clustered = false;
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      clustered = clustered || Norm(z[i] - z[j]) < kClusterDistance * kClusterDistance *
                                                       std::fmax(Norm(z[i]), Norm(z[j]));
  return clustered;
}

// A root of multiplicity m is found in extended only to about 2^(-58/m). Compensated sweeps take
// a cluster on to about 2^(-100/m), far enough to tell a close pair of real roots from a complex
// one in most equations. The roots and their values are replaced only where every root settles;
// true then.
bool SettleCluster(const double* c, int degree, Complex* z, Value* values) {
  // Each root turned off its place by a share of its distance to the nearest other, differently
  // for each: a pair that the iteration left as mirror images would stay a pair, though the roots
  // are two real ones.
  Complex fine[5];
  for (int i = 0; i < degree; ++i) {
    Extended nearest = -1;
    for (int j = 0; j < degree; ++j)
      if (j != i && (nearest < 0 || Norm(z[i] - z[j]) < nearest)) nearest = Norm(z[i] - z[j]);
    fine[i] = Turned(z[i], i, kClusterTurn * X87Sqrt(nearest));
  }
  // Sweeps while some root moves; each root is then judged by its own value, however they ended.
  for (int sweep = 0; sweep < kSweepsCompensated; ++sweep)
    if (SweepOnce(c, degree, fine, values, Evaluation::kCompensated) != Sweep::kMoved) break;
  bool settled = true;
  for (int i = 0; i < degree; ++i) {
    values[i] = EvaluateCompensated(c, degree, fine[i]);
    settled = settled && Finite(fine[i]) && IsSettled(values[i]);
  }
  if (!settled) {
    for (int i = 0; i < degree; ++i) values[i] = EvaluateAt(c, degree, z[i]);
    return false;
  }
  for (int i = 0; i < degree; ++i) z[i] = fine[i];
  return true;
}

// Inclusion disks: every root lies in the union of the disks of radius
// n (|p(z_i)| + noise) / |c_0 prod (z_i - z_j)|, and a group of overlapping disks holds as many
// roots as it has disks. Where such a group reaches the real axis its roots cannot be told from
// real ones, and they count as real: a multiple root of exact coefficients is real, and the
// iteration leaves its copies on a small polygon around it.
void MarkReal(const double* c, int degree, const Complex* z, const Value* values, Extended noise,
              bool* real) {
  Extended radius[5];
  for (int i = 0; i < degree; ++i) {
    // Copies of one value stand for a multiple root and are not counted against each other.
    Extended product = std::fabs(Extended(c[0]));
    for (int j = 0; j < degree; ++j)
      if (j != i && !(z[j].re == z[i].re && z[j].im == z[i].im)) product *= Modulus(z[i] - z[j]);
    radius[i] = degree * (Modulus(values[i].p) + noise * values[i].size) / product;
  }
  int group[5];
  for (int i = 0; i < degree; ++i) group[i] = i;
  for (bool merged = true; merged;) {
    merged = false;
    for (int i = 0; i < degree; ++i) {
      for (int j = 0; j < degree; ++j) {
        if (group[i] == group[j]) continue;
        const Extended apart = radius[i] + radius[j];
        if (!(Norm(z[i] - z[j]) <= apart * apart)) continue;
        const int from = std::max(group[i], group[j]);
        const int to = std::min(group[i], group[j]);
        for (int k = 0; k < degree; ++k)
          if (group[k] == from) group[k] = to;
        merged = true;
      }
    }
  }
  for (int i = 0; i < degree; ++i) {
    real[i] = false;
    for (int j = 0; j < degree; ++j)
      real[i] = real[i] || (group[j] == group[i] && !(std::fabs(z[j].im) > radius[j]));
  }
}

// The roots as the caller gets them: each root above the axis paired with the nearest mirror image
// below it and the two made exact mirror images, the positive imaginary part first; one left
// without a partner is real after all; then the real roots. The count of roots written.
int WriteRoots(const Complex* z, bool* real, int degree, AccurateRoot* roots) {
  bool used[5] = {};
  int count = 0;
  for (int i = 0; i < degree; ++i) {
    if (real[i] || z[i].im < 0 || used[i]) continue;
    int partner = -1;
    Extended best = 0;
    for (int j = 0; j < degree; ++j) {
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
  for (int i = 0; i < degree; ++i) {
    if (real[i] || (z[i].im < 0 && !used[i])) roots[count++] = {z[i].re, 0, true};
  }
  return count;
}

}  // namespace

bool FindAccurateRoots(const double* c, int degree, const double* startRe, const double* startIm,
                       AccurateRoot* roots) {
  // The trailing zero coefficients are exact zero roots; the iteration takes the quotient.
  int zeros = 0;
  while (zeros < degree && c[degree - zeros] == 0) ++zeros;
  const int n = degree - zeros;
  Complex z[5];
  Value values[5];
  if (n == 1) {
    z[0] = {-Extended(c[1]) / Extended(c[0]), 0};
    values[0] = EvaluateAt(c, n, z[0]);
  } else if (n > 1) {
    ClosedFormStarts(startRe, startIm, degree, n, z);
    if (!Settle(c, n, z, kSweepsFromClosedForms, values)) {
      CircleStarts(c, n, z);
      if (!Settle(c, n, z, kSweepsFromCircles, values)) return false;
    }
  }
  const bool compensated = HasCluster(z, n) && SettleCluster(c, n, z, values);
  bool real[5];
  MarkReal(c, n, z, values, compensated ? kCompensatedNoise : kEvaluationNoise, real);
  int count = WriteRoots(z, real, n, roots);
  for (int i = 0; i < zeros; ++i) roots[count++] = {0, 0, true};
  return count == degree;
}

void PolishAccurateRoot(const double* c, int degree, AccurateRoot& z) {
  Complex x = {z.re, z.im};
  const bool smallPart =
      !z.real && std::fmin(std::fabs(z.re), std::fabs(z.im)) <=
                     kSmallPartShare * std::fmax(std::fabs(z.re), std::fabs(z.im));
  const Value plain = EvaluateAt(c, degree, x);
  if (!smallPart && Modulus(plain.slope) * Modulus(x) >= kPolishConditionShare * plain.size) return;
  Value v = EvaluateCompensated(c, degree, x);
  for (int step = 0; step < kPolishSteps && !(v.p.re == 0 && v.p.im == 0); ++step) {
    if (v.slope.re == 0 && v.slope.im == 0) break;
    Complex next = x - v.p / v.slope;
    if (z.real) next.im = 0;
    if (!Finite(next) || Norm(next - x) > kPolishReach * kPolishReach * Norm(x)) break;
    const Value w = EvaluateCompensated(c, degree, next);
    if (!(Norm(w.p) < Norm(v.p))) break;
    x = next;
    v = w;
  }
  z.re = x.re;
  z.im = x.im;
}

namespace {

// Off by at most 2^-49 of a root's size: within the fifteenth digit.
constexpr Extended kFifteenthDigit = 0x1p-49L;
// Smale's alpha theorem: where alpha = beta gamma, with beta Newton's step from x and
// gamma = max_k (|t_k| / |p'(x)|)^(1/(k-1)), is below alpha_0 = (13 - 3 sqrt(17)) / 4 = 0.1577,
// Newton's iteration converges from x to a root of p. 0.15 is a round value below alpha_0; below
// it the root lies within 4/3 beta of x, and the test takes twice beta.
constexpr Extended kAlphaBound = 0.15;
constexpr Extended kAlphaRadius = 2;

// The Taylor coefficients of p at z, t_m = p^(m)(z)/m!, by repeated synthetic division, each
// order formed when it is first asked for: most errors fail the conditioning test at the first.
class TaylorCoefficients {
 public:
  TaylorCoefficients(const double* c, int degree, Complex z) : degree_(degree), z_(z) {
    for (int i = 0; i <= degree; ++i) t_[i] = {c[i], 0};
  }

  Complex Order(int m) {
    // Division number k leaves t_k in t_[degree - k].
    for (; formed_ <= m; ++formed_)
      for (int i = 1; i <= degree_ - formed_; ++i) t_[i] = t_[i] + t_[i - 1] * z_;
    return t_[degree_ - m];
  }

 private:
  int degree_;
  Complex z_;
  Complex t_[6];
  int formed_ = 0;
};

// |error|^m |t_m| <= kConditioningMultiple^m 2^-53 sum |c_i| |z|^i for every m: the error is
// within what the conditioning allows to every order. Or within 2^-49 of |z|. t holds the Taylor
// coefficients at the root.
bool WithinConditioning(const double* c, int degree, Complex root, Extended error,
                        TaylorCoefficients& t) {
  const Extended modulus = Modulus(root);
  if (error <= kFifteenthDigit * modulus) return true;
  const Extended allowed = kCoefficientRounding * SizeAt(c, degree, modulus);
  Extended power = 1;
  Extended multiple = 1;
  for (int m = 1; m <= degree; ++m) {
    power *= error;
    multiple *= kConditioningMultiple;
    if (power * Modulus(t.Order(m)) > multiple * allowed) return false;
  }
  return true;
}

}  // namespace

bool IsRightToConditioning(const double* c, int degree, double re, double im,
                           const AccurateRoot& z) {
  if ((im == 0) != z.real) return false;
  const Complex root = {z.re, z.im};
  const Extended error = Modulus(Complex{re, im} - root);
  TaylorCoefficients t(c, degree, root);
  return error == 0 || WithinConditioning(c, degree, root, error, t);
}

bool AreRightToConditioning(const double* c, int degree, const double* re, const double* im) {
  Complex z[5];
  Extended radius[5];
  for (int i = 0; i < degree; ++i) z[i] = {re[i], im[i]};
  for (int i = 0; i < degree; ++i) {
    TaylorCoefficients t(c, degree, z[i]);
    const Extended slope = Modulus(t.Order(1));
    if (!(slope > 0) || !std::isfinite(slope)) return false;
    const Extended size = SizeAt(c, degree, Modulus(z[i]));
    // Newton's step from the shown root, its value widened by the evaluation's rounding.
    const Extended beta = (Modulus(t.Order(0)) + kEvaluationNoise * size) / slope;
    if (!std::isfinite(beta)) return false;
    // alpha < kAlphaBound, as beta^(k-1) |t_k| < kAlphaBound^(k-1) |p'| for each k.
    Extended power = 1;
    Extended bound = 1;
    for (int k = 2; k <= degree; ++k) {
      power *= beta;
      bound *= kAlphaBound;
      if (!(power * Modulus(t.Order(k)) < bound * slope)) return false;
    }
    radius[i] = kAlphaRadius * beta;
    // Newton's steps from a real start stay real, so that root is real; a disk off the real axis
    // holds no real root.
    if (im[i] != 0 && !(std::fabs(z[i].im) > radius[i])) return false;
    if (!WithinConditioning(c, degree, z[i], radius[i], t)) return false;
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
