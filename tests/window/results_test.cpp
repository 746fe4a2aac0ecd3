// Roots on the screen: root texts, check rows, titles and labels of the cases of degree two to
// five, the check button and the Mathcad copy, on a real window.
#include <cmath>

#include "tests/window/window_support.h"

namespace {

QLineEdit* RootField(int i) {
  return RootFields()[i - 1];
}

QLineEdit* CheckRow(int i) {
  return CheckRowFields()[i - 1];
}

// Marks every result field, so that a test sees which ones a case writes and which it leaves.
const QString kUntouched = QStringLiteral("untouched");
void MarkResults() {
  for (QLineEdit* field : ResultFields()) field->setText(kUntouched);
}

// The value shown after "Для xN:      " (the real part, where the row has two).
double CheckValue(const QString& row) {
  QString value =
      row.mid(QStringLiteral("Для x1:      ").size()).section(QStringLiteral("   +"), 0, 0);
  value.replace(Application->DecimalSeparator(), QLatin1Char('.'));
  bool ok = false;
  const double parsed = value.toDouble(&ok);
  return ok ? parsed : std::nan("");
}

const QString kZeroRow1 = QStringLiteral("Для x1:      0   +  i * 0");
const QString kZeroRow2 = QStringLiteral("Для x2:      0   +  i * 0");

}  // namespace

class ResultsTest : public QObject {
  Q_OBJECT

 private:
  WindowFixture window_;

 private slots:
  void init() { window_.Open(); }
  void cleanup() { window_.Close(); }

  void each_case_writes_its_roots_checks_title_and_labels_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("roots");   // "untouched" where the case must not write
    QTest::addColumn<QStringList>("checks");  // likewise; "?" where only the prefix is fixed
    QTest::addColumn<QStringList>("labels");
    const QString u = kUntouched;
    QTest::newRow("x2 - 3x + 2") << QStringList{"0", "0", "0", "1", "-3", "2"}
                                 << "Решение квадратного уравнения D*x^2+E*x+F=0"
                                 << QStringList{"2", "1", u, u, u}
                                 << QStringList{kZeroRow1, kZeroRow2, u, u, u}
                                 << QStringList{"x1 = ", "x2 = ", "", "", ""};
    QTest::newRow("x2 + 1E10 x + 1 keeps its small root")
        << QStringList{"0", "0", "0", "1", "10000000000", "1"}
        << "Решение квадратного уравнения D*x^2+E*x+F=0"
        << QStringList{"-1E-10", "-10000000000", u, u, u}
        // The nearest double to the large root still leaves P = 1 at a slope of 1E10.
        << QStringList{Local("Для x1:      -3,64291929955129E-17   +  i * 0"),
                       "Для x2:      1   +  i * 0", u, u, u}
        << QStringList{"x1 = ", "x2 = ", "", "", ""};
    QTest::newRow("x3 - 6x2 + 11x - 6")
        << QStringList{"0", "0", "1", "-6", "11", "-6"}
        << "Решение кубического уравнения C*x^3+D*x^2+E*x+F=0" << QStringList{"3", "1", "2", u, u}
        << QStringList{"?", "?", "Для x3:      0   +  i * 0", u, u}
        << QStringList{"x1 = ", "x2 = ", "x3 = ", "", ""};
    QTest::newRow("x4 - 1") << QStringList{"0", "1", "0", "0", "0", "-1"}
                            << "Решение биквадратного уравнения"
                            << QStringList{"1", "-1", "0 +i*  1", "0 +i*  -1", u}
                            << QStringList{kZeroRow1, kZeroRow2, "Для x3:      0   +  i * 0",
                                           "Для x4:      0   +  i * 0", u}
                            << QStringList{"x1 = ", "x2 = ", "x3 = ", "x4 = ", ""};
    // r = 1 leaves x^4 + x^3 + x^2 + x, whose roots i, -i, 0 and -1 the resolvent method finds to
    // within rounding, and the refinement takes x3 to 0; each row shows the typed x^5 - x there,
    // e.g. 4e at e + i.
    QTest::newRow("x5 - x") << QStringList{"1", "0", "0", "0", "-1", "0"}
                            << "Решение уравнения A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0"
                            << QStringList{Local("-2,77555756156289E-17 +i*  1"),
                                           Local("-2,77555756156289E-17 +i*  -1"), "0", "-1", "1"}
                            << QStringList{Local("Для x1:      -1,11022302462516E-16   +  i * 0"),
                                           Local("Для x2:      -1,11022302462516E-16   +  i * 0"),
                                           "Для x3:      0   +  i * 0", "Для x4:      0   +  i * 0",
                                           "Для x5:      0"}
                            << QStringList{"x1 = ", "x2 = ", "x3 = ", "x4 = ", "x5 = "};
    // The deflated quartic x^4 + 1 is biquadratic, yet the title stays that of the quintic.
    QTest::newRow("(x - 0.5)(x4 + 1)")
        << QStringList{"1", Local("-0,5"), "0", "0", "1", Local("-0,5")}
        << "Решение уравнения A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0"
        << QStringList{Local("0,707106781186548 +i*  0,707106781186547"),
                       Local("0,707106781186548 +i*  -0,707106781186547"),
                       Local("-0,707106781186548 +i*  0,707106781186547"),
                       Local("-0,707106781186548 +i*  -0,707106781186547"), Local("0,5")}
        << QStringList{"?", "?", "?", "?", "Для x5:      0"}
        << QStringList{"x1 = ", "x2 = ", "x3 = ", "x4 = ", "x5 = "};
    QTest::newRow("x5 - 2") << QStringList{"1", "0", "0", "0", "0", "-2"}
                            << "Решение уравнения A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0"
                            << QStringList{"?", "?", "?", "?", Local("1,14869835499704")}
                            << QStringList{"?", "?", "?", "?", "?"}
                            << QStringList{"x1 = ", "x2 = ", "x3 = ", "x4 = ", "x5 = "};
  }
  void each_case_writes_its_roots_checks_title_and_labels() {
    QFETCH(QStringList, coefficients);
    QFETCH(QString, title);
    QFETCH(QStringList, roots);
    QFETCH(QStringList, checks);
    QFETCH(QStringList, labels);
    EnterCoefficients(coefficients);
    MarkResults();
    Solve();
    QCOMPARE(Form1->Label1->text(), title);
    QCOMPARE(TextsOf(RootLabels()), labels);
    for (int i = 1; i <= 5; ++i) {
      const QString root = RootField(i)->text();
      const QString check = CheckRow(i)->text();
      if (roots[i - 1] == "?") {
        QVERIFY2(!root.isEmpty() && root != kUntouched, qPrintable(QString::number(i)));
      } else {
        QCOMPARE(root, roots[i - 1]);
      }
      if (checks[i - 1] == "?") {
        QVERIFY2(check.startsWith(QStringLiteral("Для x%1:      ").arg(i)), qPrintable(check));
        // A real root's check row of degree five has no imaginary part; the others have one.
        QCOMPARE(check.contains(QStringLiteral("   +  i * ")),
                 !(i == 5 && roots[4] != kUntouched && labels[4] == "x5 = "));
      } else {
        QCOMPARE(check, checks[i - 1]);
      }
    }
  }

  void controls_a_solve_leaves_alone_keep_their_selection() {
    EnterCoefficients({"0", "0", "1", "0", "0", "-1"});
    Solve();
    RootField(3)->setSelection(0, 3);
    Solve();
    QCOMPARE(RootField(3)->selectedText(), Local("-0,"));
    QTest::mouseClick(Form1->Button7, Qt::LeftButton);
    RootField(1)->setSelection(0, 1);
    QTest::mouseClick(Form1->Button7, Qt::LeftButton);  // finds nothing left to rewrite
    QCOMPARE(RootField(1)->selectedText(), QStringLiteral("1"));
  }

  void degree_four_empties_the_fifth_label() {
    EnterCoefficients({"0", "1", "0", "-5", "0", "4"});
    QCOMPARE(Form1->Label12->text(), QStringLiteral("x5 = "));
    Solve();
    QCOMPARE(Form1->Label12->text(), QString());
  }

  void general_quartic_keeps_the_quartic_title() {
    // (x - 1)(x - 2)(x - 3)(x - 5): its depressed form keeps a linear term.
    EnterCoefficients({"0", "1", "-11", "41", "-61", "30"});
    Solve();
    QCOMPARE(Form1->Label1->text(), QStringLiteral("Решение уравнения B*x^4+C*x^3+D*x^2+E*x+F=0"));
  }

  void quintic_check_rows_show_the_typed_equation() {
    // (x - 0.3)(x^4 + 1E-8): bisection finds the real root only to a multiple of 2^-51, so the
    // deflation leaves a remainder P(r) of about 1E-18, which the x5 row shows. The roots x1..x4
    // shown are the typed quintic's own, where it is worth next to nothing, while the deflated
    // quartic is worth about 8E-18 there: the rows must show the quintic, not the quartic.
    EnterCoefficients({"1", Local("-0,3"), "0", "0", "1E-8", "-3E-9"});
    Solve();
    const double remainder = CheckValue(CheckRow(5)->text());
    QVERIFY2(std::fabs(remainder) > 1e-20, qPrintable(CheckRow(5)->text()));
    for (int i = 1; i <= 4; ++i) {
      const double value = CheckValue(CheckRow(i)->text());
      QVERIFY2(std::fabs(value) < 1e-3 * std::fabs(remainder),
               qPrintable(CheckRow(i)->text() + " vs " + CheckRow(5)->text()));
    }
  }

  void overflow_in_a_check_value_leaves_roots_and_labels_but_no_check_row() {
    // Roots near 3.3E199 and 1E-200 are fine doubles, but 3*x*x - 1E200*x leaves a residue of
    // about 1E384 at the large one.
    EnterCoefficients({"0", "0", "0", "3", "-1E200", "1"});
    MarkResults();
    Solve();
    window_.ExpectOneDialog("Floating point overflow.", QMessageBox::Critical);
    QVERIFY(RootField(1)->text().startsWith(Local("3,33333333333333E199")));
    QVERIFY(RootField(2)->text() != kUntouched);
    QCOMPARE(Form1->Label1->text(), QStringLiteral("Решение квадратного уравнения D*x^2+E*x+F=0"));
    QCOMPARE(TextsOf(RootLabels()), QStringList({"x1 = ", "x2 = ", "", "", ""}));
    QCOMPARE(TextsOf(CheckRowFields()),
             QStringList({kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}));
  }

  void solver_overflow_writes_nothing() {
    EnterCoefficients({"0", "0", "1", "0", "0", "1E200"});  // its discriminant leaves the range
    MarkResults();
    Solve();
    window_.ExpectOneDialog("Floating point overflow.", QMessageBox::Critical);
    QCOMPARE(TextsOf(RootFields()),
             QStringList({kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}));
    QCOMPARE(Form1->Label1->text(),
             QStringLiteral("Решение уравнения A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0"));
  }

  void check_button_shows_filled_and_empty_rows_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<int>("filled");
    QTest::newRow("degree two") << QStringList{"0", "0", "0", "1", "-3", "2"} << 2;
    QTest::newRow("degree three") << QStringList{"0", "0", "1", "-6", "11", "-6"} << 3;
    QTest::newRow("degree four") << QStringList{"0", "1", "0", "-5", "0", "4"} << 4;
    QTest::newRow("degree five") << QStringList{"1", "0", "0", "0", "-1", "0"} << 5;
    QTest::newRow("linear") << QStringList{"0", "0", "0", "0", "2", "1"} << 0;
  }
  void check_button_shows_filled_and_empty_rows() {
    QFETCH(QStringList, coefficients);
    QFETCH(int, filled);
    EnterCoefficients(coefficients);
    Solve();
    for (int i = 1; i <= 5; ++i) QVERIFY(!CheckRow(i)->isVisible());
    QTest::mouseClick(Form1->Button4, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i) {
      QVERIFY(CheckRow(i)->isVisible());
      QCOMPARE(CheckRow(i)->text().isEmpty(), i > filled);
    }
    // A second solve writes the rows without hiding them.
    Solve();
    for (int i = 1; i <= 5; ++i) QVERIFY(CheckRow(i)->isVisible());
  }

  void mathcad_copy_rewrites_root_fields_only() {
    EnterCoefficients({"0", "0", "1", "0", "0", "-1"});
    Solve();
    const QStringList checks = TextsOf(CheckRowFields());
    QTest::mouseClick(Form1->Button7, Qt::LeftButton);
    QCOMPARE(TextsOf(RootFields()),
             QStringList({"1", "-0.5+i*0.866025403784439", "-0.5+i*-0.866025403784439", "", ""}));
    QCOMPARE(TextsOf(CheckRowFields()), checks);
    QTest::mouseClick(Form1->Button7, Qt::LeftButton);
    QCOMPARE(TextsOf(RootFields()),
             QStringList({"1", "-0.5+i*0.866025403784439", "-0.5+i*-0.866025403784439", "", ""}));
  }

  void mathcad_copy_of_a_quintic_root_and_the_degenerate_message() {
    EnterCoefficients({"1", "0", "0", "0", "0", "-1000"});
    Solve();
    QTest::mouseClick(Form1->Button7, Qt::LeftButton);
    QCOMPARE(RootField(5)->text(), QStringLiteral("3.98107170553497"));
    EnterCoefficients({"0", "0", "0", "0", "0", "5"});
    Solve();
    QTest::mouseClick(Form1->Button7, Qt::LeftButton);
    QCOMPARE(RootField(1)->text(), QStringLiteral("Данноеуравнениенеимеетрешений"));
  }
};

QUINTIC_WINDOW_TEST_MAIN(ResultsTest)
#include "results_test.moc"
