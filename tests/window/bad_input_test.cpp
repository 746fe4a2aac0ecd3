// Bad texts pasted into the coefficient fields, where no key filter looks: the solve command
// reports each as it was pasted, and the window stays usable.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTextDocument>
#include <optional>
#include <utility>

#include "tests/window/window_support.h"

namespace {

QLineEdit* CoefficientField(int i) {
  return CoefficientFields()[i];
}

// What the context menu's Paste does: the clipboard's text replaces the selection, unfiltered.
void PasteFromClipboard(QLineEdit* field, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  field->setFocus();
  field->selectAll();
  field->paste();
}

// Pastes the six texts A..F, each into its own field.
void PasteCoefficients(const QStringList& texts) {
  for (int i = 0; i < 6; ++i) PasteFromClipboard(CoefficientField(i), texts.value(i));
}

// Qt names the item "edit-paste" from 6.5 on; before that only its shortcut, written after a tab,
// tells it apart whatever the language of the menu.
bool IsPasteItem(const QAction* action) {
  return action->objectName() == QLatin1String("edit-paste") ||
         action->text().section(QLatin1Char('\t'), 1) ==
             QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
}

QChar Separator() {
  return Application->DecimalSeparator();
}

// The decimal separator that this run's locale does not use.
QChar OtherSeparator() {
  return Separator() == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
}

QString Conversion(const QString& text) {
  return "'" + text + "' is not a valid floating point value.";
}

const QString kOverflow = QStringLiteral("Floating point overflow.");

// x^2 - 3x + 2 = 0, whose roots 2 and 1 show that a run after a failed one works.
const QStringList kQuadratic = {"0", "0", "0", "1", "-3", "2"};

// Sees every message box as it is shown, before the catcher answers it, and notes whether its text
// is plain text wherever it is kept or shown: a quoted coefficient must never be read as markup.
class MarkupWatch : public QObject {
 public:
  MarkupWatch() { QApplication::instance()->installEventFilter(this); }
  ~MarkupWatch() override { QApplication::instance()->removeEventFilter(this); }

  QList<bool> Take() { return std::exchange(plain_, {}); }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(object);
    if (box && event->type() == QEvent::Show) {
      const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      bool plain =
          label && (label->textFormat() == Qt::PlainText ||
                    (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())));
      // Every label the box shows, other than its icon, shows its text as typed.
      for (const QLabel* shown : box->findChildren<QLabel*>())
        if (shown->isVisibleTo(box) && !shown->text().isEmpty())
          plain = plain &&
                  (shown->textFormat() == Qt::PlainText ||
                   (shown->textFormat() == Qt::AutoText && !Qt::mightBeRichText(shown->text())));
      plain_ << plain;
    }
    return false;
  }

 private:
  QList<bool> plain_;
};

}  // namespace

class BadInputTest : public QObject {
  Q_OBJECT

 private:
  WindowFixture window_;
  std::optional<MarkupWatch> markup_;

  void ExpectOneErrorDialog(const QString& text) {
    QCOMPARE(markup_->Take(), QList<bool>{true});
    window_.ExpectOneDialog(text, QMessageBox::Critical);
  }

 private slots:
  void init() {
    window_.Open();
    markup_.emplace();
  }
  void cleanup() {
    markup_.reset();
    window_.Close();
  }

  void pasted_text_ends_the_command_with_its_error_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString letters(100000, QLatin1Char('x'));
    const QString digits = "1" + QString(99999, QLatin1Char('7'));
    const QString integer400 = "1" + QString(399, QLatin1Char('0'));
    QTest::newRow("100 000 letters") << 5 << letters << Conversion(letters);
    QTest::newRow("100 000 digits overflow") << 0 << digits << kOverflow;
    QTest::newRow("400-digit integer overflows") << 3 << integer400 << kOverflow;
    QTest::newRow("exponent 500 is read, then overflows") << 1 << "1E500" << kOverflow;
    QTest::newRow("exponent digit after 500 is refused") << 2 << "1E5000" << Conversion("1E5000");
    QTest::newRow("inf") << 4 << "inf" << Conversion("inf");
    QTest::newRow("nan") << 5 << "nan" << Conversion("nan");
    QTest::newRow("minus infinity") << 0 << "-Infinity" << Conversion("-Infinity");
    QTest::newRow("hexadecimal") << 3 << "0x1p3" << Conversion("0x1p3");
    QTest::newRow("markup") << 2 << "<b>1</b>" << Conversion("<b>1</b>");
    QTest::newRow("rich text with an entity")
        << 5 << "<i>&amp;</i>&lt;" << Conversion("<i>&amp;</i>&lt;");
    QTest::newRow("Arabic-Indic digits")
        << 1 << QString::fromUtf8("\u0661\u0662\u0663") << Conversion("\u0661\u0662\u0663");
    QTest::newRow("Arabic-Indic digits and separator")
        << 4 << QString::fromUtf8("\u0661\u066b\u0665") << Conversion("\u0661\u066b\u0665");
    QTest::newRow("full-width digits")
        << 3 << QString::fromUtf8("\uff11\uff12") << Conversion("\uff11\uff12");
    QTest::newRow("NUL between digits")
        << 5 << QString("1") + QChar(0) + "2" << Conversion(QString("1") + QChar(0) + "2");
    QTest::newRow("no-break space is no blank")
        << 0 << QString::fromUtf8("\u00a01") << Conversion("\u00a01");
    QTest::newRow("tab is no blank") << 5 << "1\t" << Conversion("1\t");
    QTest::newRow("the other locale's separator")
        << 5 << "1" + QString(OtherSeparator()) + "5"
        << Conversion("1" + QString(OtherSeparator()) + "5");
    QTest::newRow("two signs") << 4 << "+-1" << Conversion("+-1");
  }
  void pasted_text_ends_the_command_with_its_error() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    PasteCoefficients(kQuadratic);
    Solve();
    QStringList coefficients = kQuadratic;
    coefficients[field] = text;
    PasteFromClipboard(CoefficientField(field), text);
    const QStringList before = ResultState();

    Solve();
    ExpectOneErrorDialog(message);
    QCOMPARE(TextsOf(CoefficientFields()), coefficients);
    QCOMPARE(ResultState(), before);
    QUINTIC_EXPECT_FOCUS_BACK(Form1->Button1);

    // Still usable: the field takes a good text again and the next command solves.
    PasteFromClipboard(CoefficientField(field), kQuadratic[field]);
    Solve();
    QCOMPARE(Form1->Edit7->text(), QStringLiteral("2"));
    QCOMPARE(Form1->Edit8->text(), QStringLiteral("1"));
  }

  void pasted_number_at_the_edge_of_the_range_is_read_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("x1");
    const QString digits400 = "1" + QString(399, QLatin1Char('0'));
    // 10^-400 becomes zero without notice, so the quintic drops to the quadratic.
    QTest::newRow("separator before 400 digits underflows to zero")
        << QStringList{QString(Separator()) + QString(399, QLatin1Char('0')) + "1",
                       "0",
                       "0",
                       "1",
                       "-3",
                       "2"}
        << "Решение квадратного уравнения D*x^2+E*x+F=0"
        << "2";
    QTest::newRow("400 digits and E-400 read as 0.1")
        << QStringList{"0", "0", "0", "0", "1", "-" + digits400 + "E-400"}
        << "Решение линейного уравнения:"
        << "0" + QString(Separator()) + "1";
  }
  void pasted_number_at_the_edge_of_the_range_is_read() {
    QFETCH(QStringList, coefficients);
    QFETCH(QString, title);
    QFETCH(QString, x1);
    PasteCoefficients(coefficients);
    Solve();
    QCOMPARE(Form1->Label1->text(), title);
    QCOMPARE(Form1->Edit7->text(), x1);
    QCOMPARE(TextsOf(CoefficientFields()), coefficients);
  }

  // The real context menu of a field, opened as a right click opens it, and its Paste item.
  void paste_item_of_the_context_menu_takes_the_text_unfiltered() {
    const QString text = QStringLiteral("<b>1</b>E5000");
    QGuiApplication::clipboard()->setText(text);
    QLineEdit* const field = Form1->Edit6;
    field->setFocus();
    bool clicked = false;
    QTimer picker;
    picker.setInterval(5);
    QObject::connect(&picker, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || !menu->isVisible()) return;
      for (QAction* action : menu->actions()) {
        if (!IsPasteItem(action)) continue;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        clicked = true;
        return;
      }
      menu->close();  // no Paste item: the test fails below rather than hang
    });
    picker.start();
    // The field opens its menu as a popup and returns; the picker clicks Paste once it shows.
    const QPoint inside = field->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, field->mapToGlobal(inside));
    QApplication::sendEvent(field, &event);
    QTRY_VERIFY(clicked);
    picker.stop();
    QCOMPARE(field->text(), text);

    PasteFromClipboard(Form1->Edit2, "0");
    for (int i = 2; i < 5; ++i) PasteFromClipboard(CoefficientField(i), "1");
    Solve();
    ExpectOneErrorDialog(Conversion(text));
    QCOMPARE(field->text(), text);
  }
};

QUINTIC_WINDOW_TEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
