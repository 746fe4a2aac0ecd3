// Roots of a polynomial with double coefficients to far beyond double precision, and the judgement
// of a solver's roots against them: how far each may be off, given the equation's conditioning.
// Shared by the property test and the evaluation tool; __float128 carries the references, with its
// arithmetic from libgcc alone (no libquadmath, which clang cannot include).
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

namespace reference {

using Wide = __float128;

inline Wide Fabs(Wide x) {
  return x < 0 ? -x : x;
}

// The long double root, finished by one Newton step in __float128 (same exponent range).
inline Wide Sqrt(Wide x) {
  if (!(x > 0)) return x;
  const Wide s = std::sqrt(static_cast<long double>(x));
  return (s + x / s) / 2;
}

struct WideComplex {
  Wide re = 0;
  Wide im = 0;
};

inline WideComplex operator+(WideComplex a, WideComplex b) {
  return {a.re + b.re, a.im + b.im};
}
inline WideComplex operator-(WideComplex a, WideComplex b) {
  return {a.re - b.re, a.im - b.im};
}
inline WideComplex operator*(WideComplex a, WideComplex b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
inline WideComplex operator/(WideComplex a, WideComplex b) {
  // Scaled by the larger part of b, so that neither square overflows nor underflows.
  const Wide scale = Fabs(b.re) > Fabs(b.im) ? Fabs(b.re) : Fabs(b.im);
  const WideComplex s = {b.re / scale, b.im / scale};
  const Wide norm = s.re * s.re + s.im * s.im;
  return {(a.re * s.re + a.im * s.im) / norm / scale, (a.im * s.re - a.re * s.im) / norm / scale};
}
inline Wide Abs(WideComplex a) {
  const Wide scale = Fabs(a.re) > Fabs(a.im) ? Fabs(a.re) : Fabs(a.im);
  if (scale == 0) return 0;
  const Wide re = a.re / scale;
  const Wide im = a.im / scale;
  return scale * Sqrt(re * re + im * im);
}

// A root as a solver writes it.
struct Shown {
  double re;
  double im;
};

// c leading first. Aberth's simultaneous iteration in long double, started on the circles of the
// Newton polygon (so roots many decades apart start near their size), then finished by the same
// iteration in __float128. Exact zero roots are split off first.
inline std::vector<WideComplex> ReferenceRoots(std::vector<double> c) {
  std::vector<WideComplex> roots;
  while (c.size() > 1 && c.back() == 0) {
    roots.push_back({0, 0});
    c.pop_back();
  }
  const int n = static_cast<int>(c.size()) - 1;
  if (n <= 0) return roots;

  // Upper hull of (k, log|c_k|) over the powers k: each edge gives a radius and a count of roots.
  std::vector<int> hull;
  for (int k = 0; k <= n; ++k) {
    const double coefficient = c[n - k];
    if (coefficient == 0) continue;
    auto height = [&](int i) { return std::log(std::fabs(c[n - i])); };
    while (hull.size() >= 2) {
      const int i = hull[hull.size() - 2];
      const int j = hull.back();
      if ((height(j) - height(i)) * (k - i) <= (height(k) - height(i)) * (j - i)) {
        hull.pop_back();
      } else {
        break;
      }
    }
    hull.push_back(k);
  }
  using Start = std::complex<long double>;
  std::vector<Start> z;
  for (std::size_t e = 0; e + 1 < hull.size(); ++e) {
    const int i = hull[e];
    const int j = hull[e + 1];
    const long double radius = std::exp((std::log(std::fabs(static_cast<long double>(c[n - i]))) -
                                         std::log(std::fabs(static_cast<long double>(c[n - j])))) /
                                        (j - i));
    for (int m = 0; m < j - i; ++m) {
      const long double angle = 6.283185307179586L * (m + 0.25L * (e + 1)) / (j - i) + 0.4L;
      z.push_back(std::polar(radius, angle));
    }
  }

  auto aberth = [&](auto& x, auto evaluate, auto divide, auto size, int steps, auto tolerance) {
    using Point = std::decay_t<decltype(x[0])>;
    const int count = static_cast<int>(x.size());
    for (int step = 0; step < steps; ++step) {
      bool moved = false;
      for (int i = 0; i < count; ++i) {
        auto [value, slope] = evaluate(x[i]);
        if (size(value) == 0) continue;
        const auto ratio = divide(value, slope);
        Point sum{};
        for (int j = 0; j < count; ++j) {
          if (j != i) sum = sum + divide(Point{1}, x[i] - x[j]);
        }
        const Point correction = divide(ratio, Point{1} - ratio * sum);
        if (!(size(correction) <= tolerance * size(x[i]))) moved = true;
        x[i] = x[i] - correction;
      }
      if (!moved) break;
    }
  };

  aberth(
      z,
      [&](Start x) {
        Start value = c[0];
        Start slope = 0;
        for (int k = 1; k <= n; ++k) {
          slope = slope * x + value;
          value = value * x + static_cast<long double>(c[k]);
        }
        return std::pair{value, slope};
      },
      [](Start a, Start b) { return a / b; }, [](Start a) { return std::abs(a); }, 200, 1e-19L);

  std::vector<WideComplex> w;
  for (const Start& x : z) w.push_back({x.real(), x.imag()});
  aberth(
      w,
      [&](WideComplex x) {
        WideComplex value = {c[0], 0};
        WideComplex slope = {0, 0};
        for (int k = 1; k <= n; ++k) {
          slope = slope * x + value;
          value = value * x + WideComplex{c[k], 0};
        }
        return std::pair{value, slope};
      },
      [](WideComplex a, WideComplex b) { return a / b; }, [](WideComplex a) { return Abs(a); }, 60,
      Wide(1e-33));
  roots.insert(roots.end(), w.begin(), w.end());
  return roots;
}

// |p(z)| and sum |c_i| |z|^i in __float128.
inline std::pair<Wide, Wide> ValueAndSize(const std::vector<double>& c, WideComplex z) {
  WideComplex value = {0, 0};
  Wide size = 0;
  const Wide modulus = Abs(z);
  for (double coefficient : c) {
    value = value * z + WideComplex{coefficient, 0};
    size = size * modulus + Fabs(coefficient);
  }
  return {Abs(value), size};
}

// |p(z)| / sum |c_i| |z|^i in __float128: 0 at an exact root.
inline Wide BackwardError(const std::vector<double>& c, WideComplex z) {
  const auto [magnitude, size] = ValueAndSize(c, z);
  return magnitude == 0 ? 0 : magnitude / size;
}

// How far a root may move when each coefficient moves by a relative 2^-53: the smallest over m of
// (m! * 2^-53 * sum |c_i| |root|^i / |p^(m)(root)|)^(1/m), so a simple root gets the familiar
// first-order bound and a multiple or clustered one the bound of its multiplicity.
inline Wide AllowedError(const std::vector<double>& c, WideComplex root) {
  const int n = static_cast<int>(c.size()) - 1;
  // Taylor coefficients at the root, t[m] = p^(m)(root) / m!, by repeated synthetic division.
  std::vector<WideComplex> t(c.size());
  for (int i = 0; i <= n; ++i) t[i] = {c[i], 0};
  std::vector<WideComplex> taylor;
  for (int m = 0; m <= n; ++m) {
    for (int i = 1; i <= n - m; ++i) t[i] = t[i] + t[i - 1] * root;
    taylor.push_back(t[n - m]);
  }
  const Wide modulus = Abs(root);
  Wide size = 0;
  for (double coefficient : c) size = size * modulus + Fabs(coefficient);
  Wide best = -1;
  for (int m = 1; m <= n; ++m) {
    const Wide derivative = Abs(taylor[m]);
    if (derivative == 0) continue;
    // Only an estimate: its m-th root in long double, which has the same exponent range.
    const Wide bound =
        std::pow(static_cast<long double>(size * Wide(0x1p-53) / derivative), 1.0L / m);
    if (best < 0 || bound < best) best = bound;
  }
  return best < 0 ? 0 : best;
}

// A shown root beside its reference: its error, what the conditioning allows, its backward error.
struct Judged {
  Wide error;
  Wide allowed;
  Wide size;      // |reference|
  Wide relative;  // error / |reference|, infinite for a wrong shown value of an exact zero
  Wide backward;
  bool plainly_wrong;
};

// Plainly wrong: off by more than 10^4 times what the conditioning allows and by more than 1e-8
// relative, or leaving a backward error above 2^-27.
inline std::vector<Judged> JudgeAgainst(const std::vector<double>& c,
                                        const std::vector<WideComplex>& want,
                                        const std::vector<Shown>& shown) {
  // The pairing of shown roots with references that moves them least in all, each move relative to
  // the size of the two, so a tiny root is paired with its own and not a far one.
  std::vector<int> order(shown.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<int> best = order;
  Wide bestSum = -1;
  do {
    Wide sum = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const WideComplex z = {shown[order[i]].re, shown[order[i]].im};
      const Wide size = Abs(z) + Abs(want[i]);
      if (size > 0) sum += Abs(z - want[i]) / size;
    }
    if (bestSum < 0 || sum < bestSum) {
      bestSum = sum;
      best = order;
    }
  } while (std::next_permutation(order.begin(), order.end()));

  std::vector<Judged> judged(shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const WideComplex z = {shown[best[i]].re, shown[best[i]].im};
    Judged& j = judged[best[i]];
    j.error = Abs(z - want[i]);
    j.allowed = AllowedError(c, want[i]);
    const Wide size = Abs(want[i]);
    j.size = size;
    j.relative = size > 0 ? j.error / size : (j.error > 0 ? Wide(INFINITY) : Wide(0));
    j.backward = BackwardError(c, z);
    j.plainly_wrong =
        (j.error > Wide(1e4) * j.allowed && j.relative > Wide(1e-8)) || j.backward > Wide(0x1p-27);
  }
  return judged;
}

inline std::vector<Judged> JudgeRoots(const std::vector<double>& c,
                                      const std::vector<Shown>& shown) {
  return JudgeAgainst(c, ReferenceRoots(c), shown);
}

// Right to the conditioning: off by at most 4 times what it allows, or by at most 2^-49 of the
// root's size.
inline bool RightToConditioning(const Judged& j) {
  return j.error <= 4 * j.allowed || j.error <= Wide(0x1p-49) * j.size;
}

// Which references are real. Every root lies in the union of the disks of radius
// n (|p(w)| + 2^-100 sum |c_i| |w|^i) / |c_0 prod (w - w_j)|, and a group of overlapping disks
// holds as many roots as it has disks; the roots of a group that reaches the real axis count as
// real. At a backward error this far below a double's, roots that these disks cannot tell from
// real ones are closer to the axis than any double solver can see.
inline std::vector<bool> RealReferences(const std::vector<double>& c,
                                        const std::vector<WideComplex>& roots) {
  const int n = static_cast<int>(roots.size());
  std::vector<Wide> radius(roots.size());
  for (int i = 0; i < n; ++i) {
    const auto [value, size] = ValueAndSize(c, roots[i]);
    // Copies of one exact root, such as the zeros split off, stand for a multiple root and are not
    // counted against each other; an exact zero has a disk of radius 0.
    Wide product = Fabs(c[0]);
    for (int j = 0; j < n; ++j)
      if (j != i && !(roots[j].re == roots[i].re && roots[j].im == roots[i].im))
        product *= Abs(roots[i] - roots[j]);
    radius[i] = n * (value + Wide(0x1p-100) * size) / product;
  }
  std::vector<int> group(roots.size());
  std::iota(group.begin(), group.end(), 0);
  for (bool merged = true; merged;) {
    merged = false;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        if (group[i] == group[j] || !(Abs(roots[i] - roots[j]) <= radius[i] + radius[j])) continue;
        const int from = std::max(group[i], group[j]);
        const int to = std::min(group[i], group[j]);
        for (int& g : group)
          if (g == from) g = to;
        merged = true;
      }
    }
  }
  std::vector<bool> real(roots.size());
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (group[j] == group[i] && !(Fabs(roots[j].im) > radius[j])) real[i] = true;
  return real;
}

}  // namespace reference
