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

// Newton steps on the user's polynomial, coefficients[0..degree] leading first, for each of the
// count roots whose backward error |p(z)| / sum |c_i| |z|^i is above 2^-31, kept away from the
// roots of the other slots: the best iterate replaces the root only where it cuts that error at
// least sixteenfold and does not land on the root of another slot. A real root stays real, a
// conjugate of an earlier slot follows it; only the two equal real roots of one quadratic factor,
// slots (firstPair, firstPair + 1), (firstPair + 2, firstPair + 3), may become a conjugate pair.
void PolishRoots(const double* coefficients, int degree, double* re, double* im, int count,
                 int firstPair);
