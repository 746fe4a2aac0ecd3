// The error and message dialogs stay usable whatever the message: inside the screen, OK in reach
// of mouse and keys, the whole message copyable wherever the focus is, read out by a screen reader,
// its order kept against any pasted character, above the window on Wayland, active again when the
// window it blocks is activated, and the window active with the right field focused once the
// dialog is closed.
#include <QAccessible>
#include <QClipboard>
#include <QGlyphRun>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <functional>

#include "app/dialog_text.h"

#include "tests/window/window_support.h"

namespace {

QString Conversion(const QString& text) {
  return "'" + text + "' is not a valid floating point value.";
}

// The ways a user closes a dialog.
enum class Close { Click, Return, Escape };

void CloseDialog(QMessageBox* box, Close how) {
  switch (how) {
    case Close::Click:
      QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
      break;
    case Close::Return:
      QTest::keyClick(box, Qt::Key_Return);
      break;
    case Close::Escape:
      QTest::keyClick(box, Qt::Key_Escape);
      break;
  }
}

// Runs look on the next modal message box while it is open, then closes it as a user would. A box
// that look left open is closed anyway, so no test hangs.
class OpenDialog {
 public:
  OpenDialog(std::function<void(QMessageBox*)> look, Close how) {
    QObject::connect(&timer_, &QTimer::timeout, [this, look, how] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      timer_.stop();
      text_ = box->text();
      look(box);
      CloseDialog(box, how);
      if (box->isVisible()) box->done(0);
    });
    timer_.start(5);
  }
  bool Seen() const { return !timer_.isActive(); }
  QString Text() const { return text_; }

 private:
  QTimer timer_;
  QString text_;
};

QPlainTextEdit* MessageViewOf(QMessageBox* box) {
  return box->findChild<QPlainTextEdit*>();
}

// The view's text without the isolate marks and line breaks it adds for display, against the
// message without its own line breaks.
void ExpectShown(QMessageBox* box, QString message) {
  QString shown = MessageViewOf(box)->toPlainText();
  for (QChar added : {QChar(0x2068), QChar(0x2069), QChar(u'\n')}) shown.remove(added);
  message.remove(QLatin1Char('\n'));
  QCOMPARE(shown.size(), message.size());
  QVERIFY(shown == message);
}

// The box lies inside the screen's available area, and OK lies inside the box, unobscured.
void ExpectInsideTheScreen(QMessageBox* box) {
  const QRect screen = box->screen()->availableGeometry();
  QVERIFY2(screen.contains(box->frameGeometry()),
           qPrintable(QString("box %1x%2 at %3,%4 on a screen of %5x%6")
                          .arg(box->frameGeometry().width())
                          .arg(box->frameGeometry().height())
                          .arg(box->frameGeometry().x())
                          .arg(box->frameGeometry().y())
                          .arg(screen.width())
                          .arg(screen.height())));
  QAbstractButton* ok = box->buttons().first();
  QVERIFY(ok->isVisible());
  const QRect ok_on_screen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
  QVERIFY(box->geometry().contains(ok_on_screen));
  QCOMPARE(box->childAt(box->mapFromGlobal(ok_on_screen.center())), ok);
}

// Pastes the six coefficients with F refused, and presses «Вычислить».
void SolveWithRefusedF(const QString& text) {
  EnterCoefficients({"1", "0", "0", "0", "0", text});
}

// The accessible names of the labels a screen reader finds showing in the box.
QStringList ShowingLabels(QMessageBox* box) {
  QStringList names;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      if (!child || child->state().invisible) continue;
      if (child->role() == QAccessible::StaticText) names << child->text(QAccessible::Name);
      walk(child);
    }
  };
  walk(QAccessible::queryAccessibleInterface(box));
  return names;
}

// The left and right edges, in the view, of the glyphs of the characters [from, from + length).
QPair<qreal, qreal> GlyphSpan(QTextLayout* layout, int from, int length) {
  QRectF box;
  for (const QGlyphRun& run : layout->glyphRuns(from, length)) box |= run.boundingRect();
  return {box.left(), box.right()};
}

}  // namespace

Q_DECLARE_METATYPE(Close)

class DialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { OpenFreshForm(); }
  void cleanup() { CloseForm(); }

  void any_refused_text_gives_a_usable_dialog_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Close>("how");
    QStringList lines;
    for (int i = 1; i <= 70; ++i) lines << QString::number(i);
    QTest::newRow("a 70-line column, closed by a click") << lines.join('\n') << Close::Click;
    QTest::newRow("20 000 words, closed by Return")
        << QString("1 ").repeated(20000) << Close::Return;
    QTest::newRow("1 MiB without a space, closed by Escape")
        << QString(1024 * 1024, QLatin1Char('7')) + "x" << Close::Escape;
    QTest::newRow("one letter, closed by a click") << "x" << Close::Click;
    QTest::newRow("markup shown as typed") << "<b>1</b>&lt;" << Close::Return;
  }
  void any_refused_text_gives_a_usable_dialog() {
    QFETCH(QString, text);
    QFETCH(Close, how);
    SolveWithRefusedF(text);
    QGuiApplication::clipboard()->clear();
    OpenDialog dialog(
        [&](QMessageBox* box) {
          ExpectInsideTheScreen(box);
          ExpectShown(box, Conversion(text));
          // OK keeps the focus, and Ctrl+C there copies the whole message. The application takes
          // the activation when the platform reports it, which Windows may do after the box is up.
          QTRY_COMPARE(QApplication::activeWindow(), box);
          QCOMPARE(QApplication::focusWidget(), box->buttons().first());
          QTest::keyClick(box->buttons().first(), Qt::Key_C, Qt::ControlModifier);
          QCOMPARE(QGuiApplication::clipboard()->text(), Conversion(text));
        },
        how);
    Solve();
    QVERIFY(dialog.Seen());
    QCOMPARE(dialog.Text(), Conversion(text));
    QVERIFY(!QApplication::activeModalWidget());
    QUINTIC_EXPECT_FOCUS_BACK(Form1->Button1);
    QCOMPARE(Form1->Edit6->text(), text);
  }

  // A short message shows whole without a scroll bar; a long one scrolls inside the box.
  void a_message_scrolls_only_when_it_is_taller_than_the_screen() {
    for (const QString& text : {QString("x"), QString("1\n").repeated(300)}) {
      SolveWithRefusedF(text);
      bool scrolls = false;
      OpenDialog dialog(
          [&](QMessageBox* box) { scrolls = MessageViewOf(box)->verticalScrollBar()->isVisible(); },
          Close::Return);
      Solve();
      QVERIFY(dialog.Seen());
      QCOMPARE(scrolls, text.size() > 1);
    }
  }

  // A screen reader announces an alert by its title and the labels it shows, so one of these is the
  // message: whole, or, for a very long one, its beginning and end around a mark. The eye still
  // sees the whole message.
  void a_screen_reader_finds_the_message_in_a_showing_label_data() {
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("f");
    QTest::addColumn<QString>("message");
    const QString mebibyte = QString(1024 * 1024 - 1, QLatin1Char('7')) + "x";
    QTest::newRow("message") << ""
                             << "1" << QStringLiteral("Введите коэффициент B");
    QTest::newRow("error") << "0"
                           << "1-" << Conversion("1-");
    QTest::newRow("error of 1 MiB") << "0" << mebibyte << Conversion(mebibyte);
  }
  void a_screen_reader_finds_the_message_in_a_showing_label() {
    QFETCH(QString, b);
    QFETCH(QString, f);
    QFETCH(QString, message);
    EnterCoefficients({"1", b, "0", "0", "0", f});
    OpenDialog dialog(
        [&](QMessageBox* box) {
          QCOMPARE(QAccessible::queryAccessibleInterface(box)->role(), QAccessible::AlertMessage);
          const QStringList labels = ShowingLabels(box);
          QCOMPARE(labels.size(), 1);
          QCOMPARE(labels.first().size(), SpokenMessage(message).size());
          QVERIFY(labels.first() == SpokenMessage(message));
          if (message.size() <= kLongestSpokenMessage) QVERIFY(labels.first() == message);
          ExpectShown(box, message);
        },
        Close::Return);
    Solve();
    QVERIFY(dialog.Seen());
    QCOMPARE(dialog.Text(), message);
  }

  // Ctrl+C copies the selection, or the whole message when nothing is selected, whether the
  // focus is on OK or in the message after a click into it.
  void copy_takes_the_selection_or_the_whole_message_wherever_the_focus_is_data() {
    QTest::addColumn<bool>("click_into_message");
    QTest::addColumn<int>("selected");  // characters selected from the start of the message
    QTest::newRow("focus on OK") << false << 0;
    QTest::newRow("a click into the message") << true << 0;
    QTest::newRow("a selection, focus in the message") << true << 7;
    QTest::newRow("a selection, then Tab to OK") << false << 7;
  }
  void copy_takes_the_selection_or_the_whole_message_wherever_the_focus_is() {
    QFETCH(bool, click_into_message);
    QFETCH(int, selected);
    const QString message = QStringLiteral("Введите коэффициент B");
    EnterCoefficients({"1", "", "0", "0", "0", "1"});
    QGuiApplication::clipboard()->clear();
    OpenDialog dialog(
        [&](QMessageBox* box) {
          QTRY_VERIFY(box->isActiveWindow());
          // Windows reports the activation before it moves the focus into the box.
          QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == box);
          QPlainTextEdit* view = MessageViewOf(box);
          QAbstractButton* ok = box->buttons().first();
          if (click_into_message || selected > 0) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(40, 5));
            QCOMPARE(QApplication::focusWidget(), view);
          }
          if (selected > 0) {
            QTest::keyClick(view, Qt::Key_Home);
            for (int i = 0; i < selected; ++i)
              QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
          }
          if (!click_into_message) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), ok);
          }
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
          QCOMPARE(QGuiApplication::clipboard()->text(),
                   selected > 0 ? message.left(selected) : message);
        },
        Close::Escape);
    Solve();
    QVERIFY(dialog.Seen());
  }

  // On Wayland the dialog is the window's transient, so the compositor keeps it above the window
  // that it blocks; elsewhere it stays parentless, centred on the screen.
  void the_dialog_is_a_transient_of_the_window_on_wayland_only() {
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    EnterCoefficients({"1", "", "0", "0", "0", "1"});
    OpenDialog dialog(
        [&](QMessageBox* box) {
          QVERIFY(!box->parentWidget());
          QWindow* parent = box->windowHandle()->transientParent();
          QCOMPARE(parent, wayland ? Form1->windowHandle() : nullptr);
        },
        Close::Return);
    Solve();
    QVERIFY(dialog.Seen());
  }

  // A window that the open dialog blocks and that the platform activates all the same, as a
  // Wayland compositor does on a click beside the dialog, hands the activation on to the dialog:
  // the next key goes to it.
  void activating_the_blocked_window_gives_the_activation_back_to_the_dialog() {
#if defined(Q_OS_WIN)
    QSKIP(
        "Qt hands the activation on itself on Windows; under Wine, asking it to activate a "
        "window that a modal dialog blocks never settles");
#endif
    EnterCoefficients({"1", "", "0", "0", "0", "1"});
    OpenDialog dialog(
        [&](QMessageBox* box) {
          QTRY_VERIFY(box->isActiveWindow());
          bool window_activated = false;
          const QObject watching;  // ends the watch on every way out
          QObject::connect(
              qApp, &QGuiApplication::focusWindowChanged, &watching,
              [&](QWindow* focused) { window_activated |= focused == Form1->windowHandle(); });
          Form1->windowHandle()->requestActivate();
          QTRY_VERIFY(window_activated);
          QTRY_VERIFY(box->isActiveWindow());
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
          QVERIFY(!box->isVisible());
        },
        Close::Return);
    Solve();
    QVERIFY(dialog.Seen());
  }

  // A selection copies exactly the selected characters, whatever the display adds.
  void a_selection_copies_exactly_what_was_pasted() {
    const QString text = QString::fromUtf8("\u202E12'\u200F");
    SolveWithRefusedF(text);
    OpenDialog dialog(
        [&](QMessageBox* box) {
          QPlainTextEdit* view = MessageViewOf(box);
          view->setFocus();
          QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
          QCOMPARE(QGuiApplication::clipboard()->text(), Conversion(text));
        },
        Close::Return);
    Solve();
    QVERIFY(dialog.Seen());
  }

  // Characters that set a direction reorder nothing outside the quotes: the message reads
  // "'…' is not a valid floating point value." from left to right.
  void pasted_direction_marks_keep_the_message_in_order_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("right-to-left mark") << QString::fromUtf8("\u200F5");
    QTest::newRow("right-to-left override") << QString::fromUtf8("\u202E12");
    QTest::newRow("right-to-left embedding") << QString::fromUtf8("\u202B7");
    QTest::newRow("right-to-left isolate left open") << QString::fromUtf8("\u20671");
    QTest::newRow("pop directional isolate") << QString::fromUtf8("\u20691\u202E");
    QTest::newRow("isolates opened and closed")
        << QString::fromUtf8("\u2067\u05D0\u2069\u2069\u2066\u202E2");
    QTest::newRow("Hebrew letters") << QString::fromUtf8("\u05D0\u05D1");
  }
  void pasted_direction_marks_keep_the_message_in_order() {
    QFETCH(QString, text);
    SolveWithRefusedF(text);
    OpenDialog dialog(
        [&](QMessageBox* box) {
          QTextLayout* layout = MessageViewOf(box)->document()->firstBlock().layout();
          QCOMPARE(layout->lineCount(), 1);
          const QString shown = MessageViewOf(box)->toPlainText();
          const int close = int(shown.lastIndexOf(QLatin1Char('\'')));
          // The opening quote, the pasted text, the closing quote and each later character
          // that has ink, in this order from left to right.
          qreal right = GlyphSpan(layout, 0, 1).second;
          const auto quoted = GlyphSpan(layout, 1, close - 1);
          if (quoted.first < quoted.second) {
            QVERIFY2(quoted.first >= right - 0.5, "the pasted text left of the opening quote");
            right = quoted.second;
          }
          for (int i = close; i < shown.size(); ++i) {
            if (shown.at(i).isSpace()) continue;
            const auto glyph = GlyphSpan(layout, i, 1);
            QVERIFY2(glyph.first >= right - 0.5,
                     qPrintable(QString("«%1» at %2 is drawn left of what precedes it")
                                    .arg(shown.at(i))
                                    .arg(i)));
            right = glyph.second;
          }
        },
        Close::Return);
    Solve();
    QVERIFY(dialog.Seen());
    QCOMPARE(dialog.Text(), Conversion(text));
  }

  // After a message the named field has the focus in the active window, however it was closed.
  void the_field_a_message_names_has_the_focus_after_it_closes_data() {
    QTest::addColumn<Close>("how");
    QTest::newRow("click") << Close::Click;
    QTest::newRow("Return") << Close::Return;
    QTest::newRow("Escape") << Close::Escape;
  }
  void the_field_a_message_names_has_the_focus_after_it_closes() {
    QFETCH(Close, how);
    Form1->Edit6->setFocus();
    OpenDialog dialog([](QMessageBox*) {}, how);
    QTest::keyClick(Form1->Edit6, Qt::Key_Return);  // B is empty
    QVERIFY(dialog.Seen());
    QCOMPARE(dialog.Text(), QStringLiteral("Введите коэффициент B"));
    QUINTIC_EXPECT_FOCUS_BACK(Form1->Edit2);
    QTest::keyClicks(QApplication::focusWidget(), "5");
    QCOMPARE(Form1->Edit2->text(), QStringLiteral("5"));
  }
};

QUINTIC_WINDOW_TEST_MAIN(DialogTest)
#include "dialog_test.moc"
