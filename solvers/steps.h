// The intermediate quantities of the closed forms and of the quintic's search, as the solvers form
// them, for showing how the roots come about (the worked examples of help/Algebra.htm).
#pragma once

#include <cstdint>

#include "solvers/extended.h"
#include "solvers/solvers.h"

// Each overload below is the solver of solvers/solvers.h, which calls it; it also records its
// steps. A quantity of a branch not taken keeps its 0.

struct QuadraticSteps {
  Extended delta = 0;  // b*b - (4*a)*c, never rounded
  Extended s = 0;      // sqrt(delta) when delta >= 0
};

void SolveQuadratic(double a, double b, double c, double& re1, double& im1, double& re2,
                    double& im2, QuadraticSteps& steps);

// The reduced cubic y^3 + p*y + q = 0, x = y - b/(3a), and its discriminant (p/3)^3 + (q/2)^2.
struct CubicSteps {
  double p = 0;
  double q = 0;
  double delta = 0;
  // b/(3a), as each branch forms it.
  Extended shift = 0;
  // Three real roots: the angle and the radius 2*sqrt(-p/3) of the trigonometric form.
  double phi = 0;
  Extended R = 0;
  // Cardano and the multiple root: the real cube roots, after any mend.
  double u = 0;
  double v = 0;
};

void SolveCubic(double a, double b, double c, double d, double& disc, double& re1, double& im1,
                double& re2, double& im2, double& re3, double& im3, Formulas formulas,
                CubicSteps& steps);

// The depressed quartic y^4 + p*y^2 + q*y + r = 0, x = y - b/(4a), its resolvent
// m^3 + p*m^2 + c1*m + c0 = 0 with root H, and the factors y^2 - s*y + k1 and y^2 + s*y + k2 with
// discriminants D1 and D2.
struct QuarticSteps {
  double p = 0;
  double q = 0;
  double r = 0;
  Extended shift = 0;  // b/(4a)
  double c1 = 0;
  double c0 = 0;
  double H = 0;
  Extended s = 0;
  Extended t = 0;
  Extended k1 = 0;
  Extended k2 = 0;
  double D1 = 0;
  double D2 = 0;
};

void SolveQuartic(double a, double b, double c, double d, double e, double& re1, double& im1,
                  double& re2, double& im2, double& re3, double& im3, double& re4, double& im4,
                  bool& failed, Formulas formulas, QuarticSteps& steps);

// z^2 + p*z + r = 0 for z = y^2: its discriminant, u1 = 2*z1 and u2 = 2*z2 when they are real,
// else the argument phi and the modulus rho^2 = sqrt(r) of z1.
struct BiquadraticSteps {
  double p = 0;
  double r = 0;
  Extended shift = 0;  // b/(4a)
  Extended delta = 0;
  Extended u1 = 0;
  Extended u2 = 0;
  double phi = 0;
  Extended rho = 0;
};

void SolveBiquadratic(double a, double b, double c, double d, double e, double& re1, double& im1,
                      double& re2, double& im2, double& re3, double& im3, double& re4, double& im4,
                      BiquadraticSteps& steps);

// The bracket [-d, d] the doubling ends with, the values at its ends, and the fixed number of
// halvings n (0 when an end is a root).
struct QuinticSteps {
  double d = 0;
  double atLo = 0;
  double atHi = 0;
  std::int32_t n = 0;
};

void FindQuinticRoot(double A, double B, double C, double D, double E, double F, double& root,
                     double& q4, double& q3, double& q2, double& q1, double& q0, Formulas formulas,
                     QuinticSteps& steps);
