// All roots of the typed polynomial to far beyond double precision, and the rule that decides
// whether a closed form's root already stands for one of them as well as the equation allows.
#pragma once

#include "solvers/extended.h"

// A root found by the simultaneous iteration: a real one has im 0; a conjugate pair is stored as
// two neighbours, the positive imaginary part first, exact mirror images of each other.
struct AccurateRoot {
  Extended re;
  Extended im;
  bool real;
};

// The roots of c[0..degree], leading first (c[0] != 0), degree 1..5: an exact zero for each
// trailing zero coefficient, the others by Aberth's iteration in extended precision, started from
// the roots startRe/startIm that a closed form gave, and, where that does not settle, from the
// circles of the Newton polygon; roots within 2^-10 of one another are taken on with a compensated
// evaluation. A root is real where its group of overlapping inclusion disks reaches the real axis:
// roots too close to be told apart count as real. False, with roots unwritten, when neither start
// settles.
bool FindAccurateRoots(const double* c, int degree, const double* startRe, const double* startIm,
                       AccurateRoot* roots);

// Newton steps on a root that is to be shown, with its value from the compensated evaluation, each
// taken only where it is short and lowers |p|: the iteration stops at the noise of extended
// precision, which leaves an ill-conditioned root, or a part that should be exactly 0 (the real
// part of i for x^2 + 1), a few units of 2^-64 of the root off. A well-conditioned root is left as
// it is. A real root stays real.
void PolishAccurateRoot(const double* c, int degree, AccurateRoot& z);

// The rounding of the typed coefficients to doubles: a relative change of 2^-53 in each.
inline constexpr Extended kCoefficientRounding = 0x1p-53L;

// How much a root may be off beside what the conditioning allows, a relative kCoefficientRounding
// in each coefficient.
inline constexpr Extended kConditioningMultiple = 4;

// Whether the root shown as re + i*im stands for z as well as the equation allows: real exactly
// where z is, and off by at most 2^-49 of |z| (within the fifteenth digit) or by at most
// kConditioningMultiple times the move of z under a relative 2^-53 change of each coefficient, to
// every order: |err|^m |p^(m)(z)/m!| <= kConditioningMultiple^m 2^-53 sum |c_i| |z|^i for each m
// where p^(m)(z) != 0. An exact zero root allows no error at all.
bool IsRightToConditioning(const double* c, int degree, double re, double im,
                           const AccurateRoot& z);

// The quick test that comes first: whether each shown root x passes Smale's alpha test, which
// puts a root of p within twice Newton's step from x (its value widened by the evaluation's
// rounding), real where x is real, with these disks apart from one another, within what the
// conditioning allows of x, and off the real axis for a root shown complex. True means every shown
// root is right to the conditioning, with no iteration.
bool AreRightToConditioning(const double* c, int degree, const double* re, const double* im);
