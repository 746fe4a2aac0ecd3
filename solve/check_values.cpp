// Substitution checks: the value of a polynomial at a root x + i*y, in extended precision, stored
// once.
#include "solve/check_values.h"

#include "solvers/extended.h"

// Every operand is widened before the first operation: arithmetic on two doubles would round each
// step to double. C++ groups * and + from the left, so each expression below is formed in the
// order written, and the residues' last digits depend on that order. Both parts are computed
// before either is stored, so an overflow leaves the outputs untouched.

void EvaluateQuadraticAt(double x, double y, double a2, double a1, double a0, double& re,
                         double& im) {
  const Extended X = x, Y = y, A2 = a2, A1 = a1, A0 = a0;
  const Extended real = (X * X - Y * Y) * A2 + A1 * X + A0;
  const Extended imaginary = 2 * A2 * X * Y + A1 * Y;
  const double stored_re = StoreDouble(real);
  const double stored_im = StoreDouble(imaginary);
  re = stored_re;
  im = stored_im;
}

void EvaluateCubicAt(double x, double y, double a3, double a2, double a1, double a0, double& re,
                     double& im) {
  const Extended X = x, Y = y, A3 = a3, A2 = a2, A1 = a1, A0 = a0;
  const Extended real = (X * X * X - 3 * X * Y * Y) * A3 + (X * X - Y * Y) * A2 + A1 * X + A0;
  const Extended imaginary = (3 * X * X * Y - Y * Y * Y) * A3 + 2 * A2 * X * Y + A1 * Y;
  const double stored_re = StoreDouble(real);
  const double stored_im = StoreDouble(imaginary);
  re = stored_re;
  im = stored_im;
}

void EvaluateQuarticAt(double x, double y, double a4, double a3, double a2, double a1, double a0,
                       double& re, double& im) {
  const Extended X = x, Y = y, A4 = a4, A3 = a3, A2 = a2, A1 = a1, A0 = a0;
  const Extended real = (X * X * X * X - 6 * X * X * Y * Y + Y * Y * Y * Y) * A4 +
                        (X * X * X - 3 * X * Y * Y) * A3 + (X * X - Y * Y) * A2 + A1 * X + A0;
  const Extended imaginary = 4 * A4 * (X * X * X * Y - X * Y * Y * Y) +
                             (3 * X * X * Y - Y * Y * Y) * A3 + 2 * A2 * X * Y + A1 * Y;
  const double stored_re = StoreDouble(real);
  const double stored_im = StoreDouble(imaginary);
  re = stored_re;
  im = stored_im;
}

void EvaluateQuinticAt(double x, double y, double a5, double a4, double a3, double a2, double a1,
                       double a0, double& re, double& im) {
  const Extended X = x, Y = y, A5 = a5, A4 = a4, A3 = a3, A2 = a2, A1 = a1, A0 = a0;
  const Extended real = (X * X * X * X * X - 10 * X * X * X * Y * Y + 5 * X * Y * Y * Y * Y) * A5 +
                        (X * X * X * X - 6 * X * X * Y * Y + Y * Y * Y * Y) * A4 +
                        (X * X * X - 3 * X * Y * Y) * A3 + (X * X - Y * Y) * A2 + A1 * X + A0;
  const Extended imaginary =
      (5 * X * X * X * X * Y - 10 * X * X * Y * Y * Y + Y * Y * Y * Y * Y) * A5 +
      4 * A4 * (X * X * X * Y - X * Y * Y * Y) + (3 * X * X * Y - Y * Y * Y) * A3 + 2 * A2 * X * Y +
      A1 * Y;
  const double stored_re = StoreDouble(real);
  const double stored_im = StoreDouble(imaginary);
  re = stored_re;
  im = stored_im;
}

void EvaluateQuinticAtReal(double r, double A, double B, double C, double D, double E, double F,
                           double& value) {
  const Extended R = r, XA = A, XB = B, XC = C, XD = D, XE = E, XF = F;
  value = StoreDouble(XA * R * R * R * R * R + XB * R * R * R * R + XC * R * R * R + XD * R * R +
                      XE * R + XF);
}
