// Number text both ways: the shown form of a double, and the reading of a typed coefficient.
#pragma once

#include <string>
#include <string_view>

// separator is the decimal separator, one character as UTF-8 text, never empty; texts are UTF-8.

// General format with 15 significant digits: the magnitude is first brought to 18 significant
// digits, those are rounded to 15; fixed notation for decimal exponents -4..14, else d.dddEx or
// d.dddE-x. A zero of either sign gives "0".
std::string FormatNumber(double value, std::string_view separator);

// Reads a coefficient: [spaces][+|-]digits[separator digits][(E|e)[+|-]digits][spaces], read in
// extended precision and stored as a double. A refused text throws ConversionFault quoting it; a
// value beyond the double range throws OverflowFault at the store.
double ParseNumber(const std::string& text, std::string_view separator);
