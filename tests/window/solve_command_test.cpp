// The solve command on a real window: missing coefficients, refused texts, faults, the low cases.
#include <QLocale>

#include "tests/window/window_support.h"

namespace {

// The separator that the locale of this run must give.
QChar ExpectedSeparator() {
  // The test is on the start of the value, so ru_RU.UTF-8 counts too. An unset LC_ALL gives an
  // empty array, which matches neither prefix and so expects the point.
  const QByteArray locale = qgetenv("LC_ALL");
  return locale.startsWith("ru_RU") || locale.startsWith("de_DE") ? QLatin1Char(',')
                                                                  : QLatin1Char('.');
}

}  // namespace

// The usual course of a test is to enter six texts in the order A to F, run the command, and read
// the dialog, the focus and the result fields afterwards. A function ending in _data fills the
// table for the function of the same name, which Qt Test runs once per row.
class SolveCommandTest : public QObject {
  Q_OBJECT

 private:
  WindowFixture window_;

 private slots:
  void init() { window_.Open(); }
  void cleanup() { window_.Close(); }

  void separator_comes_from_the_locale() {
    QCOMPARE(Application->DecimalSeparator(), ExpectedSeparator());
  }

  void separator_follows_a_reported_locale_change() {
    const QChar before = Application->DecimalSeparator();
    // The optional lets the switch end in the middle of the test: reset() destroys it, and the
    // last comparison needs the old separator back.
    std::optional<LocaleSwitch> other;
    other.emplace();
    QCOMPARE(Application->DecimalSeparator(),
             before == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
    other.reset();
    QCOMPARE(Application->DecimalSeparator(), before);
  }

  void missing_coefficient_is_asked_for_and_takes_the_focus_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    // B is missing as well, but one dialog about A is expected: the first gap in the order A to F
    // wins.
    QTest::newRow("A empty, the rest not looked at")
        << QStringList{"", "-", "", "", "", ""} << "Введите коэффициент A" << 1;
    QTest::newRow("A minus alone")
        << QStringList{"-", "1", "1", "1", "1", "1"} << "Введите коэффициент A" << 1;
    QTest::newRow("B minus alone")
        << QStringList{"1", "-", "", "", "", ""} << "Введите коэффициент B" << 2;
    // The escape spells out the Cyrillic letter, which looks the same as a Latin C but compares as
    // different.
    QTest::newRow("C empty, Cyrillic Es")
        << QStringList{"1", "2", "", "", "", ""} << "Введите коэффициент \u0421" << 3;
    QTest::newRow("D empty") << QStringList{"1", "2", "3", "", "5", "6"} << "Введите коэффициент D"
                             << 4;
    QTest::newRow("E empty, F not checked")
        << QStringList{"1", "2", "3", "4", "", ""} << "Введите коэффициент E" << 5;
  }
  void missing_coefficient_is_asked_for_and_takes_the_focus() {
    QFETCH(QStringList, coefficients);
    QFETCH(QString, message);
    QFETCH(int, focus);
    // A solved linear equation first, so that the untouched results can be seen.
    EnterCoefficients({"0", "0", "0", "0", "2", "-3"});
    Solve();
    EnterCoefficients(coefficients);
    // Taken after the new texts are in, because a changed coefficient clears the results by
    // itself; taken earlier, the state would differ even if the command wrote nothing.
    const QStringList before = ResultState();
    Form1->Edit6->setFocus();
    Solve();
    window_.ExpectOneDialog(message, QMessageBox::NoIcon);
    QUINTIC_EXPECT_FOCUS_BACK(CoefficientFields()[focus - 1]);
    QCOMPARE(ResultState(), before);
  }

  void right_after_start_up_the_command_asks_for_B() {
    // Start-up puts 1 into A and leaves B empty, so B is the first gap.
    Solve();
    window_.ExpectOneDialog("Введите коэффициент B", QMessageBox::NoIcon);
    QUINTIC_EXPECT_FOCUS_BACK(Form1->Edit2);
  }

  void refused_text_shows_the_conversion_error_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("message");
    // F has no request of its own: an empty F or a lone minus goes to the conversion, unlike the
    // same texts in A to E.
    QTest::newRow("F empty") << QStringList{"1", "2", "3", "4", "5", ""}
                             << "'' is not a valid floating point value.";
    QTest::newRow("F minus alone")
        << QStringList{"0", "0", "0", "0", "0", "-"} << "'-' is not a valid floating point value.";
    QTest::newRow("A digit then minus") << QStringList{"1-", "2", "3", "4", "5", "6"}
                                        << "'1-' is not a valid floating point value.";
    QTest::newRow("all zero but F empty, still converted first")
        << QStringList{"0", "0", "0", "0", "0", ""} << "'' is not a valid floating point value.";
    QTest::newRow("markup shown as typed") << QStringList{"1", "2", "3", "4", "5", "<b>7</b>"}
                                           << "'<b>7</b>' is not a valid floating point value.";
  }
  void refused_text_shows_the_conversion_error() {
    QFETCH(QStringList, coefficients);
    QFETCH(QString, message);
    EnterCoefficients({"0", "0", "0", "0", "2", "-3"});
    Solve();
    EnterCoefficients(coefficients);
    const QStringList before = ResultState();
    Form1->Edit3->setFocus();
    Solve();
    window_.ExpectOneDialog(message, QMessageBox::Critical);
    QCOMPARE(ResultState(), before);
    QUINTIC_EXPECT_FOCUS_BACK(Form1->Button1);
    // Still usable: the next command works.
    EnterCoefficients({"0", "0", "0", "0", "4", "-2"});
    Solve();
    // 4x - 2 = 0 gives 0.5; Local() puts the separator of the run in place of the comma.
    QCOMPARE(Form1->Edit7->text(), Local("0,5"));
  }

  void coefficient_beyond_the_double_range_overflows() {
    // A 1 with 309 zeros is 1E309, above the largest double of about 1.8E308.
    EnterCoefficients({"1" + QString(309, QLatin1Char('0')), "0", "0", "0", "1", "1"});
    Solve();
    window_.ExpectOneDialog("Floating point overflow.", QMessageBox::Critical);
    QVERIFY(Form1->Edit7->text().isEmpty());
  }

  void degenerate_and_linear_equations_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label8");
    const QString start = "Решение уравнения A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0";
    const QString linear = "Решение линейного уравнения:";
    QTest::newRow("every number") << QStringList{"0", "0", "0", "0", "0", "0"}
                                  << "Любое число является решением уравнения" << start << "";
    QTest::newRow("no solution") << QStringList{"0", "0", "0", "0", "0", "5"}
                                 << "Данное уравнение не имеет решений" << start << "";
    // Negative zero compares equal to zero, so A to E count as zero and 1 = 0 remains.
    QTest::newRow("A negative zero") << QStringList{"-0", "0", "0", "0", "0", "1"}
                                     << "Данное уравнение не имеет решений" << start << "";
    // -F/E is -0/4, a negative zero, yet the expected text has no minus sign.
    QTest::newRow("4x, root negative zero")
        << QStringList{"0", "0", "0", "0", "4", "0"} << "0" << linear << " x = ";
    QTest::newRow("separator alone is zero")
        << QStringList{Local(","), Local(","), "0", "0", "3", "1"} << Local("-0,333333333333333")
        << linear << " x = ";
    // The separator, 400 zeros and a 1 make 1E-401, far below the smallest positive double, so A
    // must be read as zero and not refused. Then x - 1E-5 = 0 remains.
    QTest::newRow("A below the double range is zero")
        << QStringList{Local(",") + QString(400, QLatin1Char('0')) + "1",
                       "0",
                       "0",
                       "0",
                       "1",
                       "-1E-5"}
        << "1E-5" << linear << " x = ";
  }
  void degenerate_and_linear_equations() {
    QFETCH(QStringList, coefficients);
    QFETCH(QString, root);
    QFETCH(QString, title);
    QFETCH(QString, label8);
    EnterCoefficients(coefficients);
    Solve();
    QCOMPARE(Form1->Edit7->text(), root);
    QCOMPARE(Form1->Label1->text(), title);
    QCOMPARE(Form1->Label8->text(), label8);
    QCOMPARE(TextsOf(RootLabels()).mid(1), QStringList({"", "", "", ""}));
    QCOMPARE(TextsOf(ResultFields()).mid(1), QStringList(9, QString()));
  }

  void linear_root_beyond_the_double_range_changes_nothing() {
    // Both coefficients fit a double; the overflow comes from the quotient -1E300 / 1E-300 =
    // -1E600.
    EnterCoefficients({"0", "0", "0", "0", "1E-300", "1E300"});
    Solve();
    window_.ExpectOneDialog("Floating point overflow.", QMessageBox::Critical);
    QVERIFY(Form1->Edit7->text().isEmpty());
    // The start-up caption, where a solved linear equation would write " x = ".
    QCOMPARE(Form1->Label8->text(), QStringLiteral("x1 ="));
  }

  void solving_twice_writes_the_same_texts() {
    EnterCoefficients({"0", "0", "0", "0", "3", "1"});
    Solve();
    const QStringList first = ResultState();
    Solve();
    QCOMPARE(ResultState(), first);
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output is included below, once the
// class is complete.
QUINTIC_WINDOW_TEST_MAIN(SolveCommandTest)
#include "solve_command_test.moc"
