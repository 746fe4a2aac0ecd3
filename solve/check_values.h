// Substitution checks: the value of a polynomial at a root x + i*y, in extended precision, stored
// once.
#pragma once

// Products are taken left to right, sums left to right, a parenthesised part first; each result
// component is rounded to double once, through the checked store.

void EvaluateQuadraticAt(double x, double y, double a2, double a1, double a0, double& re,
                         double& im);

void EvaluateCubicAt(double x, double y, double a3, double a2, double a1, double a0, double& re,
                     double& im);

void EvaluateQuarticAt(double x, double y, double a4, double a3, double a2, double a1, double a0,
                       double& re, double& im);

void EvaluateQuinticAt(double x, double y, double a5, double a4, double a3, double a2, double a1,
                       double a0, double& re, double& im);

// The real quintic at a real r: A*r*r*r*r*r + B*r*r*r*r + C*r*r*r + D*r*r + E*r + F.
void EvaluateQuinticAtReal(double r, double A, double B, double C, double D, double E, double F,
                           double& value);
