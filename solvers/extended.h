// The x87 extended type, its elementary functions as the FPU computes them, and the checked store.
#pragma once

#include <cfloat>
#include <cmath>

#include "solvers/faults.h"

static_assert(
    LDBL_MANT_DIG == 64,
    "Quintic needs long double to be the x87 80-bit extended type (x86 with GCC or Clang)");

using Extended = long double;

// The x87 control word every computation runs under: 64-bit significand, rounding to nearest even,
// every exception masked, so that a fault shows as an infinity or a NaN at the checked store rather
// than as a trap. Linux starts a process with it; another system may not (Windows has started
// programs with a 53-bit significand), so start-up loads it.
constexpr unsigned short kX87ControlWord = 0x037F;

inline void LoadX87ControlWord() {
  const unsigned short word = kX87ControlWord;
  asm volatile("fldcw %0" : : "m"(word));
}

inline unsigned short X87ControlWord() {
  unsigned short word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

// The one store of an extended value into a double. The FPU runs with its default masks, so an
// overflow or invalid result shows up here as an infinity or a NaN and becomes the fault it stands
// for.
inline double StoreDouble(Extended value) {
  const double stored = static_cast<double>(value);
  if (std::isnan(stored)) throw InvalidOperationFault();
  if (std::isinf(stored)) throw OverflowFault();
  return stored;
}

inline Extended X87Sqrt(Extended x) {
  if (x < 0) throw InvalidOperationFault();
  asm("fsqrt" : "+t"(x));
  return x;
}

// ln x = ln 2 * log2 x, as fldln2 and fyl2x give it. Every stack slot is an operand, so the
// compiler knows what the instructions push and pop.
inline Extended X87Ln(Extended x) {
  if (!(x > 0)) throw InvalidOperationFault();
  Extended ln2;
  asm("fldln2" : "=t"(ln2));
  Extended result;
  asm("fyl2x" : "=t"(result) : "0"(x), "u"(ln2) : "st(1)");
  return result;
}

// e^x = 2^(x * log2 e), the power split into its nearest integer n and a fraction f in [-1/2, 1/2]:
// 2^f from f2xm1, then scaled by 2^n.
inline Extended X87Exp(Extended x) {
  Extended log2e;
  asm("fldl2e" : "=t"(log2e));
  const Extended y = x * log2e;
  Extended n = y;
  asm("frndint" : "+t"(n));
  Extended power = y - n;
  asm("f2xm1" : "+t"(power));
  power = power + 1;
  Extended result;
  asm("fscale" : "=t"(result) : "0"(power), "u"(n));
  if (std::isinf(result)) throw OverflowFault();
  return result;
}

// One-argument arctangent: fpatan of x over 1.
inline Extended X87ArcTan(Extended x) {
  Extended result;
  asm("fpatan" : "=t"(result) : "0"(Extended(1)), "u"(x) : "st(1)");
  return result;
}

// fcos and fsin leave arguments of 2^63 and beyond unreduced; such an argument gives 0.
inline Extended X87Cos(Extended x) {
  if (std::fabs(x) >= 0x1p63L) return 0;
  asm("fcos" : "+t"(x));
  return x;
}

inline Extended X87Sin(Extended x) {
  if (std::fabs(x) >= 0x1p63L) return 0;
  asm("fsin" : "+t"(x));
  return x;
}
