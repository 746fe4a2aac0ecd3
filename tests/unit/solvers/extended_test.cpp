// Tests of the extended layer: the checked store and the domains, overflow and large arguments of
// the x87 functions, with the fault each refusal raises.
#include "solvers/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>

#include "root_table.h"
#include "solvers/angles.h"
#include "solvers/faults.h"

namespace {

constexpr const char* kOverflow = "Floating point overflow";
constexpr const char* kInvalid = "Invalid floating point operation";
constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
// ln 2 rounded to the 64-bit significand, as fldln2 loads it.
constexpr Extended kLn2 = 0xb.17217f7d1cf79acp-4L;

Extended Store(Extended x) {
  return StoreDouble(x);
}

struct ExtendedRow {
  const char* name;
  Extended (*function)(Extended);
  Extended x;
  Extended expected;            // compared bit for bit, sign of zero included, when tolerance is 0
  Extended tolerance = 0;       // relative
  const char* fault = nullptr;  // the message of the fault the call must raise instead
};

void PrintTo(const ExtendedRow& row, std::ostream* out) {
  *out << row.name;
}

ExtendedRow Fault(const char* name, Extended (*function)(Extended), Extended x, const char* fault) {
  return {name, function, x, 0, 0, fault};
}

const ExtendedRow kRows[] = {
    {"store_one_and_a_half", Store, 1.5L, 1.5L},
    {"store_negative_zero", Store, -0.0L, -0.0L},
    {"store_largest_double", Store, DBL_MAX, DBL_MAX},
    {"store_just_below_the_halfway_point_rounds_to_the_largest_double", Store,
     0x1.fffffffffffff7fep1023L, DBL_MAX},
    {"store_smallest_subnormal", Store, 0x1p-1074L, 0x1p-1074L},
    // Below the double range a value goes to zero without notice, keeping its sign.
    {"store_below_the_double_range", Store, 0x1p-1080L, 0.0L},
    {"store_below_the_double_range_negative", Store, -0x1p-1080L, -0.0L},
    // The halfway point rounds to even, which is 2^1024: an infinity.
    Fault("store_halfway_above_the_largest_double", Store, 0x1.fffffffffffff8p1023L, kOverflow),
    Fault("store_beyond_the_double_range", Store, 1e309L, kOverflow),
    Fault("store_beyond_the_double_range_negative", Store, -1e309L, kOverflow),
    Fault("store_largest_extended", Store, LDBL_MAX, kOverflow),
    Fault("store_infinity", Store, kInfinity, kOverflow),
    Fault("store_negative_infinity", Store, -kInfinity, kOverflow),
    Fault("store_nan", Store, kNaN, kInvalid),

    {"sqrt_of_four", X87Sqrt, 4, 2},
    {"sqrt_of_two_correctly_rounded", X87Sqrt, 2, std::sqrt(2.0L)},
    {"sqrt_of_zero", X87Sqrt, 0.0L, 0.0L},
    {"sqrt_of_negative_zero", X87Sqrt, -0.0L, -0.0L},
    Fault("sqrt_of_minus_one", X87Sqrt, -1, kInvalid),
    Fault("sqrt_of_the_negative_nearest_zero", X87Sqrt, -LDBL_TRUE_MIN, kInvalid),

    {"ln_of_one", X87Ln, 1, 0.0L},
    {"ln_of_two", X87Ln, 2, kLn2},
    {"ln_of_the_largest_extended", X87Ln, LDBL_MAX, 16384 * kLn2, 0x1p-62L},
    Fault("ln_of_zero", X87Ln, 0.0L, kInvalid),
    Fault("ln_of_negative_zero", X87Ln, -0.0L, kInvalid),
    Fault("ln_of_minus_one", X87Ln, -1, kInvalid),

    {"exp_of_zero", X87Exp, 0, 1},
    {"exp_of_one", X87Exp, 1, std::exp(1.0L), 0x1p-62L},
    // Near the top of the range the rounded x * log2 e costs digits, not the result.
    {"exp_just_inside_the_extended_range", X87Exp, 11356, std::exp(11356.0L), 1e-14L},
    {"exp_far_below_the_extended_range", X87Exp, -20000, 0.0L},
    Fault("exp_just_beyond_the_extended_range", X87Exp, 11357, kOverflow),
    Fault("exp_far_beyond_the_extended_range", X87Exp, 1e10L, kOverflow),

    {"cos_of_zero", X87Cos, 0, 1},
    {"cos_of_pi", X87Cos, kPi, -1},
    {"sin_of_zero", X87Sin, 0.0L, 0.0L},
    {"sin_of_negative_zero", X87Sin, -0.0L, -0.0L},
    {"sin_of_half_pi", X87Sin, kHalfPi, 1},
    // fcos and fsin cannot reduce these: the argument would come back unchanged.
    {"cos_of_two_to_the_63", X87Cos, 0x1p63L, 0.0L},
    {"cos_of_minus_two_to_the_63", X87Cos, -0x1p63L, 0.0L},
    {"cos_of_two_to_the_100", X87Cos, 0x1p100L, 0.0L},
    {"sin_of_two_to_the_63", X87Sin, 0x1p63L, 0.0L},
    {"sin_of_minus_two_to_the_63", X87Sin, -0x1p63L, 0.0L},
    {"sin_of_two_to_the_100", X87Sin, 0x1p100L, 0.0L},
};

bool SameBits(Extended a, Extended b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

class ExtendedRows : public testing::TestWithParam<ExtendedRow> {};

TEST_P(ExtendedRows, give_the_value_or_the_fault) {
  const ExtendedRow& row = GetParam();
  Extended got;
  try {
    got = row.function(row.x);
  } catch (const NumericFault& fault) {
    ASSERT_NE(row.fault, nullptr) << "unexpected fault: " << fault.Message();
    EXPECT_EQ(fault.Message(), row.fault);
    return;
  }
  ASSERT_EQ(row.fault, nullptr) << "no fault, the result was " << got;
  if (row.tolerance == 0) {
    EXPECT_TRUE(SameBits(got, row.expected)) << got << " instead of " << row.expected;
  } else {
    EXPECT_LE(std::fabs(got - row.expected), row.tolerance * std::fabs(row.expected))
        << got << " instead of " << row.expected;
  }
}

INSTANTIATE_TEST_SUITE_P(Extended, ExtendedRows, testing::ValuesIn(kRows), RowName());

// Just below 2^63 the instructions still reduce the argument: each returns a cosine or sine, not
// the argument and not the zero given beyond.
TEST(Extended, cos_and_sin_below_two_to_the_63_are_a_point_of_the_unit_circle) {
  for (const Extended x : {0x1p62L, 0x1.fffffffffffffffep62L, -0x1.fffffffffffffffep62L, 1e18L}) {
    const Extended c = X87Cos(x);
    const Extended s = X87Sin(x);
    EXPECT_NEAR(static_cast<double>(c * c + s * s), 1.0, 1e-15) << x;
  }
}

// The word the program computes under, read field by field, and what the FPU does under it: a
// 64-bit significand keeps 1 + 2^-63 apart from 1, round to nearest sends 1 + 2^-64 (a tie) to 1
// and 1 + 3*2^-65 up, and a masked overflow gives an infinity rather than a trap.
TEST(Extended, computes_with_a_64_bit_significand_rounding_to_nearest_with_every_fault_masked) {
  const unsigned short word = X87ControlWord();
  EXPECT_EQ(word, kX87ControlWord);
  EXPECT_EQ(word & 0x003F, 0x003F) << "exception masks";
  EXPECT_EQ((word >> 8) & 3, 3) << "precision control: 3 is the 64-bit significand";
  EXPECT_EQ((word >> 10) & 3, 0) << "rounding control: 0 is to nearest";
  volatile Extended one = 1;
  EXPECT_NE(one + 0x1p-63L, one);
  EXPECT_EQ(one + 0x1p-64L, one);
  EXPECT_EQ(one + 0x3p-65L, one + 0x1p-63L);
  EXPECT_EQ(one - 0x3p-66L, one - 0x1p-64L);
  volatile Extended huge = LDBL_MAX;
  EXPECT_TRUE(std::isinf(huge * 2));
}

}  // namespace
