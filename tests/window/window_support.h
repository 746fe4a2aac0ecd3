// Shared pieces of the window tests: a fresh Form1 per test and a catcher for modal dialogs.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <vector>

#include "app/application.h"
#include "app/main_window.h"

// What a modal message box showed before the catcher pressed its button.
struct DialogRecord {
  QString text;
  QString title;
  QMessageBox::Icon icon;
  QStringList buttons;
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
    DialogRecord record{box->text(), box->windowTitle(), box->icon(), {}};
    for (QAbstractButton* button : box->buttons()) record.buttons << button->text();
    records_.push_back(record);
    box->buttons().first()->click();
  }

  QTimer timer_;
  std::vector<DialogRecord> records_;
};

// A window as start-up leaves it: created from the form, shown, activated once.
inline void OpenFreshForm() {
  Application->CreateForm();
  Form1->show();
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
}

inline void CloseForm() {
  Application->DestroyForm();
}

// Replaces a field's text the way a paste does: no key filter sees it.
inline void PasteText(QLineEdit* field, const QString& text) {
  field->selectAll();
  field->insert(text);
}

// Sets the six coefficient texts, A..F, as pasted.
inline void EnterCoefficients(const QStringList& texts) {
  QLineEdit* const fields[6] = {Form1->Edit1, Form1->Edit2, Form1->Edit3,
                                Form1->Edit4, Form1->Edit5, Form1->Edit6};
  for (int i = 0; i < 6; ++i) PasteText(fields[i], texts.value(i));
}

// A test program: the application object first, then the test class.
#define QUINTIC_WINDOW_TEST_MAIN(TestClass)     \
  int main(int argc, char** argv) {             \
    QuinticApplication application(argc, argv); \
    TestClass test;                             \
    return QTest::qExec(&test, argc, argv);     \
  }
