// Typing into the coefficient fields on a real window: each field's key filter at work on what
// the field holds, the keys the field keeps from the filter, the Enter chain, the change rule, the
// presets and the check button. The filter's decisions themselves are the unit tests' tables.
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <memory>

#include "tests/window/window_support.h"

namespace {

// A key the way the keyboard sends it: a key code, its modifiers and the character it types.
struct Key {
  Qt::Key code;
  Qt::KeyboardModifiers modifiers;
  // The key filter goes by this character, so the tables give the same key with different texts
  // where platforms differ, as Ctrl+C with character 3 and with a plain c.
  QString text;
};

}  // namespace

// QFETCH and addColumn need the type registered, and the macro must stand at global scope; hence
// the unnamed namespace is closed above it and opened again below.
Q_DECLARE_METATYPE(Key)

namespace {

// Sends one key press and release straight to the field, as the window system would.
void Press(QWidget* field, const Key& key) {
  // sendEvent() delivers at once and takes no ownership, so events on the stack are enough and the
  // field's text is up to date when the call returns.
  QKeyEvent press(QEvent::KeyPress, key.code, key.modifiers, key.text);
  QApplication::sendEvent(field, &press);
  QKeyEvent release(QEvent::KeyRelease, key.code, key.modifiers, key.text);
  QApplication::sendEvent(field, &release);
}

// Types a string of plain characters; "\b" is Backspace.
void Type(QWidget* field, const QString& keys) {
  // One key at a time, so the field judges each character against the text the earlier ones have
  // left.
  for (QChar c : keys) {
    if (c == QLatin1Char('\b'))
      QTest::keyClick(field, Qt::Key_Backspace);
    else
      QTest::keyClicks(field, QString(c));
  }
}

// Fills every result field and shows the rows, as a solve and "Проверка" leave them.
void ShowSomeResults() {
  // No solve writes this word, so ResultsKept() can tell an untouched field from one solved again.
  for (QLineEdit* field : ResultFields()) field->setText(QStringLiteral("result"));
  // The click shows the check rows and leaves the texts as they are. It can also take the focus,
  // so several tests set it again before they type.
  QTest::mouseClick(Form1->Button4, Qt::LeftButton);
}

// True when all result texts are empty and all check rows are hidden, the two effects of the
// change rule.
bool ResultsCleared() {
  for (QLineEdit* field : ResultFields())
    if (!field->text().isEmpty()) return false;
  for (QLineEdit* row : CheckRowFields())
    if (row->isVisible()) return false;
  return true;
}

// Not the opposite of ResultsCleared(): when just some fields are cleared, or the rows alone are
// hidden, both give false.
bool ResultsKept() {
  for (QLineEdit* field : ResultFields())
    if (field->text() != QStringLiteral("result")) return false;
  for (QLineEdit* row : CheckRowFields())
    if (!row->isVisible()) return false;
  return true;
}

}  // namespace

// Sends keys to the fields of an opened window and reads back texts, focus, captions and results.
// The change rule that runs through the tests is this: when the text of a coefficient field
// changes, by key or by program, the result fields are emptied and the check rows hidden, while a
// write of the same text does nothing.
class TypingTest : public QObject {
  Q_OBJECT

 private:
  WindowFixture window_;

 private slots:
  void init() { window_.Open(); }
  void cleanup() { window_.Close(); }

  void keys_make_the_field_text_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");  // with "," standing for the separator of the run
    QTest::newRow("point becomes the separator") << ""
                                                 << "1.5"
                                                 << "1,5";
    // The comma after 1.5 is dropped in either locale, since the point before it has already
    // become the separator.
    QTest::newRow("second separator dropped as comma") << ""
                                                       << "1.5,2"
                                                       << "1,52";
    QTest::newRow("minus into an empty field") << ""
                                               << "-5"
                                               << "-5";
    QTest::newRow("minus after text dropped") << ""
                                              << "-5-"
                                              << "-5";
    QTest::newRow("exponent letters, plus, space, letters dropped") << ""
                                                                    << "1e2E+ a3"
                                                                    << "123";
    QTest::newRow("backspace passes") << ""
                                      << "12\b3"
                                      << "13";
    QTest::newRow("minus again once emptied") << ""
                                              << "5\b-1"
                                              << "-1";
    QTest::newRow("separator refused when the text has one") << "2,5"
                                                             << "."
                                                             << "2,5";
  }
  void keys_make_the_field_text() {
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    // All six fields go through the same row, which shows that the filter is attached to each of
    // them.
    for (QLineEdit* field : CoefficientFields()) {
      PasteText(field, Local(start));
      field->setFocus();
      field->end(false);
      Type(field, keys);
      QCOMPARE(field->text(), Local(text));
    }
  }

  void control_characters_and_other_letters_are_dropped_data() {
    QTest::addColumn<Key>("key");
    // The text is the control character of the letter, its place in the alphabet: V is the 22nd
    // letter and types hexadecimal 16.
    QTest::newRow("Ctrl+C") << Key{Qt::Key_C, Qt::ControlModifier, "\x03"};
    QTest::newRow("Ctrl+V") << Key{Qt::Key_V, Qt::ControlModifier, "\x16"};
    QTest::newRow("Ctrl+X") << Key{Qt::Key_X, Qt::ControlModifier, "\x18"};
    QTest::newRow("Ctrl+Z") << Key{Qt::Key_Z, Qt::ControlModifier, "\x1a"};
    QTest::newRow("Ctrl+A") << Key{Qt::Key_A, Qt::ControlModifier, "\x01"};
    QTest::newRow("Ctrl+C as offscreen sends it") << Key{Qt::Key_C, Qt::ControlModifier, "c"};
    QTest::newRow("Escape") << Key{Qt::Key_Escape, Qt::NoModifier, "\x1b"};
    QTest::newRow("Cyrillic letter") << Key{Qt::Key_unknown, Qt::NoModifier, "ж"};
    QTest::newRow("keypad plus") << Key{Qt::Key_Plus, Qt::KeypadModifier, "+"};
  }
  void control_characters_and_other_letters_are_dropped() {
    QFETCH(Key, key);
    // Clipboard, text and selection are set so that copy, paste and select-all would each leave a
    // trace: copying puts 1 on the clipboard, pasting makes 992, and selecting all widens the
    // selection.
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    QLineEdit* field = Form1->Edit3;
    PasteText(field, QStringLiteral("12"));
    field->setFocus();
    field->setSelection(0, 1);
    QStringList before = {field->text(), field->selectedText()};
    Press(field, key);
    QCOMPARE(QStringList({field->text(), field->selectedText()}), before);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("99"));
  }

  // Ctrl+H types character 8, which the filter passes as it passes Backspace.
  void ctrl_h_erases_like_backspace_and_clears_the_results() {
    QLineEdit* field = Form1->Edit2;
    PasteText(field, QStringLiteral("123"));
    ShowSomeResults();
    field->setFocus();
    // The caret stands between 2 and 3, so the 2 goes and the caret ends at 1.
    field->setCursorPosition(2);
    Press(field, Key{Qt::Key_H, Qt::ControlModifier, "\x08"});
    QCOMPARE(field->text(), QStringLiteral("13"));
    QCOMPARE(field->cursorPosition(), 1);
    QVERIFY(ResultsCleared());
    field->setSelection(0, 2);
    Press(field, Key{Qt::Key_H, Qt::ControlModifier, "h"});  // as the offscreen platform sends it
    QCOMPARE(field->text(), QString());
  }

  // Alt combinations are the window's accelerators: the field neither types them nor keeps them.
  void alt_keys_type_nothing_and_reach_the_window_data() {
    QTest::addColumn<Key>("key");
    QTest::newRow("Alt+5") << Key{Qt::Key_5, Qt::AltModifier, "5"};
    QTest::newRow("Alt+minus") << Key{Qt::Key_Minus, Qt::AltModifier, "-"};
    QTest::newRow("Alt+comma") << Key{Qt::Key_Comma, Qt::AltModifier, ","};
    QTest::newRow("Alt+x") << Key{Qt::Key_X, Qt::AltModifier, "x"};
    QTest::newRow("Alt+Shift+B") << Key{Qt::Key_B, Qt::AltModifier | Qt::ShiftModifier, "B"};
    QTest::newRow("Alt+Backspace") << Key{Qt::Key_Backspace, Qt::AltModifier, "\x08"};
  }
  void alt_keys_type_nothing_and_reach_the_window() {
    QFETCH(Key, key);
    QLineEdit* field = Form1->Edit1;
    field->setFocus();
    field->end(false);
    // Built here and not through Press(), because the accepted flag is read from the event
    // afterwards. QApplication offers an ignored key to the parents in turn, so the flag stays off
    // when none of them takes it.
    QKeyEvent press(QEvent::KeyPress, key.code, key.modifiers, key.text);
    QApplication::sendEvent(field, &press);
    QCOMPARE(field->text(), QStringLiteral("1"));
    QVERIFY2(!press.isAccepted(), "the field kept an Alt key from the window");
  }

  void the_whole_text_counts_not_the_selection() {
    QLineEdit* field = Form1->Edit4;
    PasteText(field, Local("1,5"));
    field->selectAll();
    // Replacing the selection would leave a lone separator, but the filter sees a separator in the
    // full text and drops the key. The minus below is dropped in the same way, because the field
    // is not empty.
    Type(field, QStringLiteral("."));
    QCOMPARE(field->text(), Local("1,5"));
    Type(field, QStringLiteral("-"));
    QCOMPARE(field->text(), Local("1,5"));
    Type(field, QStringLiteral("7"));  // a digit replaces the selection as usual
    QCOMPARE(field->text(), QStringLiteral("7"));
  }

  void keypad_keys_type_like_the_main_keys() {
    QLineEdit* field = Form1->Edit5;
    field->setFocus();
    // The field is empty at first, so the minus is let in; the keypad period turns into the
    // separator of the run.
    for (const Key& key :
         {Key{Qt::Key_Minus, Qt::KeypadModifier, "-"}, Key{Qt::Key_4, Qt::KeypadModifier, "4"},
          Key{Qt::Key_Period, Qt::KeypadModifier, "."}, Key{Qt::Key_2, Qt::KeypadModifier, "2"}})
      Press(field, key);
    QCOMPARE(field->text(), Local("-4,2"));
  }

  void keys_without_a_character_edit_as_usual() {
    QLineEdit* field = Form1->Edit2;
    PasteText(field, QStringLiteral("123"));
    ShowSomeResults();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClick(field, Qt::Key_Delete);
    QCOMPARE(field->text(), QStringLiteral("13"));
    QVERIFY(ResultsCleared());
    QTest::keyClick(field, Qt::Key_End);
    Type(field, QStringLiteral("9"));
    QCOMPARE(field->text(), QStringLiteral("139"));
  }

  void pasting_is_not_filtered() {
    // Pasting is one way for a text that keys could not make to get into a field; the solve
    // command then has to deal with it.
    QGuiApplication::clipboard()->setText(QStringLiteral("1e5 x"));
    Form1->Edit6->setFocus();
    Form1->Edit6->paste();
    QCOMPARE(Form1->Edit6->text(), QStringLiteral("1e5 x"));
  }

  // Ordinary pastes and typing undo as before. A very long paste, or typing over a very long
  // selection, is one write that keeps no undo steps: the field would hold some 20 bytes a
  // character for good.
  void a_long_paste_is_one_write_without_undo_steps() {
    // Shift+Insert stands for pasting because the filter drops Ctrl+V, and it has no text for the
    // filter to judge.
    const Key shift_insert{Qt::Key_Insert, Qt::ShiftModifier, QString()};
    QLineEdit* field = Form1->Edit4;
    field->setFocus();
    Type(field, QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("345"));
    Press(field, shift_insert);
    QCOMPARE(field->text(), QStringLiteral("12345"));
    field->undo();
    QCOMPARE(field->text(), QStringLiteral("12"));

    const QString long_text(100000, QLatin1Char('7'));
    QGuiApplication::clipboard()->setText(long_text);
    ShowSomeResults();
    // Selects the 2 of 12, so the paste replaces it and the 1 stays in front.
    field->setSelection(1, 1);
    Press(field, shift_insert);
    QCOMPARE(field->text(), "1" + long_text);
    QCOMPARE(field->cursorPosition(), 1 + long_text.size());
    QVERIFY(ResultsCleared());
    QVERIFY(!field->isUndoAvailable());

    field->selectAll();
    Type(field, QStringLiteral("5"));
    QCOMPARE(field->text(), QStringLiteral("5"));
    Type(field, QStringLiteral("6"));
    // Undo history starts afresh after the long write: the 6 is taken back, and the long text does
    // not return.
    field->undo();
    QCOMPARE(field->text(), QStringLiteral("5"));
  }

  void the_context_menu_speaks_russian() {
    // The menu belongs to the caller, so the unique_ptr deletes it at the end.
    std::unique_ptr<QMenu> menu(Form1->Edit1->createStandardContextMenu());
    QStringList texts;
    // The shortcut follows a tab in the action's text and is cut off before the comparison; the &
    // of the mnemonic stays in.
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(texts.contains(QStringLiteral("В&ставить")), qPrintable(texts.join(", ")));
  }

  void enter_walks_A_to_F_while_tab_walks_A_B_C_E_F_D() {
    // Five Enters lead from A to F; a sixth would start the solve.
    Form1->Edit1->setFocus();
    QStringList by_enter;
    for (int i = 0; i < 5; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      by_enter << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(by_enter, QStringList({"Edit2", "Edit3", "Edit4", "Edit5", "Edit6"}));
    Form1->Edit3->setFocus();
    QTest::keyClick(Form1->Edit3, Qt::Key_Enter);  // the keypad Enter too
    QCOMPARE(QApplication::focusWidget(), Form1->Edit4);
    // Back to the same field, so that the two keys can be compared: Enter went from C to D, Tab
    // goes to E.
    Form1->Edit3->setFocus();
    QTest::keyClick(Form1->Edit3, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form1->Edit5);
  }

  void enter_in_F_solves_the_biquadratic() {
    // The example a user starts with: A "0", then B..F typed with Enter between them.
    PasteText(Form1->Edit1, QStringLiteral("0"));
    Form1->Edit2->setFocus();
    // The loop types into whatever has the focus, so it relies on each Enter to move on. The fifth
    // Enter, in F, solves x^4 - 5x^2 + 4 = 0, where x^2 is 4 or 1.
    for (const char* keys : {"1", "0", "-5", "0", "4"}) {
      QWidget* field = QApplication::focusWidget();
      Type(field, keys);
      QTest::keyClick(field, Qt::Key_Return);
    }
    QCOMPARE(Form1->Label1->text(), QStringLiteral("Решение биквадратного уравнения"));
    QCOMPARE(TextsOf(RootFields()).first(4), QStringList({"2", "-2", "1", "-1"}));
    QCOMPARE(QApplication::focusWidget(), Form1->Edit6);
  }

  void enter_in_F_with_a_refused_text_shows_the_error_and_stays() {
    // Typing could not make 2-, since a minus after text is dropped, so EnterCoefficients() puts
    // it in.
    EnterCoefficients({"1", "0", "0", "0", "0", "2-"});
    Form1->Edit6->setFocus();
    QTest::keyClick(Form1->Edit6, Qt::Key_Return);
    window_.ExpectOneDialog("'2-' is not a valid floating point value.", QMessageBox::Critical);
    QCOMPARE(Form1->Edit6->text(), QStringLiteral("2-"));
    // The focus returns to the field the command came from, which lets the next keys correct the
    // text at once.
    QUINTIC_EXPECT_FOCUS_BACK(Form1->Edit6);
    Type(Form1->Edit6, QStringLiteral("\b\b7"));
    QTest::keyClick(Form1->Edit6, Qt::Key_Return);
    // Two Backspaces and a 7 leave x^5 + 7 = 0, whose real root, about -1.4758, is shown as x5.
    QCOMPARE(Form1->Edit11->text(), Local("-1,47577316159455"));
  }

  void enter_on_a_focused_button_clicks_it() {
    Form1->Button4->setFocus();
    QTest::keyClick(Form1->Button4, Qt::Key_Return);
    QVERIFY(Form1->Edit12->isVisible());
    EnterCoefficients({"0", "0", "0", "0", "2", "1"});
    // No button is a default button, so Enter has to work through the focus; Return was tried
    // above, the keypad Enter here.
    Form1->Button1->setFocus();
    QTest::keyClick(Form1->Button1, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Form1->Edit7->text(), Local("-0,5"));
  }

  void a_preset_rewriting_the_same_texts_keeps_each_caret() {
    QTest::mouseClick(Form1->Button6, Qt::LeftButton);
    // The first click has left 0 in A. QLineEdit::setText() moves the caret to the end, so a
    // second write of the 0 would show as position 1.
    Form1->Edit1->setCursorPosition(0);
    QTest::mouseClick(Form1->Button6, Qt::LeftButton);
    QCOMPARE(Form1->Edit1->cursorPosition(), 0);
  }

  void enter_in_F_with_a_missing_coefficient_asks_for_it() {
    PasteText(Form1->Edit2, QStringLiteral("1"));
    Form1->Edit6->setFocus();
    QTest::keyClick(Form1->Edit6, Qt::Key_Return);
    const std::vector<DialogRecord> seen = window_.TakeDialogs();
    // A failed comparison returns from the test, so the list is not indexed when it is empty.
    QCOMPARE(int(seen.size()), 1);
    QCOMPARE(seen[0].text, QStringLiteral("Введите коэффициент \u0421"));
    QUINTIC_EXPECT_FOCUS_BACK(Form1->Edit3);
  }

  void any_change_of_a_coefficient_clears_the_results() {
    for (QLineEdit* field : CoefficientFields()) {
      PasteText(Form1->Edit1, QStringLiteral("1"));
      Form1->Button5->click();  // a title and labels that the change rule must keep
      const QStringList captions = Captions();
      ShowSomeResults();
      field->setFocus();
      Type(field, QStringLiteral("7"));
      QVERIFY2(ResultsCleared(), qPrintable(field->objectName()));
      ShowSomeResults();
      Type(field, QStringLiteral("\b"));
      QVERIFY2(ResultsCleared(), qPrintable(field->objectName()));
      QCOMPARE(Captions(), captions);
    }
  }

  void a_write_of_the_text_a_field_holds_fires_nothing() {
    PasteText(Form1->Edit1, QStringLiteral("1"));
    ShowSomeResults();
    Form1->Edit1->setText(QStringLiteral("1"));
    QVERIFY(ResultsKept());
    // The counter-check: a write by the program does clear the results when the text differs.
    Form1->Edit1->setText(QStringLiteral("2"));
    QVERIFY(ResultsCleared());
  }

  void presets_fill_fields_focus_and_captions_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("focus");
    // The title first, then the five root labels; an empty string stands for a root that the
    // degree does not have.
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("degree five") << "Button5" << QStringList{"", "", "", "", "", ""} << "Edit1"
                                 << QStringList{"Решение уравнения A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0",
                                                "x1 = ",
                                                "x2 = ",
                                                "x3 = ",
                                                "x4 = ",
                                                "x5 = "};
    QTest::newRow("degree four") << "Button2" << QStringList{"0", "", "", "", "", ""} << "Edit2"
                                 << QStringList{"Решение уравнения B*x^4+C*x^3+D*x^2+E*x+F=0",
                                                "x1 = ",
                                                "x2 = ",
                                                "x3 = ",
                                                "x4 = ",
                                                ""};
    QTest::newRow("degree three") << "Button3" << QStringList{"0", "0", "", "", "", ""} << "Edit3"
                                  << QStringList{
                                         "Решение кубического уравнения C*x^3+D*x^2+E*x+F=0",
                                         "x1 = ",
                                         "x2 = ",
                                         "x3 = ",
                                         "",
                                         ""};
    QTest::newRow("degree two")
        << "Button6" << QStringList{"0", "0", "0", "", "", ""} << "Edit4"
        << QStringList{"Решение квадратного уравнения D*x^2+E*x+F=0", "x1 = ", "x2 = ", "", "", ""};
  }
  void presets_fill_fields_focus_and_captions() {
    QFETCH(QString, button);
    QFETCH(QStringList, fields);
    QFETCH(QString, focus);
    QFETCH(QStringList, captions);
    // A 5 everywhere makes both the zeros and the blanks of a preset visible as changes.
    for (QLineEdit* field : CoefficientFields()) PasteText(field, QStringLiteral("5"));
    auto* preset = Form1->findChild<QPushButton*>(button);
    QTest::mouseClick(preset, Qt::LeftButton);
    QCOMPARE(TextsOf(CoefficientFields()), fields);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(Captions(), captions);
    QVERIFY(ResultsCleared());

    // The same preset again writes only the texts the fields hold: no change rule fires, but the
    // focus and captions are set again.
    ShowSomeResults();
    // Title and focus are put wrong on purpose, so that setting them again can be seen while the
    // results stay.
    Form1->Label1->setText(QStringLiteral("other"));
    Form1->Button7->setFocus();
    QTest::mouseClick(preset, Qt::LeftButton);
    QVERIFY(ResultsKept());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(Captions(), captions);
  }

  void a_preset_does_not_choose_the_degree() {
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    // The degree follows the coefficients: with A = 1 the equation is x^5 = 1000, and x5, whose
    // label the preset had emptied, gets the fifth root of 1000, about 3.98.
    EnterCoefficients({"1", "0", "0", "0", "0", "-1000"});
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(Form1->Label1->text(),
             QStringLiteral("Решение уравнения A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0"));
    QCOMPARE(Form1->Label12->text(), QStringLiteral("x5 = "));
    QCOMPARE(Form1->Edit11->text(), Local("3,98107170553497"));
  }

  void degree_five_preset_then_solve_asks_for_A() {
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    const std::vector<DialogRecord> seen = window_.TakeDialogs();
    QCOMPARE(int(seen.size()), 1);
    QCOMPARE(seen[0].text, QStringLiteral("Введите коэффициент A"));
  }

  void check_button_before_any_solve_shows_five_empty_rows() {
    QTest::mouseClick(Form1->Button4, Qt::LeftButton);
    for (QLineEdit* row : CheckRowFields()) {
      QVERIFY(row->isVisible());
      QVERIFY(row->text().isEmpty());
    }
  }

  void the_next_key_uses_a_changed_separator() {
    // Read before the switch, which lasts to the end of the test and changes what
    // DecimalSeparator() gives.
    const bool comma = Application->DecimalSeparator() == QLatin1Char(',');
    const LocaleSwitch other;
    Form1->Edit3->setFocus();
    // The comma typed turns into the new separator, whichever that is.
    Type(Form1->Edit3, QStringLiteral("2,5"));
    const QString typed = Form1->Edit3->text();
    QCOMPARE(typed, comma ? QStringLiteral("2.5") : QStringLiteral("2,5"));
    // The next solve reads with the new separator too: 2x + 2.5 = 0 has x = -1.25.
    EnterCoefficients({"0", "0", "0", "0", "2", typed});
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(Form1->Edit7->text(), comma ? QStringLiteral("-1.25") : QStringLiteral("-1,25"));
  }
};

QUINTIC_WINDOW_TEST_MAIN(TypingTest)
#include "typing_test.moc"
