// The character each key types, and what the coefficient filter makes of it: tables of keys as
// the window system reports them.
#include "app/key_rules.h"

#include <gtest/gtest.h>

#include "tests/unit/app/qt_print.h"

namespace {

// Checks TypedCharacter and FilterCoefficientKey separately, each from a table whose rows become
// one named test apiece. The first table goes from key code, modifiers and event text to a
// character; the second goes from a character and the field's present text to what the field is
// given. They share no state, but codes that Ctrl combinations yield in the first, such as 3 and
// 22, are inputs of the second. Both expect kDropped, a default-constructed QChar and so U+0000,
// where nothing is left of the key.
constexpr QChar kDropped;

// The name becomes part of a GoogleTest name, so it must be unique in its table and hold only
// letters, digits and underscores. The text needs its terminating zero, because QString::fromUtf16
// is called without a length.
struct KeyRow {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  const char16_t* text;  // the text the key event carries
  QChar typed;           // null when the key types nothing
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyRow; without it a failing row would be printed as raw bytes.
void PrintTo(const KeyRow& row, std::ostream* out) {
  *out << row.name;
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kAlt = Qt::AltModifier;
const Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

// Ctrl with a letter gives its place in the alphabet: C is 3, V is 22. Ctrl+H therefore gives 8,
// the same as Backspace, while Ctrl+Backspace gives 127 and Ctrl+Return 10 instead of 13. With
// Ctrl and Alt together, Alt decides and the key is dropped.
const KeyRow kKeys[] = {
    {"digit", Qt::Key_5, kNone, u"5", u'5'},
    {"keypad_digit", Qt::Key_5, kPad, u"5", u'5'},
    {"shifted_letter", Qt::Key_B, Qt::ShiftModifier, u"B", u'B'},
    {"cyrillic_letter", Qt::Key_unknown, kNone, u"ж", u'ж'},
    {"space", Qt::Key_Space, kNone, u" ", u' '},
    {"keypad_point", Qt::Key_Period, kPad, u".", u'.'},
    // AltGr arrives as a group switch, not as Alt: its characters are typed.
    {"altgr_character", Qt::Key_unknown, Qt::GroupSwitchModifier, u"€", u'€'},
    {"backspace", Qt::Key_Backspace, kNone, u"\b", QChar(8)},
    {"backspace_without_text", Qt::Key_Backspace, kNone, u"", QChar(8)},
    {"return", Qt::Key_Return, kNone, u"\r", QChar(13)},
    {"keypad_enter", Qt::Key_Enter, kPad, u"\r", QChar(13)},
    {"escape", Qt::Key_Escape, kNone, u"\x1b", QChar(27)},
    // X11 gives Delete the text DEL; it deletes, it types nothing.
    {"delete_with_its_x11_text", Qt::Key_Delete, kNone, u"\x7f", kDropped},
    {"delete_without_text", Qt::Key_Delete, kNone, u"", kDropped},
    {"tab", Qt::Key_Tab, kNone, u"\t", kDropped},
    {"arrow", Qt::Key_Left, kNone, u"", kDropped},
    {"function_key", Qt::Key_F1, kNone, u"", kDropped},
    // Ctrl+letter is the letter's control character, whatever text the platform attaches.
    {"ctrl_c", Qt::Key_C, kCtrl, u"\x03", QChar(3)},
    {"ctrl_c_as_offscreen_sends_it", Qt::Key_C, kCtrl, u"c", QChar(3)},
    {"ctrl_v", Qt::Key_V, kCtrl, u"\x16", QChar(22)},
    {"ctrl_x", Qt::Key_X, kCtrl, u"\x18", QChar(24)},
    {"ctrl_z", Qt::Key_Z, kCtrl, u"\x1a", QChar(26)},
    {"ctrl_a", Qt::Key_A, kCtrl, u"\x01", QChar(1)},
    {"ctrl_h", Qt::Key_H, kCtrl, u"h", QChar(8)},
    {"ctrl_shift_letter", Qt::Key_C, kCtrl | Qt::ShiftModifier, u"C", QChar(3)},
    {"ctrl_backspace", Qt::Key_Backspace, kCtrl, u"", QChar(127)},
    {"ctrl_return", Qt::Key_Return, kCtrl, u"", QChar(10)},
    {"ctrl_digit", Qt::Key_5, kCtrl, u"5", kDropped},
    // Alt combinations are the window's accelerators.
    {"alt_digit", Qt::Key_5, kAlt, u"5", kDropped},
    {"alt_minus", Qt::Key_Minus, kAlt, u"-", kDropped},
    {"alt_shift_letter", Qt::Key_B, kAlt | Qt::ShiftModifier, u"B", kDropped},
    {"alt_backspace", Qt::Key_Backspace, kAlt, u"\b", kDropped},
    {"ctrl_alt_letter", Qt::Key_C, kCtrl | kAlt, u"c", kDropped},
};

class TypedCharacterRows : public testing::TestWithParam<KeyRow> {};

TEST_P(TypedCharacterRows, are_what_a_desktop_field_receives) {
  const KeyRow& row = GetParam();
  EXPECT_EQ(TypedCharacter(row.key, row.modifiers, QString::fromUtf16(row.text)), row.typed);
}

INSTANTIATE_TEST_SUITE_P(KeyRules, TypedCharacterRows, testing::ValuesIn(kKeys),
                         [](const testing::TestParamInfo<KeyRow>& info) {
                           return info.param.name;
                         });

// No cursor position is given, so each expected result depends on the text, the separator and the
// key alone.
struct FilterRow {
  const char* name;
  const char16_t* text;  // the field's text before the key
  QChar separator;
  QChar key;
  QChar result;  // what the field receives; null when the key is dropped
  bool enters = false;
};

void PrintTo(const FilterRow& row, std::ostream* out) {
  *out << row.name;
}

// Of the control characters here only 8 and 13 pass; 10 and 127, which Ctrl+Return and
// Ctrl+Backspace type in kKeys, are dropped. A minus passes only into empty text: after "5" or "-"
// it is dropped.
const FilterRow kFilter[] = {
    {"digits_pass", u"", u',', u'7', u'7'},
    {"digits_pass_after_anything", u"-1,5", u',', u'0', u'0'},
    {"backspace_passes", u"12", u',', QChar(8), QChar(8)},
    {"enter_passes_and_moves_on", u"12", u',', QChar(13), QChar(13), true},
    {"enter_in_an_empty_field", u"", u'.', QChar(13), QChar(13), true},
    {"point_becomes_the_comma_separator", u"1", u',', u'.', u','},
    {"comma_becomes_the_point_separator", u"1", u'.', u',', u'.'},
    {"comma_stays_the_comma_separator", u"", u',', u',', u','},
    {"separator_into_an_empty_field", u"", u'.', u'.', u'.'},
    {"second_separator_typed_as_point", u"1,5", u',', u'.', kDropped},
    {"second_separator_typed_as_comma", u"1,5", u',', u',', kDropped},
    {"separator_anywhere_in_the_text_counts", u",", u',', u'.', kDropped},
    // Only the current separator counts: a pasted point is not a separator under ",".
    {"a_pasted_point_is_no_separator_under_comma", u"1.5", u',', u',', u','},
    {"minus_into_an_empty_field", u"", u',', u'-', u'-'},
    {"minus_after_a_digit", u"5", u',', u'-', kDropped},
    {"minus_after_a_minus", u"-", u',', u'-', kDropped},
    {"plus", u"", u',', u'+', kDropped},
    {"exponent_letter", u"1", u',', u'e', kDropped},
    {"exponent_capital", u"1", u',', u'E', kDropped},
    {"space", u"1", u',', u' ', kDropped},
    {"cyrillic_letter", u"", u',', u'ж', kDropped},
    {"ctrl_c", u"1", u',', QChar(3), kDropped},
    {"ctrl_v", u"1", u',', QChar(22), kDropped},
    {"ctrl_x", u"1", u',', QChar(24), kDropped},
    {"ctrl_z", u"1", u',', QChar(26), kDropped},
    {"escape", u"1", u',', QChar(27), kDropped},
    {"line_feed", u"1", u',', QChar(10), kDropped},
    {"delete_character", u"1", u',', QChar(127), kDropped},
};

class FilterRows : public testing::TestWithParam<FilterRow> {};

TEST_P(FilterRows, decide_what_the_field_receives) {
  const FilterRow& row = GetParam();
  // The filter rewrites its key argument in place, so it gets a copy; the row is const. With text
  // "1" and separator ",", a point goes in and a comma comes out.
  QChar key = row.key;
  bool entered = false;
  FilterCoefficientKey(QString::fromUtf16(row.text), row.separator, key, [&] { entered = true; });
  EXPECT_EQ(key, row.result);
  // Compared for every row, so a digit or a dropped key that ran the callback would fail too.
  EXPECT_EQ(entered, row.enters);
}

INSTANTIATE_TEST_SUITE_P(KeyRules, FilterRows, testing::ValuesIn(kFilter),
                         [](const testing::TestParamInfo<FilterRow>& info) {
                           return info.param.name;
                         });

}  // namespace
