// Number text both ways: the shown form of doubles and the reading of typed coefficients.
#include "solve/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "solvers/faults.h"

namespace {

struct FormatRow {
  const char* name;
  double value;
  const char* comma;  // with "," as the separator
  const char* point;  // with "."
};

// Test names and failures show the row's name, not its bytes.
void PrintTo(const FormatRow& row, std::ostream* out) {
  *out << row.name;
}

const FormatRow kFormatRows[] = {
    {"positive_zero", 0.0, "0", "0"},
    {"negative_zero", -0.0, "0", "0"},
    {"one_and_a_half", 1.5, "1,5", "1.5"},
    {"minus_one_and_a_half", -1.5, "-1,5", "-1.5"},
    {"integer", 42.0, "42", "42"},
    {"three_decimals", 123.456, "123,456", "123.456"},
    {"two_thirds", 2.0 / 3.0, "0,666666666666667", "0.666666666666667"},
    {"one_third", 1.0 / 3.0, "0,333333333333333", "0.333333333333333"},
    {"point_one_plus_point_two", 0.1 + 0.2, "0,3", "0.3"},
    {"root_shown_in_the_window", 3.98107170553497, "3,98107170553497", "3.98107170553497"},
    // The fixed form runs from 1E-4 to 15 integer digits.
    {"smallest_fixed_exponent", 0.0001, "0,0001", "0.0001"},
    {"below_the_fixed_range", 0.00001, "1E-5", "1E-5"},
    {"fifteen_digits_after_three_zeros", -0.000123456789012345, "-0,000123456789012345",
     "-0.000123456789012345"},
    {"largest_fixed_exponent", 1e14, "100000000000000", "100000000000000"},
    {"fifteen_integer_digits", 123456789012345.0, "123456789012345", "123456789012345"},
    {"ten_to_the_fifteen", 1e15, "1E15", "1E15"},
    {"sixteen_integer_digits", 1234567890123456.0, "1,23456789012346E15", "1.23456789012346E15"},
    // 999999999999999.875: the carry of the rounding moves it out of the fixed range.
    {"carry_to_ten_to_the_fifteen", 999999999999999.875, "1E15", "1E15"},
    // 0.99999999999999988898: fifteen nines and a carry.
    {"just_below_one", 0x1.fffffffffffffp-1, "1", "1"},
    {"small_exponent_form", 1.5e-20, "1,5E-20", "1.5E-20"},
    {"negative_small_exponent_form", -2.5e-20, "-2,5E-20", "-2.5E-20"},
    {"three_digit_exponent", 1e100, "1E100", "1E100"},
    {"largest_double", DBL_MAX, "1,79769313486232E308", "1.79769313486232E308"},
    // 2.2250738585072014E-308: the zero in the fifteenth digit is dropped.
    {"smallest_normal", DBL_MIN, "2,2250738585072E-308", "2.2250738585072E-308"},
    {"smallest_subnormal", 0x1p-1074, "4,94065645841247E-324", "4.94065645841247E-324"},
    {"subnormal", 0x1p-1060, "8,09477154146298E-320", "8.09477154146298E-320"},
    // The longest text there is: 22 characters.
    {"longest_text", -0x1p-1074, "-4,94065645841247E-324", "-4.94065645841247E-324"},
    // Exactly 0.6718394118614054999483187202713452279567718505859375. Its 18 digits end in
    // ...405500, which round up to ...406; rounded directly to 15 it would be 0,671839411861405.
    {"eighteen_digits_first_fixed", 0x1.57fb55dc379bep-1, "0,671839411861406", "0.671839411861406"},
    // Exactly 132979374811520499712: 18 digits ...520500 give ...521; directly 1,3297937481152E20.
    {"eighteen_digits_first_exponent_form", 0x1.cd5d6935838d4p+66, "1,32979374811521E20",
     "1.32979374811521E20"},
    // Exactly 9.99999999999999499508960821781922668...E-291: 18 digits are fifteen nines and 500,
    // so the carry reaches the exponent; directly it would be 9,99999999999999E-291.
    {"eighteen_digits_first_carry", 0x1.8f2b061aea06ep-964, "1E-290", "1E-290"},
};

class FormatNumberTable : public ::testing::TestWithParam<FormatRow> {};

TEST_P(FormatNumberTable, writes_the_general_form_with_fifteen_digits) {
  const FormatRow& row = GetParam();
  EXPECT_EQ(FormatNumber(row.value, ","), row.comma);
  EXPECT_EQ(FormatNumber(row.value, "."), row.point);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatNumberTable, ::testing::ValuesIn(kFormatRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatNumber, longest_text_is_twenty_two_characters) {
  EXPECT_EQ(FormatNumber(-0x1p-1074, ",").size(), 22u);
}

TEST(FormatNumber, writes_a_separator_outside_ascii_as_utf8) {
  // U+066B, the Arabic decimal separator, is two bytes in UTF-8.
  EXPECT_EQ(FormatNumber(1.5, "\u066B"), "1\u066B5");
  EXPECT_EQ(FormatNumber(-2.5e-20, "\u066B"), "-2\u066B5E-20");
  EXPECT_EQ(FormatNumber(1.5, "\U00010100"), "1\U000101005");
}

TEST(FormatNumber, writes_values_that_are_not_finite_as_words) {
  EXPECT_EQ(FormatNumber(INFINITY, ","), "INF");
  EXPECT_EQ(FormatNumber(-INFINITY, ","), "-INF");
  EXPECT_EQ(FormatNumber(NAN, ","), "NAN");
}

TEST(FormatNumber, reads_back_every_shown_text_to_the_same_text) {
  // A shown text is what the user copies into a coefficient field. The one exception is the
  // largest double: its text is rounded up beyond the double range and overflows when read.
  for (const FormatRow& row : kFormatRows) {
    if (row.value == DBL_MAX) {
      EXPECT_THROW(ParseNumber(row.comma, ","), OverflowFault);
    } else {
      EXPECT_EQ(FormatNumber(ParseNumber(row.comma, ","), ","), row.comma) << row.name;
    }
  }
}

struct ParseRow {
  const char* name;
  std::string text;
  const char* separator;
  double value;
};

// Test names and failures show the row's name, not its bytes.
void PrintTo(const ParseRow& row, std::ostream* out) {
  *out << row.name;
}

const std::string k400DigitsMidpoint =
    // 1 + 2^-53 + 2^-64 written out exactly: a tie between two extended values, which goes to the
    // even 1 + 2^-53, itself the tie between the doubles 1 and 1 + 2^-52, which goes to 1. A 1 in
    // the 400th digit breaks the first tie upward, and the double becomes 1 + 2^-52.
    "1,0000000000000001110765125711399292640635394491255283355712890625" + std::string(334, '0');

const ParseRow kParseRows[] = {
    {"plain", "1,5", ",", 1.5},
    {"plain_with_point", "1.5", ".", 1.5},
    {"leading_and_trailing_spaces", "   -1,5    ", ",", -1.5},
    {"plus_sign", "+2", ",", 2.0},
    {"integer_only", "42", ".", 42.0},
    {"separator_last", "5,", ",", 5.0},
    {"separator_first", ",25", ",", 0.25},
    {"separator_alone", ",", ",", 0.0},
    {"separator_alone_with_point", ".", ".", 0.0},
    {"separator_alone_in_spaces", "  ,  ", ",", 0.0},
    {"exponent", "1,5E3", ",", 1500.0},
    {"lower_case_exponent", "1,5e3", ",", 1500.0},
    {"signed_exponent", "25E-2", ",", 0.25},
    {"plus_exponent", "2e+2", ".", 200.0},
    {"exponent_without_digits", "1E", ",", 1.0},
    {"exponent_sign_without_digits", "7E-", ",", 7.0},
    {"separator_before_exponent", ",E5", ",", 0.0},
    {"exponent_after_separator", "1,E2", ",", 100.0},
    {"leading_zeros_of_the_exponent", "1E0000000000000000000002", ",", 100.0},
    {"multi_byte_separator", "1\u066B5", "\u066B", 1.5},
    {"shown_small_value", "1,5E-20", ",", 1.5e-20},
    {"largest_double", "1,7976931348623157E308", ",", DBL_MAX},
    {"smallest_subnormal", "4,94065645841247E-324", ",", 0x1p-1074},
    {"subnormal", "8,09477154146298E-320", ",", 0x1p-1060},
    // Below half the smallest subnormal the value becomes zero, without notice.
    {"below_the_subnormals", "2,4E-324", ",", 0.0},
    {"far_below_the_subnormals", "1E-500", ",", 0.0},
    {"exponent_below_the_extended_range", "-1E-4999", ",", -0.0},
    {"zero_with_a_large_exponent", "0E4999", ",", 0.0},
    {"exponent_of_500_is_read", "0," + std::string(199, '0') + "1E500", ",", 1e300},
    {"four_hundred_digit_integer", "1" + std::string(399, '0') + "E-399", ",", 1.0},
    {"four_hundred_digit_fraction", "0," + std::string(399, '0') + "1E400", ",", 1.0},
    {"tie_written_with_400_digits", k400DigitsMidpoint + "0", ",", 1.0},
    {"tie_broken_by_the_400th_digit", k400DigitsMidpoint + "1", ",", 1.0 + 0x1p-52},
};

class ParseNumberTable : public ::testing::TestWithParam<ParseRow> {};

TEST_P(ParseNumberTable, reads_the_value) {
  const ParseRow& row = GetParam();
  const double value = ParseNumber(row.text, row.separator);
  EXPECT_EQ(value, row.value) << std::hexfloat << value << " for '" << row.text << "'";
  EXPECT_EQ(std::signbit(value), std::signbit(row.value)) << row.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseNumberTable, ::testing::ValuesIn(kParseRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseNumber, keeps_the_sign_of_a_negative_zero) {
  EXPECT_TRUE(std::signbit(ParseNumber("-,", ",")));
  EXPECT_TRUE(std::signbit(ParseNumber("-0", ",")));
  EXPECT_FALSE(std::signbit(ParseNumber("+,", ",")));
}

// Found by a search over doubles with an even last bit: the text lies just above the midpoint
// 117.12340904898019999791358713991940021514892578125 between two doubles, closer than half an
// extended step. Read in extended it becomes that midpoint, which ties to the even double below
// (117.12340904898019289...); a direct correct reading gives the odd one above
// (117.12340904898020710..., strtod's answer).
TEST(ParseNumber, rounds_twice_through_extended) {
  EXPECT_EQ(ParseNumber("117,1234090489802", ","), 0x1.d47e5ef1159ap+6);
  EXPECT_EQ(std::strtod("117.1234090489802", nullptr), 0x1.d47e5ef1159a1p+6);
  // 1 + 2^-53 + 3.4E-21 lies within half an extended step of the midpoint 1 + 2^-53.
  EXPECT_EQ(ParseNumber("1,00000000000000011103", ","), 1.0);
}

TEST(ParseNumber, rounds_twice_at_the_edges_of_the_double_range) {
  // 2^-1075 plus a little: the extended value is exactly half the smallest subnormal, whose
  // tie goes to zero, where a direct reading gives the smallest subnormal.
  EXPECT_EQ(ParseNumber("2,47032822920623272089E-324", ","), 0.0);
  EXPECT_EQ(ParseNumber("2,4703282292062328E-324", ","), 0x1p-1074);
  // Just below the midpoint between the largest double and 2^1024, closer than half an extended
  // step: the extended value is that midpoint, which ties to 2^1024 and overflows.
  EXPECT_THROW(ParseNumber("1,7976931348623158079E308", ","), OverflowFault);
  EXPECT_EQ(ParseNumber("1,7976931348623158E308", ","), DBL_MAX);
}

TEST(ParseNumber, reports_an_overflow_beyond_the_double_range) {
  const char* const texts[] = {"1E309", "-1E309", "-1E500", "0,1E4999"};
  for (const char* text : texts) {
    EXPECT_THROW(ParseNumber(text, ","), OverflowFault) << text;
  }
  const std::string digits310 = "9" + std::string(309, '0');
  EXPECT_THROW(ParseNumber(digits310, ","), OverflowFault);
  EXPECT_THROW(ParseNumber("-" + digits310 + ",5", ","), OverflowFault);
  EXPECT_EQ(ParseNumber("1" + std::string(308, '0'), ","), 1e308);
  try {
    ParseNumber("1E500", ",");
    FAIL() << "no fault";
  } catch (const OverflowFault& fault) {
    EXPECT_STREQ(fault.what(), "Floating point overflow");
  }
}

struct RefusedRow {
  const char* name;
  std::string text;
  const char* separator;
};

// Test names and failures show the row's name, not its bytes.
void PrintTo(const RefusedRow& row, std::ostream* out) {
  *out << row.name;
}

const RefusedRow kRefusedRows[] = {
    {"empty", "", ","},
    {"spaces_only", "   ", ","},
    {"minus_alone", "-", ","},
    {"plus_alone", "+", ","},
    {"minus_in_spaces", "  -  ", ","},
    {"minus_after_a_digit", "1-", ","},
    {"two_signs", "--1", ","},
    {"space_after_the_sign", "- 1", ","},
    {"space_inside", "1 5", ","},
    {"point_with_a_comma_separator", "1.5", ","},
    {"comma_with_a_point_separator", "1,5", "."},
    {"two_separators", "1,5,", ","},
    {"exponent_alone", "E5", ","},
    {"sign_and_exponent", "-e5", ","},
    {"exponent_with_a_separator", "1E2,5", ","},
    {"two_exponent_signs", "1E+-2", ","},
    {"letters", "abc", ","},
    {"hex_float", "0x10", "."},
    {"infinity", "inf", "."},
    {"not_a_number", "nan", "."},
    {"leading_tab", "\t1", ","},
    {"trailing_tab", "1\t", ","},
    {"trailing_newline", "1\n", ","},
    {"no_break_space", "\u00A01", ","},
    {"arabic_indic_digit", "\u0661", ","},
    {"fullwidth_digit", "\uFF11", ","},
    {"arabic_separator_with_a_comma_separator", "1\u066B5", ","},
    {"cyrillic", "\u0415\u0434\u0438\u043D\u0438\u0446\u0430", ","},
    {"nul_inside", std::string{'1', '\0', '2'}, ","},
    {"nul_after", std::string{'1', '\0'}, ","},
    // The exponent takes no digit once it has reached 500.
    {"exponent_5000", "1E5000", ","},
    {"exponent_minus_5000", "1E-5000", ","},
    {"exponent_49999", "1E49999", ","},
    {"zero_with_exponent_5000", "0E5000", ","},
    {"digit_after_500", "1E5001", ","},
};

class RefusedTable : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(RefusedTable, throws_the_conversion_error_quoting_the_text) {
  const RefusedRow& row = GetParam();
  const std::string expected = "'" + row.text + "' is not a valid floating point value";
  try {
    ParseNumber(row.text, row.separator);
    FAIL() << "accepted '" << row.text << "'";
  } catch (const ConversionFault& fault) {
    // The message holds the text as given, a NUL included, so it is compared over its full length.
    EXPECT_EQ(std::string(fault.what(), expected.size()), expected);
    EXPECT_EQ(fault.what()[expected.size()], '\0');
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusedTable, ::testing::ValuesIn(kRefusedRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseNumber, quotes_an_empty_text_between_two_apostrophes) {
  try {
    ParseNumber("", ",");
    FAIL() << "accepted the empty text";
  } catch (const ConversionFault& fault) {
    EXPECT_STREQ(fault.what(), "'' is not a valid floating point value");
  }
}

TEST(ParseNumber, reads_exponents_up_to_the_500_limit) {
  // Digits are taken while the exponent is below 500; 4999 is the largest exponent there is.
  EXPECT_THROW(ParseNumber("1E500", ","), OverflowFault);
  EXPECT_THROW(ParseNumber("1E1000", ","), OverflowFault);
  EXPECT_THROW(ParseNumber("1E4999", ","), OverflowFault);
  EXPECT_THROW(ParseNumber("1E5000", ","), ConversionFault);
  EXPECT_EQ(ParseNumber("1E-500", ","), 0.0);
  EXPECT_EQ(ParseNumber("1E-4999", ","), 0.0);
  EXPECT_THROW(ParseNumber("1E-5000", ","), ConversionFault);
  EXPECT_EQ(ParseNumber("1" + std::string(200, '0') + "E-499", ","), 1e-299);
}

// The program runs under the user's locale, whose C library decimal point may be a comma.
class UnderGermanLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_ALL, nullptr);
    // The first name is glibc's, the second the Windows C library's.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_ALL, "German_Germany.1252") == nullptr) {
      GTEST_SKIP() << "no German locale is installed";
    }
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

 private:
  std::string saved_;
};

TEST_F(UnderGermanLocale, number_texts_ignore_the_process_locale) {
  EXPECT_EQ(FormatNumber(1.5, "."), "1.5");
  EXPECT_EQ(FormatNumber(2.0 / 3.0, "."), "0.666666666666667");
  EXPECT_EQ(FormatNumber(-2.5e-20, ","), "-2,5E-20");
  EXPECT_EQ(ParseNumber("1.5", "."), 1.5);
  EXPECT_EQ(ParseNumber("1,5", ","), 1.5);
  EXPECT_EQ(ParseNumber("-0.25E-2", "."), -0.0025);
  EXPECT_THROW(ParseNumber("1,5", "."), ConversionFault);
}

}  // namespace
