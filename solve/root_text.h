// Root texts and check rows as the result fields show them.
#pragma once

#include <string>
#include <string_view>

// The number text of re, and when im is not zero " +i*  " and the number text of im.
std::string FormatRoot(double re, double im, std::string_view separator);

// "Для xN:      " re "   +  i * " im, with the imaginary part written also when it is zero.
std::string FormatCheckRow(int index, double re, double im, std::string_view separator);

// "Для xN:      " value: the row of a real value alone.
std::string FormatRealCheckRow(int index, double value, std::string_view separator);
