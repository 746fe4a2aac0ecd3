// The dialogs' text: the error dialog's full stop, the message as the view shows it, with the
// isolates that keep pasted characters from reordering it, the breaks of paragraphs too long for
// Qt to wrap, and the copy that gives back the message's own characters, and the message as a
// screen reader reads it.
#include "app/dialog_text.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "tests/unit/app/qt_print.h"

namespace {

TEST(DialogText, the_error_text_gets_a_full_stop_after_a_character_that_sorts_after_it) {
  EXPECT_EQ(ErrorDialogText("Floating point overflow"), "Floating point overflow.");
  EXPECT_EQ(ErrorDialogText("'x' is not a valid floating point value"),
            "'x' is not a valid floating point value.");
  EXPECT_EQ(ErrorDialogText("done."), "done.");
  EXPECT_EQ(ErrorDialogText("a!"), "a!");  // "!" sorts before "."
  EXPECT_EQ(ErrorDialogText("'1'"), "'1'");
  EXPECT_EQ(ErrorDialogText(""), "");
}

// In the rows, "<" stands for the isolate the dialog opens (U+2068), ">" for the one it closes
// (U+2069), "{" and "}" for the same characters pasted by the user, "R" for a pasted right-to-left
// isolate (U+2067) and "|" for a line break the dialog adds. The pasted text never holds the
// stand-ins themselves.
QString Decode(const char16_t* text, bool shown) {
  QString decoded;
  for (const char16_t* c = text; *c; ++c) {
    switch (*c) {
      case u'<':
      case u'{':
        decoded += QChar(kIsolateStart);
        break;
      case u'>':
      case u'}':
        decoded += QChar(kIsolateEnd);
        break;
      case u'R':
        decoded += QChar(0x2067);
        break;
      case u'|':
        if (shown) decoded += QLatin1Char('\n');
        break;
      default:
        decoded += QChar(*c);
    }
  }
  return decoded;
}

// The message without what the dialog adds: its own marks and breaks.
QString Message(const char16_t* shown) {
  QString message;
  for (const char16_t* c = shown; *c; ++c)
    if (*c != u'<' && *c != u'>' && *c != u'|') message += QChar(*c);
  return Decode(reinterpret_cast<const char16_t*>(message.utf16()), false);
}

struct ShownRow {
  const char* name;
  const char16_t* shown;  // the message with what the dialog adds, in the stand-ins above
};

void PrintTo(const ShownRow& row, std::ostream* out) {
  *out << row.name;
}

const ShownRow kShown[] = {
    {"a_message_without_quotes_is_shown_as_it_is", u"Введите коэффициент B"},
    {"the_quoted_text_is_isolated", u"'<x>' is not a valid floating point value."},
    {"between_the_first_and_the_last_apostrophe", u"'<a'b>' is not"},
    {"empty_quotes_isolate_nothing", u"'' is not"},
    {"a_lone_apostrophe_isolates_nothing", u"it's"},
    {"each_line_of_the_quoted_text_is_isolated", u"'<a>\n<b>' is"},
    {"an_empty_line_too", u"'<a>\n<>\n<b>' is"},
    {"a_pasted_pop_gets_an_opening_of_its_own", u"'<<}x>' is"},
    {"pasted_isolates_left_open_are_closed_before_ours", u"'<R1>>' is"},
    {"pasted_isolates_opened_and_closed_stay_as_they_are", u"'<R2}{}x>' is"},
    {"pasted_isolates_left_open_close_at_each_line", u"'<{a>>\n<b>' is"},
};

class ShownRows : public testing::TestWithParam<ShownRow> {};

TEST_P(ShownRows, add_marks_that_a_copy_leaves_out) {
  const ShownRow& row = GetParam();
  const QString message = Message(row.shown);
  const ShownMessage shown(message, 100, [](QChar) { return 10.0; });
  EXPECT_EQ(shown.Text(), Decode(row.shown, true));
  EXPECT_EQ(shown.Original(0, shown.Text().size()), message);
}

INSTANTIATE_TEST_SUITE_P(DialogText, ShownRows, testing::ValuesIn(kShown),
                         [](const testing::TestParamInfo<ShownRow>& info) {
                           return info.param.name;
                         });

// Every character 10 pixels wide in lines of 100: ten a line once a paragraph is too long for Qt.
constexpr qreal kWidth = 100;
qreal TenPixels(QChar) {
  return 10;
}

TEST(DialogText, a_paragraph_up_to_the_longest_wrapped_one_is_left_to_qt) {
  const QString message(kLongestWrappedParagraph, QLatin1Char('7'));
  EXPECT_EQ(ShownMessage(message, kWidth, TenPixels).Text(), message);
  const QString two_paragraphs = message + QLatin1Char('\n') + message;
  EXPECT_EQ(ShownMessage(two_paragraphs, kWidth, TenPixels).Text(), two_paragraphs);
}

TEST(DialogText, a_longer_paragraph_is_broken_where_a_line_is_full) {
  const QString message(kLongestWrappedParagraph + 1, QLatin1Char('7'));
  const QString text = ShownMessage(message, kWidth, TenPixels).Text();
  const QStringList lines = text.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 101);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(lines[i], QString(10, QLatin1Char('7'))) << i;
  EXPECT_EQ(lines[100], "7");
}

TEST(DialogText, only_the_long_paragraph_is_broken_and_each_line_starts_afresh) {
  const QString message = "abc\n" + QString(kLongestWrappedParagraph + 5, QLatin1Char('7'));
  const QString text = ShownMessage(message, kWidth, TenPixels).Text();
  EXPECT_TRUE(text.startsWith("abc\n7777777777\n7777777777\n")) << text.left(40).toStdString();
  EXPECT_EQ(text.count(QLatin1Char('\n')), 1 + 100);
}

TEST(DialogText, a_break_inside_the_quotes_closes_and_reopens_the_isolate) {
  const QString pasted(kLongestWrappedParagraph, QLatin1Char('7'));
  const QString message = "'" + pasted + "' is";
  const QString text = ShownMessage(message, kWidth, TenPixels).Text();
  // The quote and nine digits fill the first line; the isolate is closed before each break and
  // opened again after it.
  const QString first = "'" + QString(QChar(kIsolateStart)) + QString(9, QLatin1Char('7')) +
                        QChar(kIsolateEnd) + "\n" + QChar(kIsolateStart) + "7777777777";
  EXPECT_TRUE(text.startsWith(first));
  EXPECT_TRUE(text.endsWith(QString(QChar(kIsolateEnd)) + "' is"));
  EXPECT_EQ(text.count(QChar(kIsolateStart)), text.count(QChar(kIsolateEnd)));
  EXPECT_EQ(ShownMessage(message, kWidth, TenPixels).Original(0, text.size()), message);
}

// Wide characters end a line sooner; marks that draw over the previous character and the second
// half of a surrogate pair take no room of their own.
TEST(DialogText, a_line_holds_what_its_width_holds) {
  const auto advance = [](QChar c) -> qreal { return c == QLatin1Char('W') ? 40 : 10; };
  const QString message = "WW" + QString(kLongestWrappedParagraph, QLatin1Char('7'));
  EXPECT_TRUE(ShownMessage(message, kWidth, advance).Text().startsWith("WW77\n7777777777\n"));
  // A character wider than the whole line gets a line of its own, never an empty one before it.
  EXPECT_TRUE(ShownMessage(message, 30, advance).Text().startsWith("W\nW\n777\n"));

  QString marked;
  for (int i = 0; i < 1100; ++i) marked += QStringLiteral("7\u0301");
  const QString first = ShownMessage(marked, kWidth, TenPixels).Text().section('\n', 0, 0);
  EXPECT_EQ(first.size(), 20);  // ten digits, each with its accent

  QString emoji;
  for (int i = 0; i < 600; ++i) emoji += QStringLiteral("\U0001F600");
  const QString first_emoji = ShownMessage(emoji, kWidth, TenPixels).Text().section('\n', 0, 0);
  EXPECT_EQ(first_emoji.size(), 20);  // ten pairs, never split
}

// A selection that starts or ends among the added characters copies only the message's own.
TEST(DialogText, a_part_of_the_shown_text_copies_the_message_characters_it_covers) {
  const ShownMessage shown("'ab' c", kWidth, TenPixels);
  ASSERT_EQ(shown.Text(), "'" + QString(QChar(kIsolateStart)) + "ab" + QChar(kIsolateEnd) + "' c");
  EXPECT_EQ(shown.Original(0, 2), "'");
  EXPECT_EQ(shown.Original(1, 3), "a");
  EXPECT_EQ(shown.Original(3, 5), "b");
  EXPECT_EQ(shown.Original(4, 7), "' ");
  EXPECT_EQ(shown.Original(2, 2), "");
}

TEST(DialogText, a_screen_reader_gets_a_message_up_to_the_longest_spoken_one_whole) {
  for (const QString& message : {QString(), QStringLiteral("Введите коэффициент B"),
                                 QString(kLongestSpokenMessage, QLatin1Char('7'))})
    EXPECT_EQ(SpokenMessage(message), message);
}

TEST(DialogText, of_a_longer_message_a_screen_reader_gets_both_ends_and_what_is_left_out) {
  const QString pasted = QString(1024 * 1024 - 1, QLatin1Char('7')) + "x";
  const QString message = ErrorDialogText("'" + pasted + "' is not a valid floating point value");
  const qsizetype half = kLongestSpokenMessage / 2;
  const QString left_out = QString::number(message.size() - 2 * half);
  EXPECT_EQ(SpokenMessage(message), message.left(half) + " … (пропущено знаков: " + left_out +
                                        ") … " + message.right(half));
  const QString one_more(kLongestSpokenMessage + 1, QLatin1Char('7'));
  EXPECT_EQ(SpokenMessage(one_more), QString(half, QLatin1Char('7')) +
                                         " … (пропущено знаков: 1) … " +
                                         QString(half, QLatin1Char('7')));
}

// A character beyond U+FFFF at either cut is left out whole and counted once.
TEST(DialogText, a_spoken_message_cuts_no_surrogate_pair) {
  const QString emoji = QStringLiteral("\U0001F600");
  const QString message = QString(kLongestSpokenMessage / 2 - 1, QLatin1Char('a')) + emoji +
                          QString(100, QLatin1Char('b')) + emoji +
                          QString(kLongestSpokenMessage / 2 - 1, QLatin1Char('c'));
  EXPECT_EQ(SpokenMessage(message), QString(kLongestSpokenMessage / 2 - 1, QLatin1Char('a')) +
                                        " … (пропущено знаков: 102) … " +
                                        QString(kLongestSpokenMessage / 2 - 1, QLatin1Char('c')));
}

}  // namespace
