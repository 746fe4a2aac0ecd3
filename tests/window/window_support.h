// Shared pieces of the window tests: a fresh Form1 per test and a catcher for modal dialogs.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "app/application.h"
#include "app/main_window.h"
#include "solvers/extended.h"

// What a modal message box showed before the catcher pressed its button.
struct DialogRecord {
  QString text;
  QString title;
  QMessageBox::Icon icon;
  QStringList buttons;
  bool parentless;  // and so centred on the screen, not on the window
};

// Answers every modal message box that opens while it lives, recording it and pressing its first
// button, so no test can hang on a dialog and every dialog a test did not expect is seen.
class DialogCatcher {
 public:
  DialogCatcher() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start();
  }

  // The dialogs seen since the last call.
  std::vector<DialogRecord> Take() {
    std::vector<DialogRecord> seen;
    seen.swap(records_);
    return seen;
  }

 private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    DialogRecord record{
        box->text(), box->windowTitle(), box->icon(), {}, box->parentWidget() == nullptr};
    for (QAbstractButton* button : box->buttons()) record.buttons << button->text();
    records_.push_back(record);
    box->buttons().first()->click();
  }

  QTimer timer_;
  std::vector<DialogRecord> records_;
};

// A window as start-up leaves it: created from the form, shown, activated once.
inline void OpenFreshForm() {
  Application->CreateForm(Form1);
  Form1->show();
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
}

inline void CloseForm() {
  Application->DestroyForm();
}

// How long a closed dialog may take to give the window back its activation and the focus. The
// offscreen platform does it within a few turns of the event loop. A lost activation then fails a
// row in this time; QTRY_ would wait three times its timeout and run a table into CTest's.
constexpr int kFocusBackMs = 1000;

// After a dialog has closed: the window is active again, and field holds the focus.
inline void ExpectFocusBack(QWidget* field) {
  QVERIFY2(QTest::qWaitFor([] { return Form1->isActiveWindow(); }, kFocusBackMs),
           "the window did not get the activation back after the dialog closed");
  const bool focused =
      QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, kFocusBackMs);
  const QWidget* holder = QApplication::focusWidget();
  QVERIFY2(focused, qPrintable("the focus went to " + (holder ? holder->objectName() : "nothing") +
                               ", not to " + field->objectName() + ", after the dialog closed"));
}

// The same, ending the test at once when it fails: what follows would act on a window that has
// neither activation nor focus.
#define QUINTIC_EXPECT_FOCUS_BACK(field)    \
  do {                                      \
    ExpectFocusBack(field);                 \
    if (QTest::currentTestFailed()) return; \
  } while (false)

// Replaces a field's text the way a paste does: no key filter sees it.
inline void PasteText(QLineEdit* field, const QString& text) {
  field->selectAll();
  field->insert(text);
}

// An expected text written with "," for the decimal separator, in the separator of this run.
inline QString Local(const QString& text) {
  return QString(text).replace(QLatin1Char(','), Application->DecimalSeparator());
}

// One window per test, as start-up leaves it, with a catcher for its dialogs. Closing it fails the
// test when a dialog was shown that the test did not look at.
class WindowFixture {
 public:
  void Open() {
    OpenFreshForm();
    dialogs_.emplace();
  }

  void Close() {
    QVERIFY2(dialogs_->Take().empty(), "a dialog nobody expected was shown");
    dialogs_.reset();
    CloseForm();
  }

  // The dialogs shown since the last look.
  std::vector<DialogRecord> TakeDialogs() { return dialogs_->Take(); }

  // Exactly one dialog since the last look: this text, the application title, the icon, one "OK".
  void ExpectOneDialog(const QString& text, QMessageBox::Icon icon) {
    const std::vector<DialogRecord> seen = TakeDialogs();
    QCOMPARE(int(seen.size()), 1);
    QCOMPARE(seen[0].text.size(), text.size());
    QCOMPARE(seen[0].text, text);
    QCOMPARE(seen[0].title, Application->Title());
    QCOMPARE(seen[0].icon, icon);
    QCOMPARE(seen[0].buttons, QStringList{"OK"});
    QVERIFY(seen[0].parentless);
  }

 private:
  std::optional<DialogCatcher> dialogs_;
};

// Presses «Вычислить».
inline void Solve() {
  QTest::mouseClick(Form1->Button1, Qt::LeftButton);
}

// Groups of Form1's controls in the order of their coefficients (A..F) or roots (x1..x5).
inline std::array<EditField*, 6> CoefficientFields() {
  return ControlsOf(*Form1).coefficients;
}

inline std::array<EditField*, 5> RootFields() {
  return ControlsOf(*Form1).results.roots;
}

inline std::array<EditField*, 5> CheckRowFields() {
  return ControlsOf(*Form1).results.checks;
}

inline std::array<AutoSizeLabel*, 5> RootLabels() {
  return ControlsOf(*Form1).results.labels;
}

// The texts of a group of controls, in the group's order.
template <typename Controls>
QStringList TextsOf(const Controls& controls) {
  QStringList texts;
  for (const auto* control : controls) texts << control->text();
  return texts;
}

// The ten fields a solve writes: the roots x1..x5, then their check rows.
inline std::array<EditField*, 10> ResultFields() {
  const auto roots = RootFields();
  const auto rows = CheckRowFields();
  std::array<EditField*, 10> fields;
  std::copy(roots.begin(), roots.end(), fields.begin());
  std::copy(rows.begin(), rows.end(), fields.begin() + 5);
  return fields;
}

// The title and the five root labels, the captions a solve or a preset writes.
inline QStringList Captions() {
  return QStringList{Form1->Label1->text()} + TextsOf(RootLabels());
}

// Every text and caption the solve command may write, to show what a failed run left alone.
inline QStringList ResultState() {
  return TextsOf(ResultFields()) + Captions();
}

// Sets the six coefficient texts, A..F, as pasted.
inline void EnterCoefficients(const QStringList& texts) {
  for (int i = 0; i < 6; ++i) PasteText(CoefficientFields()[i], texts.value(i));
}

#if defined(Q_OS_WIN)
// The user's decimal symbol in the Windows regional settings, and the one the user's locale has
// of its own (window_support_win.cpp).
QString UserDecimalSymbol();
QString LocaleDecimalSymbol();
// Sets the user's decimal symbol and announces the change to every window, as the Control Panel
// does.
void ChangeUserDecimalSymbol(const QString& symbol);
// The tests run in Wine prefixes of their own, where a run killed while a LocaleSwitch lived left
// the other symbol; this puts the locale's own back.
void RestoreLocaleDecimalSymbol();
#else
inline void RestoreLocaleDecimalSymbol() {}
#endif

// While it lives, the user's locale has the other decimal separator, as when the user changes it,
// and the application has been told: on Linux LC_ALL names a locale with that separator and the
// application gets the LocaleChange a desktop sends; on Windows the regional settings carry it and
// the change is announced to the program's windows. Both are undone at the end.
class LocaleSwitch {
 public:
  LocaleSwitch()
#if defined(Q_OS_WIN)
      : saved_(UserDecimalSymbol()) {
    ChangeUserDecimalSymbol(saved_ == QStringLiteral(",") ? QStringLiteral(".")
                                                          : QStringLiteral(","));
    TakeChange();
  }
  ~LocaleSwitch() {
    ChangeUserDecimalSymbol(saved_);
    TakeChange();
  }
#else
      : was_set_(qEnvironmentVariableIsSet("LC_ALL")), saved_(qgetenv("LC_ALL")) {
    qputenv("LC_ALL",
            Application->DecimalSeparator() == QLatin1Char(',') ? "en_US.UTF-8" : "de_DE.UTF-8");
    TakeChange();
  }
  ~LocaleSwitch() {
    if (was_set_)
      qputenv("LC_ALL", saved_);
    else
      qunsetenv("LC_ALL");
    TakeChange();
  }
#endif
  LocaleSwitch(const LocaleSwitch&) = delete;
  LocaleSwitch& operator=(const LocaleSwitch&) = delete;

 private:
#if defined(Q_OS_WIN)
  // The program turns the announcement into a posted LocaleChange; it is delivered now.
  static void TakeChange() {
    QCoreApplication::sendPostedEvents(Application, QEvent::LocaleChange);
  }

  QString saved_;
#else
  static void TakeChange() {
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(Application, &change);
  }

  bool was_set_;
  QByteArray saved_;
#endif
};

// A test program: the floating-point environment and the application object as the program's
// start-up makes them, then the test class. Started by hand, without a platform named, it runs
// offscreen like under CTest rather than on the desktop or nowhere.
#define QUINTIC_WINDOW_TEST_MAIN(TestClass)                                                     \
  int main(int argc, char** argv) {                                                             \
    LoadX87ControlWord();                                                                       \
    RestoreLocaleDecimalSymbol();                                                               \
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
    QuinticApplication application(argc, argv);                                                 \
    TestClass test;                                                                             \
    const int failed = QTest::qExec(&test, argc, argv);                                         \
    if (X87ControlWord() != kX87ControlWord) {                                                  \
      qCritical("the x87 control word is %04X after the tests, not %04X", X87ControlWord(),     \
                kX87ControlWord);                                                               \
      return failed + 1;                                                                        \
    }                                                                                           \
    return failed;                                                                              \
  }
