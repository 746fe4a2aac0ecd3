// The solve command without the window: every case and every fault, as the whole sheet of texts it
// leaves behind.
#include "solve/solve_cases.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "solvers/faults.h"

// A failing row shows both sheets control by control, the texts as the window would show them.
// Beside ResultSheet in the global namespace, where GoogleTest looks for it.
void PrintTo(const ResultSheet& sheet, std::ostream* out) {
  *out << "\n  title  \"" << sheet.title << "\"";
  for (int i = 0; i < 5; ++i) {
    *out << "\n  x" << i + 1 << "  label \"" << sheet.labels[i] << "\"  root \"" << sheet.roots[i]
         << "\"  check \"" << sheet.checks[i] << "\"";
  }
  *out << "\n";
}

namespace {

// A sheet whose every text marks it as not written by the command under test.
ResultSheet OldSheet() {
  ResultSheet sheet;
  sheet.title = "old";
  sheet.labels.fill("old");
  sheet.roots.fill("old");
  sheet.checks.fill("old");
  return sheet;
}

TEST(FindMissingCoefficient, finds_the_first_empty_or_lone_minus_among_A_to_E) {
  EXPECT_EQ(FindMissingCoefficient({"1", "2", "3", "4", "5", ""}), -1);  // F is not checked
  EXPECT_EQ(FindMissingCoefficient({"", "-", "", "", "", ""}), 0);
  EXPECT_EQ(FindMissingCoefficient({"1", "-", "", "", "", ""}), 1);
  EXPECT_EQ(FindMissingCoefficient({"1", "2", "3", "4", "", "6"}), 4);
  EXPECT_EQ(FindMissingCoefficient({"-1", ",", " ", "--", "1-", "x"}), -1);  // refused later
}

struct SolveRow {
  const char* name;
  CoefficientTexts texts;
  const char* separator;
  // The message of the fault that ends the command; empty when it finishes.
  std::string fault;
  // The whole sheet afterwards: "old" wherever the command wrote nothing.
  ResultSheet sheet;
};

void PrintTo(const SolveRow& row, std::ostream* out) {
  *out << row.name;
}

// clang-format off
const SolveRow kSolveRows[] = {
    // The degenerate and linear cases write x1 and the labels; the title only for the linear one.
    {"every_number_solves_it", {"0", "0", "0", "0", "0", "-0"}, ",", "",
     {"old",
      {"", "", "", "", ""},
      {"Любое число является решением уравнения", "old", "old", "old", "old"},
      {"old", "old", "old", "old", "old"}}},
    {"no_number_solves_it", {"0", "0", "0", "0", "0", "5"}, ".", "",
     {"old",
      {"", "", "", "", ""},
      {"Данное уравнение не имеет решений", "old", "old", "old", "old"},
      {"old", "old", "old", "old", "old"}}},
    {"linear", {"0", "0", "0", "0", "2", "-3"}, ",", "",
     {"Решение линейного уравнения:",
      {" x = ", "", "", "", ""},
      {"1,5", "old", "old", "old", "old"},
      {"old", "old", "old", "old", "old"}}},
    {"linear_root_negative_zero", {"0", "0", "0", "0", "4", "0"}, ".", "",
     {"Решение линейного уравнения:",
      {" x = ", "", "", "", ""},
      {"0", "old", "old", "old", "old"},
      {"old", "old", "old", "old", "old"}}},
    // A separator of two bytes, read and written.
    {"linear_with_the_arabic_separator", {"0", "0", "0", "0", "0\u066B5", "-0\u066B75"},
     "\u066B", "",
     {"Решение линейного уравнения:",
      {" x = ", "", "", "", ""},
      {"1\u066B5", "old", "old", "old", "old"},
      {"old", "old", "old", "old", "old"}}},
    {"quadratic_real", {"0", "0", "0", "1", "-3", "2"}, ".", "",
     {"Решение квадратного уравнения D*x^2+E*x+F=0",
      {"x1 = ", "x2 = ", "", "", ""},
      {"2", "1", "old", "old", "old"},
      {"Для x1:      0   +  i * 0", "Для x2:      0   +  i * 0", "old", "old", "old"}}},
    {"quadratic_complex", {"0", "0", "0", "1", "0", "1"}, ",", "",
     {"Решение квадратного уравнения D*x^2+E*x+F=0",
      {"x1 = ", "x2 = ", "", "", ""},
      {"0 +i*  1", "0 +i*  -1", "old", "old", "old"},
      {"Для x1:      0   +  i * 0", "Для x2:      0   +  i * 0", "old", "old", "old"}}},
    {"cubic_three_real", {"0", "0", "1", "-6", "11", "-6"}, ".", "",
     {"Решение кубического уравнения C*x^3+D*x^2+E*x+F=0",
      {"x1 = ", "x2 = ", "x3 = ", "", ""},
      {"3", "1", "2", "old", "old"},
      {"Для x1:      0   +  i * 0", "Для x2:      0   +  i * 0", "Для x3:      0   +  i * 0",
       "old", "old"}}},
    {"cubic_one_real", {"0", "0", "1", "0", "0", "-1"}, ",", "",
     {"Решение кубического уравнения C*x^3+D*x^2+E*x+F=0",
      {"x1 = ", "x2 = ", "x3 = ", "", ""},
      {"1", "-0,5 +i*  0,866025403784439", "-0,5 +i*  -0,866025403784439", "old", "old"},
      {"Для x1:      0   +  i * 0",
       "Для x2:      -1,30321101132758E-16   +  i * 7,5243630770494E-17",
       "Для x3:      -1,30321101132758E-16   +  i * -7,5243630770494E-17", "old", "old"}}},
    {"biquadratic", {"0", "1", "0", "-5", "0", "4"}, ",", "",
     {"Решение биквадратного уравнения",
      {"x1 = ", "x2 = ", "x3 = ", "x4 = ", ""},
      {"2", "-2", "1", "-1", "old"},
      {"Для x1:      0   +  i * 0", "Для x2:      0   +  i * 0", "Для x3:      0   +  i * 0",
       "Для x4:      0   +  i * 0", "old"}}},
    // A below the double range reads as zero, and the degree drops.
    {"biquadratic_under_a_vanishing_A", {"1E-400", "1", "0", "-5", "0", "4"}, ".", "",
     {"Решение биквадратного уравнения",
      {"x1 = ", "x2 = ", "x3 = ", "x4 = ", ""},
      {"2", "-2", "1", "-1", "old"},
      {"Для x1:      0   +  i * 0", "Для x2:      0   +  i * 0", "Для x3:      0   +  i * 0",
       "Для x4:      0   +  i * 0", "old"}}},
    {"quartic_through_the_resolvent", {"0", "1", "2", "3", "4", "5"}, ".", "",
     {"Решение уравнения B*x^4+C*x^3+D*x^2+E*x+F=0",
      {"x1 = ", "x2 = ", "x3 = ", "x4 = ", ""},
      {"0.287815479557648 +i*  1.41609308017191", "0.287815479557648 +i*  -1.41609308017191",
       "-1.28781547955765 +i*  0.85789675832849", "-1.28781547955765 +i*  -0.85789675832849",
       "old"},
      {"Для x1:      6.46184494801361E-16   +  i * 1.36349265211777E-15",
       "Для x2:      6.46184494801361E-16   +  i * -1.36349265211777E-15",
       "Для x3:      5.44269490587723E-16   +  i * -1.93421667571414E-16",
       "Для x4:      5.44269490587723E-16   +  i * 1.93421667571414E-16", "old"}}},
    // x1..x4 come from the deflated quartic and are checked against the quintic typed.
    {"quintic_one_real_root", {"1", "0", "0", "0", "0", "-1000"}, ",", "",
     {"Решение уравнения A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0",
      {"x1 = ", "x2 = ", "x3 = ", "x4 = ", "x5 = "},
      {"1,23021881283556 +i*  3,7862241873873", "1,23021881283556 +i*  -3,7862241873873",
       "-3,22075466560305 +i*  2,3400152368323", "-3,22075466560305 +i*  -2,3400152368323",
       "3,98107170553497"},
      {"Для x1:      -3,15136805539851E-13   +  i * -2,86992651865603E-14",
       "Для x2:      -3,15136805539851E-13   +  i * 2,86992651865603E-14",
       "Для x3:      -1,4210854715202E-13   +  i * -1,99867900008144E-13",
       "Для x4:      -1,4210854715202E-13   +  i * 1,99867900008144E-13",
       "Для x5:      -3,24518190097933E-13"}}},
    // The closed forms leave the pair's imaginary part off in the fifteenth digit (0,291335896712806).
    {"quintic_three_real_roots", {"1", "0", "-5", "0", "4", "-2"}, ".", "",
     {"Решение уравнения A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0",
      {"x1 = ", "x2 = ", "x3 = ", "x4 = ", "x5 = "},
      {"0.556703851282212 +i*  0.291335896712804", "0.556703851282212 +i*  -0.291335896712804",
       "-1.28983981394081", "-1.89555106304989", "2.07198317442628"},
      {"Для x1:      9.58434720477186E-17   +  i * -1.95806912350882E-16",
       "Для x2:      9.58434720477186E-17   +  i * 1.95806912350882E-16",
       "Для x3:      6.96057794735694E-15   +  i * 0",
       "Для x4:      3.05831748814711E-15   +  i * 0",
       "Для x5:      7.21991910701547E-15"}}},

    // A refused text or a coefficient beyond the double range ends the command before anything
    // is written; the first refused text of A..F is quoted as it was typed.
    {"refused_F", {"1", "2", "3", "4", "5", "1-"}, ",",
     "'1-' is not a valid floating point value", OldSheet()},
    {"empty_F_even_under_zero_A_to_E", {"0", "0", "0", "0", "0", ""}, ".",
     "'' is not a valid floating point value", OldSheet()},
    {"B_refused_before_F", {"1", "x", "3", "4", "5", "y"}, ".",
     "'x' is not a valid floating point value", OldSheet()},
    {"point_under_a_comma_separator", {"0", "0", "0", "1", "1.5", "0"}, ",",
     "'1.5' is not a valid floating point value", OldSheet()},
    {"comma_under_a_point_separator", {"0", "0", "0", "1", "1,5", "0"}, ".",
     "'1,5' is not a valid floating point value", OldSheet()},
    {"coefficient_overflow", {"1E400", "0", "0", "0", "0", "1"}, ",",
     "Floating point overflow", OldSheet()},
    // An overflow inside a solver: nothing of the case is written.
    {"linear_overflow", {"0", "0", "0", "0", "1E-300", "1E300"}, ",",
     "Floating point overflow", OldSheet()},
    {"quadratic_root_overflow", {"0", "0", "0", "1E-300", "1E10", "1"}, ".",
     "Floating point overflow", OldSheet()},
    {"cubic_discriminant_overflow", {"0", "0", "1", "0", "0", "1E200"}, ",",
     "Floating point overflow", OldSheet()},
    {"quartic_solver_overflow", {"0", "1", "-1E100", "0", "0", "0"}, ".",
     "Floating point overflow", OldSheet()},
    {"quintic_search_overflow", {"1E-300", "1", "0", "0", "0", "0"}, ",",
     "Floating point overflow", OldSheet()},
    // An overflow in a check value: the roots and labels written before it stay, no check row is
    // written, and the quartic display leaves the title and the fifth label to its caller.
    {"quadratic_check_overflow", {"0", "0", "0", "3", "-1E200", "1"}, ",",
     "Floating point overflow",
     {"Решение квадратного уравнения D*x^2+E*x+F=0",
      {"x1 = ", "x2 = ", "", "", ""},
      {"3,33333333333333E199", "1E-200", "old", "old", "old"},
      {"old", "old", "old", "old", "old"}}},
    // The formulas show the small pair as one value twice: parted, the smaller goes first, as three
    // real roots come (largest, smallest, middle).
    {"cubic_check_overflow", {"0", "0", "1E46", "-1E143", "0", "1E120"}, ",",
     "Floating point overflow",
     {"Решение кубического уравнения C*x^3+D*x^2+E*x+F=0",
      {"x1 = ", "x2 = ", "x3 = ", "", ""},
      {"1E97", "-3,16227766016838E-12", "3,16227766016838E-12", "old", "old"},
      {"old", "old", "old", "old", "old"}}},
    {"quartic_check_overflow", {"0", "1", "0", "1E300", "0", "0"}, ".",
     "Floating point overflow",
     {"old",
      {"x1 = ", "x2 = ", "x3 = ", "x4 = ", "old"},
      {"0", "0", "0 +i*  1E150", "0 +i*  -1E150", "old"},
      {"old", "old", "old", "old", "old"}}},
    {"quintic_check_overflow", {"1", "0", "0", "0", "-1E279", "0"}, ",",
     "Floating point overflow",
     {"old",
      {"x1 = ", "x2 = ", "x3 = ", "x4 = ", "old"},
      {"5,62341325190349E69", "-5,62341325190349E69", "0 +i*  5,62341325190349E69",
       "0 +i*  -5,62341325190349E69", "old"},
      {"old", "old", "old", "old", "old"}}},
};
// clang-format on

class SolveTable : public testing::TestWithParam<SolveRow> {};

// A second run over the sheet of the first writes the same texts again: nothing carries over.
TEST_P(SolveTable, leaves_the_whole_sheet_of_its_case) {
  const SolveRow& row = GetParam();
  ResultSheet sheet = OldSheet();
  for (int run = 1; run <= 2; ++run) {
    std::string fault;
    try {
      SolveCoefficients(row.texts, row.separator, sheet);
    } catch (const NumericFault& error) {
      fault = error.Message();
    }
    EXPECT_EQ(fault, row.fault) << "run " << run;
    EXPECT_EQ(sheet, row.sheet) << "run " << run;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SolveTable, testing::ValuesIn(kSolveRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
