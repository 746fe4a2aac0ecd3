// The angle constants of the trigonometric and polar root formulas.
#pragma once

#include "solvers/extended.h"

// The extended value nearest to pi; 2*kPi and 4*kPi are exact multiples of it.
inline constexpr Extended kPi = 0xc.90fdaa22168c235p-2L;

// The right angle taken when the arctangent's argument would divide by zero: a double, not kPi / 2.
inline constexpr double kHalfPi = 1.5707963267948966;
