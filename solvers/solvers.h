// Root solvers of degree two to five: closed forms in x87 extended precision, free of any window
// code.
#pragma once

// The closed forms break down on some equations: a cube-root radicand that is a cancellation
// residue, a resolvent root lost to rounding, a bisection that stops short of a tiny root, a
// deflation that cancels. kMended mends each of these where it shows and leaves every other
// result as the formulas give it; kAlone runs the formulas alone, for comparing the two.
enum class Formulas { kAlone, kMended };

// Each solver takes its coefficients by value, leading first, and writes every root as real part
// then imaginary part, in the fixed slot order of its formulas. A root found real has imaginary
// part +0. A value that leaves the double range where it is stored raises OverflowFault
// (solvers/faults.h).

void SolveQuadratic(double a, double b, double c, double& re1, double& im1, double& re2,
                    double& im2);

void SolveCubic(double a, double b, double c, double d, double& disc, double& re1, double& im1,
                double& re2, double& im2, double& re3, double& im3,
                Formulas formulas = Formulas::kMended);

// failed is set when the resolvent root is not strictly positive; no root is written then.
void SolveQuartic(double a, double b, double c, double d, double e, double& re1, double& im1,
                  double& re2, double& im2, double& re3, double& im3, double& re4, double& im4,
                  bool& failed, Formulas formulas = Formulas::kMended);

void SolveBiquadratic(double a, double b, double c, double d, double e, double& re1, double& im1,
                      double& re2, double& im2, double& re3, double& im3, double& re4, double& im4);

// The solving step shared by the degree-four and degree-five cases: the resolvent method, or the
// biquadratic one when the depressed quartic has no linear term or the resolvent method fails.
// biquadratic tells whether SolveBiquadratic produced the roots.
void FindQuarticRoots(double a, double b, double c, double d, double e, double& re1, double& im1,
                      double& re2, double& im2, double& re3, double& im3, double& re4, double& im4,
                      bool& biquadratic, Formulas formulas = Formulas::kMended);

// One real root of A*x^5 + B*x^4 + C*x^3 + D*x^2 + E*x + F = 0 (A != 0) by bracketing and
// bisection, and the quotient quartic q4*x^4 + ... + q0 of the division by (x - root).
void FindQuinticRoot(double A, double B, double C, double D, double E, double F, double& root,
                     double& q4, double& q3, double& q2, double& q1, double& q0,
                     Formulas formulas = Formulas::kMended);

// How a solver places its roots in its slots: slots before firstPair hold a lone real root (the
// cubic's x1), then each two slots hold the roots of one quadratic factor, two real roots or a
// conjugate pair, and a slot left over at the end holds a lone real root (the quintic's x5). Where
// the closed form leaves it open, the two real roots of a factor go in with the smaller first when
// smallerFirst, the larger first otherwise, and a conjugate pair with the negative imaginary part
// first when negativeFirst.
struct SlotLayout {
  int firstPair = 0;
  bool smallerFirst = false;
  bool negativeFirst = false;
};

// The roots of the user's polynomial, coefficients[0..degree] leading first, as accurately as its
// conditioning allows (solvers/accurate_roots.h): every root the closed forms gave in re/im (degree
// of them, in the slots of layout) keeps its bits where it already stands for a root that well, and
// of the right kind, real or not; every other slot takes the accurate root it stands for, the slots
// matched to the roots so that each moves as little as it can. An exact zero root, from a trailing
// zero coefficient, is shown as 0. Where every slot shows 0 for an equation that is c_0 x^n to
// within the rounding of its coefficients (x^4 + 1e-170 x), the zeros stay. A root beyond the
// double range is never written: no fault comes from here.
void RefineRoots(const double* coefficients, int degree, double* re, double* im, SlotLayout layout);
