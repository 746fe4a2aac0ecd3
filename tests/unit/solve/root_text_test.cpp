// Root texts, check rows and the Mathcad rewriting, as exact strings.
#include "solve/root_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "solve/mathcad_text.h"

namespace {

// One complex value with its expected text under each decimal separator; both columns come from
// the same pair of doubles, so they may differ in the separator alone.
struct RootRow {
  const char* name;
  double re, im;
  const char* comma;
  const char* point;
};

// Test names and failures show the row's name, not its bytes.
void PrintTo(const RootRow& row, std::ostream* out) {
  *out << row.name;
}

// The imaginary part is left out when it compares equal to zero, which includes -0.0: (-1.5, -0.0)
// shows as "-1,5". The plus sign is fixed text and the number brings its own sign, so 1.5 - 2i
// reads "1,5 +i*  -2", with one space before the plus and two after the asterisk.
const RootRow kRootRows[] = {
    {"real", 2.0, 0.0, "2", "2"},
    {"real_with_negative_zero_imaginary_part", -1.5, -0.0, "-1,5", "-1.5"},
    {"zero", -0.0, 0.0, "0", "0"},
    {"complex", 1.5, -2.0, "1,5 +i*  -2", "1.5 +i*  -2"},
    {"negative_zero_real_part", -0.0, 1.0, "0 +i*  1", "0 +i*  1"},
    {"negative_zero_real_part_below", -0.0, -1.0, "0 +i*  -1", "0 +i*  -1"},
    {"cube_root_of_one", -0.5, 0.8660254037844386, "-0,5 +i*  0,866025403784439",
     "-0.5 +i*  0.866025403784439"},
    {"exponent_forms", 1.5e-20, -2.5e20, "1,5E-20 +i*  -2,5E20", "1.5E-20 +i*  -2.5E20"},
    {"longest", -0x1p-1074, -0x1p-1074, "-4,94065645841247E-324 +i*  -4,94065645841247E-324",
     "-4.94065645841247E-324 +i*  -4.94065645841247E-324"},
};

class RootTextTable : public ::testing::TestWithParam<RootRow> {};

TEST_P(RootTextTable, writes_the_imaginary_part_only_when_it_is_not_zero) {
  const RootRow& row = GetParam();
  EXPECT_EQ(FormatRoot(row.re, row.im, ","), row.comma);
  EXPECT_EQ(FormatRoot(row.re, row.im, "."), row.point);
}

// Row names become part of the test names, so each must be unique within its table and hold only
// ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Roots, RootTextTable, ::testing::ValuesIn(kRootRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Two numbers of 22 characters around the six characters of " +i*  " make 22 + 6 + 22 = 50.
TEST(FormatRoot, longest_complex_text_is_fifty_characters) {
  EXPECT_EQ(FormatRoot(-0x1p-1074, -0x1p-1074, ",").size(), 50u);
}

struct CheckRow {
  const char* name;
  int index;
  double re, im;
  const char* comma;
  const char* point;
};

// Test names and failures show the row's name, not its bytes.
void PrintTo(const CheckRow& row, std::ostream* out) {
  *out << row.name;
}

// The spacing is part of the expected text: six spaces after the colon, three before the plus and
// two after it. A zero imaginary part still appears, as "i * 0", and negative zeros lose their
// sign.
const CheckRow kCheckRows[] = {
    {"zeros", 1, 0.0, 0.0, "Для x1:      0   +  i * 0", "Для x1:      0   +  i * 0"},
    {"negative_zeros", 2, -0.0, -0.0, "Для x2:      0   +  i * 0", "Для x2:      0   +  i * 0"},
    {"residues", 3, 1.5e-16, -2.25e-17, "Для x3:      1,5E-16   +  i * -2,25E-17",
     "Для x3:      1.5E-16   +  i * -2.25E-17"},
    {"fixed_parts", 4, -0.125, 3.0, "Для x4:      -0,125   +  i * 3",
     "Для x4:      -0.125   +  i * 3"},
    {"fifth", 5, 8.881784197001252e-16, 0.0, "Для x5:      8,88178419700125E-16   +  i * 0",
     "Для x5:      8.88178419700125E-16   +  i * 0"},
};

class CheckRowTable : public ::testing::TestWithParam<CheckRow> {};

TEST_P(CheckRowTable, writes_both_parts_always) {
  const CheckRow& row = GetParam();
  EXPECT_EQ(FormatCheckRow(row.index, row.re, row.im, ","), row.comma);
  EXPECT_EQ(FormatCheckRow(row.index, row.re, row.im, "."), row.point);
}

INSTANTIATE_TEST_SUITE_P(Rows, CheckRowTable, ::testing::ValuesIn(kCheckRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A hex escape takes in every hex digit that follows it, so the space after \x8F also ends the
// last escape.
TEST(FormatCheckRow, starts_with_the_cyrillic_word_in_utf8) {
  // "Для" spelled in bytes, so that a wrongly encoded source file cannot pass unnoticed.
  EXPECT_EQ(FormatCheckRow(1, 0.0, 0.0, ","), "\xD0\x94\xD0\xBB\xD1\x8F x1:      0   +  i * 0");
}

// Nothing follows the number here, not even for a zero, unlike FormatCheckRow with its "i * 0".
TEST(FormatRealCheckRow, writes_the_value_alone) {
  EXPECT_EQ(FormatRealCheckRow(5, 0.0, ","), "Для x5:      0");
  EXPECT_EQ(FormatRealCheckRow(5, -0.0, "."), "Для x5:      0");
  EXPECT_EQ(FormatRealCheckRow(5, -1.7763568394002505e-15, ","),
            "Для x5:      -1,77635683940025E-15");
  EXPECT_EQ(FormatRealCheckRow(5, -1.7763568394002505e-15, "."),
            "Для x5:      -1.77635683940025E-15");
}

// The texts are std::string because one row contains a NUL, where a const char* would end early.
struct MathcadRow {
  const char* name;
  std::string text;
  std::string expected;
};

// Test names and failures show the row's name, not its bytes.
void PrintTo(const MathcadRow& row, std::ostream* out) {
  *out << row.name;
}

// Only the comma and the ASCII space are affected. A tab, a semicolon and U+066B stay, and
// Cyrillic letters pass unharmed because the bytes of a multi-byte UTF-8 character are all above
// 0x7F and cannot match either one.
const MathcadRow kMathcadRows[] = {
    {"complex_with_commas", "1,5 +i*  -2", "1.5+i*-2"},
    {"complex_with_points", "1.5 +i*  -2", "1.5+i*-2"},
    {"cube_root_of_one", "-0,5 +i*  0,866025403784439", "-0.5+i*0.866025403784439"},
    {"real", "3,98107170553497", "3.98107170553497"},
    {"exponent_form", "1,5E-20", "1.5E-20"},
    {"negative_exponent_form", "-2,5E-20 +i*  1E15", "-2.5E-20+i*1E15"},
    {"no_solution", "Данное уравнение не имеет решений", "Данноеуравнениенеимеетрешений"},
    {"any_number", "Любое число является решением уравнения",
     "Любоечислоявляетсярешениемуравнения"},
    {"empty", "", ""},
    {"spaces_only", "   ", ""},
    {"other_characters_stay", "\u066B;\t,", "\u066B;\t."},
    {"nul_stays", std::string{'1', ',', ' ', '\0', ',', '2'},
     std::string{'1', '.', '\0', '.', '2'}},
};

class MathcadTable : public ::testing::TestWithParam<MathcadRow> {};

TEST_P(MathcadTable, turns_commas_into_points_and_drops_spaces) {
  const MathcadRow& row = GetParam();
  // Starting from a non-empty string shows that the output is replaced, not appended to; the row
  // with the empty text depends on this most.
  std::string result = "left over";
  ToMathcadText(row.text, result);
  EXPECT_EQ(result, row.expected);
  // A second press changes nothing; the field's text may be rewritten in place.
  const std::string once = result;
  // Input and output are the same object here, so emptying the output before reading the input
  // would lose the text.
  ToMathcadText(result, result);
  EXPECT_EQ(result, once);
}

INSTANTIATE_TEST_SUITE_P(Texts, MathcadTable, ::testing::ValuesIn(kMathcadRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToMathcadText, rewrites_root_texts_as_they_are_shown) {
  std::string result;
  ToMathcadText(FormatRoot(-0.5, 0.8660254037844386, ","), result);
  EXPECT_EQ(result, "-0.5+i*0.866025403784439");
  // The result still holds the longer text of the previous call, and none of it may remain. The
  // imaginary part -0.0 is dropped by FormatRoot, so only "1,5E-20" reaches the rewriting.
  ToMathcadText(FormatRoot(1.5e-20, -0.0, ","), result);
  EXPECT_EQ(result, "1.5E-20");
}

}  // namespace
