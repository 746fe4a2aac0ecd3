// Complex numbers in extended precision, and the sizes that the accurate roots and the refinement
// measure them by.
#pragma once

#include <cmath>

#include "solvers/extended.h"

struct Complex {
  Extended re;
  Extended im;
};

inline Complex operator+(Complex a, Complex b) {
  return {a.re + b.re, a.im + b.im};
}
inline Complex operator-(Complex a, Complex b) {
  return {a.re - b.re, a.im - b.im};
}
inline Complex operator*(Complex a, Complex b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// Smith's division: neither square of b can leave the extended range.
inline Complex operator/(Complex a, Complex b) {
  if (std::fabs(b.re) >= std::fabs(b.im)) {
    const Extended ratio = b.im / b.re;
    const Extended denominator = b.re + b.im * ratio;
    return {(a.re + a.im * ratio) / denominator, (a.im - a.re * ratio) / denominator};
  }
  const Extended ratio = b.re / b.im;
  const Extended denominator = b.re * ratio + b.im;
  return {(a.re * ratio + a.im) / denominator, (a.im * ratio - a.re) / denominator};
}

// |a|^2: distances and sizes are compared as squares, which saves the square roots.
inline Extended Norm(Complex a) {
  return a.re * a.re + a.im * a.im;
}

inline Extended Modulus(Complex a) {
  return a.im == 0 ? std::fabs(a.re) : X87Sqrt(Norm(a));
}

inline bool Finite(Complex a) {
  return std::isfinite(a.re) && std::isfinite(a.im);
}

// sum |c_i| |z|^i for c[0..degree], leading first, at |z| = modulus: the scale against which a
// value of p at z is small or large.
inline Extended SizeAt(const double* c, int degree, Extended modulus) {
  Extended size = std::fabs(Extended(c[0]));
  for (int i = 1; i <= degree; ++i) size = size * modulus + std::fabs(Extended(c[i]));
  return size;
}

// The smallest positive of the values, or 1 where none is: the size that stands in for a zero
// among the sizes of roots, so that a zero is measured beside the smallest root that is not zero.
inline Extended SmallestPositiveOrOne(const Extended* values, int count) {
  Extended smallest = 0;
  for (int i = 0; i < count; ++i)
    if (values[i] > 0 && (smallest == 0 || values[i] < smallest)) smallest = values[i];
  return smallest == 0 ? 1 : smallest;
}
