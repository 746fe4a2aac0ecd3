// The program's title from its file name, and the window caption with and without addresses.
#include "app/titles.h"

#include <gtest/gtest.h>

#include "tests/unit/app/qt_print.h"

namespace {

TEST(Titles, the_title_is_the_file_name_up_to_its_first_dot_capitalised) {
  EXPECT_EQ(DefaultTitle("quintic"), "Quintic");
  EXPECT_EQ(DefaultTitle("quintic.exe"), "Quintic");
  EXPECT_EQ(DefaultTitle("QUINTIC.EXE"), "Quintic");
  EXPECT_EQ(DefaultTitle("my.solver.bin"), "My");
  EXPECT_EQ(DefaultTitle(".hidden"), "");
  EXPECT_EQ(DefaultTitle(""), "");
}

TEST(Titles, the_caption_carries_the_web_addresses_when_the_build_sets_them) {
  EXPECT_EQ(WindowCaption("T", "", ""), "T");
  EXPECT_EQ(WindowCaption("T", "a.org", "b.org"), "T  a.org  , b.org ");
  EXPECT_EQ(WindowCaption("T", "a.org", ""), "T  a.org  ,  ");
}

}  // namespace
