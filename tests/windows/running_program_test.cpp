// The program as it runs on Windows, with the Windows platform of Qt on a real window: the x87
// control word that start-up loads still holds once the window is up, after a dialog and after a
// solve, and a change of the regional settings reaches the decimal separator of the key filter.
// The Qt for Windows it is built with keeps what the program uses: the native style, the fields'
// whole context menu in Russian, and the controls as a screen reader finds them.
#include <windows.h>

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/main_window.h"
#include "solvers/extended.h"

namespace {

// Types text into field key by key, as the keyboard would.
void Type(QLineEdit* field, const QString& text) {
  for (const QChar c : text) QTest::keyClicks(field, QString(c));
}

// Tells every top-level window that the regional settings changed, as the Control Panel does.
void BroadcastRegionalSettingsChange() {
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                      SMTO_ABORTIFHUNG, 2000, nullptr);
}

std::wstring UserDecimalSeparator() {
  wchar_t text[8] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, 8);
  return text;
}

}  // namespace

class RunningProgram : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    Application->CreateForm(Form1);
    Form1->show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
  }

  void cleanup() { Application->DestroyForm(); }

  void control_word_holds_with_the_window_up_after_a_dialog_and_after_a_solve() {
    QCOMPARE(X87ControlWord(), kX87ControlWord);
    // The message for the empty B: a dialog of the Windows platform, answered as soon as it shows.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        box->buttons().first()->click();
    });
    answer.start(20);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    answer.stop();
    QCOMPARE(X87ControlWord(), kX87ControlWord);

    // x⁵ − 2 = 0: its real root in the program's digits.
    for (QLineEdit* field : {Form1->Edit2, Form1->Edit3, Form1->Edit4, Form1->Edit5})
      Type(field, QStringLiteral("0"));
    Type(Form1->Edit6, QStringLiteral("-2"));
    QTest::keyClick(Form1->Edit6, Qt::Key_Return);
    QCOMPARE(Form1->Edit11->text(),
             QStringLiteral("1,14869835499704").replace(',', Application->DecimalSeparator()));
    QCOMPARE(X87ControlWord(), kX87ControlWord);
  }

  void the_native_style_draws_the_window() {
    QCOMPARE(Form1->style()->name(), QStringLiteral("windowsvista"));
  }

  void the_context_menu_holds_every_edit_in_russian() {
    std::unique_ptr<QMenu> menu(Form1->Edit2->createStandardContextMenu());
    QStringList shown;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) shown << action->text().section(QLatin1Char('\t'), 0, 0);
    QStringList expected;
    for (const char* text : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}) {
      const QString russian = QCoreApplication::translate("QLineEdit", text);
      QVERIFY2(russian.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))), text);
      expected << russian;
    }
    QCOMPARE(shown, expected);
  }

  void screen_readers_find_the_fields_and_buttons() {
    const QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Form1->Edit2);
    QVERIFY(field);
    QCOMPARE(field->role(), QAccessible::EditableText);
    const QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Form1->Button1);
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
  }

  void a_change_of_the_regional_settings_reaches_the_key_filter() {
    const std::wstring saved = UserDecimalSeparator();
    QVERIFY(!saved.empty());
    const QChar before = Application->DecimalSeparator();
    QCOMPARE(before, QChar(saved[0]));
    const wchar_t* other = before == QLatin1Char(',') ? L"." : L",";

    QVERIFY(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, other));
    BroadcastRegionalSettingsChange();
    QTRY_COMPARE(Application->DecimalSeparator(), QChar(other[0]));
    Type(Form1->Edit2, QStringLiteral("1,5.2"));
    QCOMPARE(Form1->Edit2->text(), QStringLiteral("1") + QChar(other[0]) + QStringLiteral("52"));

    QVERIFY(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved.c_str()));
    BroadcastRegionalSettingsChange();
    QTRY_COMPARE(Application->DecimalSeparator(), before);
    Form1->Edit3->setFocus();
    Type(Form1->Edit3, QStringLiteral("2.5"));
    QCOMPARE(Form1->Edit3->text(), QStringLiteral("2") + before + QStringLiteral("5"));
  }
};

// Start-up as the program's own: the control word first, then the application object.
int main(int argc, char** argv) {
  LoadX87ControlWord();
  QuinticApplication application(argc, argv);
  RunningProgram test;
  return QTest::qExec(&test, argc, argv);
}

#include "running_program_test.moc"
