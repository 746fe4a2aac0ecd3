// The solve command without the window: which texts each case writes, and what a fault leaves.
#include "solve/solve_cases.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "solvers/faults.h"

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

using Five = std::array<std::string, 5>;

TEST(FindMissingCoefficient, finds_the_first_empty_or_lone_minus_among_A_to_E) {
  EXPECT_EQ(FindMissingCoefficient({"1", "2", "3", "4", "5", ""}), -1);  // F is not checked
  EXPECT_EQ(FindMissingCoefficient({"", "-", "", "", "", ""}), 0);
  EXPECT_EQ(FindMissingCoefficient({"1", "-", "", "", "", ""}), 1);
  EXPECT_EQ(FindMissingCoefficient({"1", "2", "3", "4", "", "6"}), 4);
  EXPECT_EQ(FindMissingCoefficient({"-1", ",", " ", "--", "1-", "x"}), -1);  // refused later
}

TEST(SolveCoefficients, degree_two_writes_its_two_roots_and_leaves_x3_to_x5) {
  ResultSheet sheet = OldSheet();
  SolveCoefficients({"0", "0", "0", "1", "0", "1"}, ",", sheet);
  EXPECT_EQ(sheet.title, "Решение квадратного уравнения D*x^2+E*x+F=0");
  EXPECT_EQ(sheet.labels, (Five{"x1 = ", "x2 = ", "", "", ""}));
  EXPECT_EQ(sheet.roots, (Five{"0 +i*  1", "0 +i*  -1", "old", "old", "old"}));
  EXPECT_EQ(sheet.checks,
            (Five{"Для x1:      0   +  i * 0", "Для x2:      0   +  i * 0", "old", "old", "old"}));
}

TEST(SolveCoefficients, degree_three_shows_x1_without_an_imaginary_part) {
  ResultSheet sheet = OldSheet();
  SolveCoefficients({"0", "0", "1", "0", "0", "-1"}, ".", sheet);
  EXPECT_EQ(sheet.title, "Решение кубического уравнения C*x^3+D*x^2+E*x+F=0");
  EXPECT_EQ(sheet.labels, (Five{"x1 = ", "x2 = ", "x3 = ", "", ""}));
  EXPECT_EQ(sheet.roots, (Five{"1", "-0.5 +i*  0.866025403784439", "-0.5 +i*  -0.866025403784439",
                               "old", "old"}));
  EXPECT_EQ(sheet.checks[0], "Для x1:      0   +  i * 0");
  EXPECT_EQ(sheet.checks[3], "old");
}

TEST(SolveCoefficients, degree_four_writes_four_roots_and_empties_the_fifth_label) {
  ResultSheet sheet = OldSheet();
  SolveCoefficients({"0", "1", "0", "-5", "0", "4"}, ",", sheet);
  EXPECT_EQ(sheet.title, "Решение биквадратного уравнения");
  EXPECT_EQ(sheet.labels, (Five{"x1 = ", "x2 = ", "x3 = ", "x4 = ", ""}));
  EXPECT_EQ(sheet.roots, (Five{"2", "-2", "1", "-1", "old"}));
  EXPECT_EQ(sheet.checks[4], "old");
}

TEST(SolveCoefficients, degree_five_writes_everything_and_a_real_row_for_x5) {
  ResultSheet sheet = OldSheet();
  SolveCoefficients({"1", "0", "0", "0", "0", "-1000"}, ",", sheet);
  EXPECT_EQ(sheet.title, "Решение уравнения A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0");
  EXPECT_EQ(sheet.labels, (Five{"x1 = ", "x2 = ", "x3 = ", "x4 = ", "x5 = "}));
  EXPECT_EQ(sheet.roots[4], "3,98107170553497");
  for (int i = 0; i < 4; ++i) EXPECT_NE(sheet.checks[i].find("   +  i * "), std::string::npos);
  EXPECT_EQ(sheet.checks[4].rfind("Для x5:      ", 0), 0u);
  EXPECT_EQ(sheet.checks[4].find("i *"), std::string::npos);
}

TEST(SolveCoefficients, linear_and_degenerate_cases_write_x1_and_the_labels_only) {
  ResultSheet sheet = OldSheet();
  SolveCoefficients({"0", "0", "0", "0", "2", "-3"}, ",", sheet);
  EXPECT_EQ(sheet.title, "Решение линейного уравнения:");
  EXPECT_EQ(sheet.labels, (Five{" x = ", "", "", "", ""}));
  EXPECT_EQ(sheet.roots, (Five{"1,5", "old", "old", "old", "old"}));
  EXPECT_EQ(sheet.checks, (Five{"old", "old", "old", "old", "old"}));

  sheet = OldSheet();
  SolveCoefficients({"0", "0", "0", "0", "0", "-0"}, ",", sheet);
  EXPECT_EQ(sheet.title, "old");
  EXPECT_EQ(sheet.labels, (Five{"", "", "", "", ""}));
  EXPECT_EQ(sheet.roots[0], "Любое число является решением уравнения");
  EXPECT_EQ(sheet.roots[1], "old");
}

// What stands in the sheet when a fault ends the command: everything written before it.
struct FaultRow {
  const char* name;
  CoefficientTexts texts;
  std::string message;
  bool roots_written;
};

void PrintTo(const FaultRow& row, std::ostream* out) {
  *out << row.name;
}

class SolveFault : public testing::TestWithParam<FaultRow> {};

TEST_P(SolveFault, leaves_what_was_written_before_it) {
  const FaultRow& row = GetParam();
  ResultSheet sheet = OldSheet();
  try {
    SolveCoefficients(row.texts, ",", sheet);
    FAIL() << "no fault";
  } catch (const NumericFault& fault) {
    EXPECT_EQ(fault.Message(), row.message);
  }
  EXPECT_EQ(sheet.checks, (Five{"old", "old", "old", "old", "old"}));
  EXPECT_EQ(sheet.roots[0] != "old", row.roots_written);
  EXPECT_EQ(sheet.title != "old", row.roots_written);
}

const FaultRow kFaultRows[] = {
    {"refused_F",
     {"1", "2", "3", "4", "5", "1-"},
     "'1-' is not a valid floating point value",
     false},
    {"coefficient_overflow", {"1E400", "0", "0", "0", "0", "1"}, "Floating point overflow", false},
    {"linear_overflow", {"0", "0", "0", "0", "1E-300", "1E300"}, "Floating point overflow", false},
    {"cubic_discriminant_overflow",
     {"0", "0", "1", "0", "0", "1E200"},
     "Floating point overflow",
     false},
    {"quintic_search_overflow",
     {"1E-300", "1", "0", "0", "0", "0"},
     "Floating point overflow",
     false},
    // Roots near 3.3E199 and 3E-201 are fine, the check of the large one is not.
    {"quadratic_check_overflow",
     {"0", "0", "0", "3", "-1E200", "1"},
     "Floating point overflow",
     true},
};

INSTANTIATE_TEST_SUITE_P(Faults, SolveFault, testing::ValuesIn(kFaultRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
