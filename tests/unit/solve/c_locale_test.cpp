// Reading a number when the C library cannot make the "C" locale it reads under: newlocale is
// wrapped at link time (--wrap=newlocale) to fail as it does when memory runs out.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

#include <locale.h>

#include "solve/number_text.h"

namespace {
bool refuse_newlocale = false;
}  // namespace

extern "C" locale_t __real_newlocale(int mask, const char* name, locale_t base);

extern "C" locale_t __wrap_newlocale(int mask, const char* name, locale_t base) {
  if (refuse_newlocale) {
    errno = ENOMEM;
    return locale_t{};
  }
  return __real_newlocale(mask, name, base);
}

namespace {

// The whole story in one process, since the locale is made once: the failure is a clear error,
// not std::bad_alloc, and a later reading makes the locale and reads.
TEST(CLocale, a_failed_newlocale_is_a_clear_error_and_the_next_reading_retries) {
  refuse_newlocale = true;
  try {
    ParseNumber("1.5", ".");
    ADD_FAILURE() << "the number was read without a locale";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code(), std::errc::not_enough_memory);
    EXPECT_EQ(std::string(error.what()), "The C locale for reading numbers could not be made: " +
                                             std::generic_category().message(ENOMEM));
  }
  refuse_newlocale = false;
  EXPECT_EQ(ParseNumber("1,5", ","), 1.5);
}

}  // namespace
