// Root texts and check rows as the result fields show them.
#include "solve/root_text.h"

#include <string>

#include "solve/number_text.h"

namespace {

std::string CheckRowPrefix(int index) {
  return "Для x" + std::to_string(index) + ":      ";
}

}  // namespace

std::string FormatRoot(double re, double im, std::string_view separator) {
  // A negative zero counts as zero too: such a root is shown as real.
  if (im == 0) return FormatNumber(re, separator);
  return FormatNumber(re, separator) + " +i*  " + FormatNumber(im, separator);
}

std::string FormatCheckRow(int index, double re, double im, std::string_view separator) {
  return CheckRowPrefix(index) + FormatNumber(re, separator) + "   +  i * " +
         FormatNumber(im, separator);
}

std::string FormatRealCheckRow(int index, double value, std::string_view separator) {
  return CheckRowPrefix(index) + FormatNumber(value, separator);
}
