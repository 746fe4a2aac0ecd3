// The floating-point faults and the conversion error: every error the program can end a command
// with.
#pragma once

#include <stdexcept>
#include <string>

// Base of the family. Message() is the exact text the error dialog shows before its full stop; it
// is kept whole, where what() would end at a NUL that a quoted text may hold.
class NumericFault : public std::runtime_error {
 public:
  explicit NumericFault(const std::string& message)
      : std::runtime_error(message), message_(message) {}
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

class OverflowFault : public NumericFault {
 public:
  OverflowFault() : NumericFault("Floating point overflow") {}
};

class InvalidOperationFault : public NumericFault {
 public:
  InvalidOperationFault() : NumericFault("Invalid floating point operation") {}
};

// There is no division-by-zero fault: every division of the solvers is by a value that its branch
// has made non-zero.

// text is UTF-8 and is quoted as the user typed it.
class ConversionFault : public NumericFault {
 public:
  explicit ConversionFault(const std::string& text)
      : NumericFault("'" + text + "' is not a valid floating point value") {}
};
