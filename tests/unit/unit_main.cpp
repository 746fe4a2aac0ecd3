// The main of every unit test program: the floating-point environment is set up as the program's
// start-up sets it, and checked, before any test runs.
#include <gtest/gtest.h>

#include <cstdio>

#include "solvers/extended.h"

int main(int argc, char** argv) {
  LoadX87ControlWord();
  if (X87ControlWord() != kX87ControlWord) {
    std::fprintf(stderr, "the x87 control word is %04X after loading %04X\n", X87ControlWord(),
                 kX87ControlWord);
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
