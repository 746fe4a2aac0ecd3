// The application object: default title, decimal separator, the two dialogs and the handler guard.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class QuinticApplication : public QApplication {
  Q_OBJECT
 public:
  QuinticApplication(int& argc, char** argv);
  ~QuinticApplication() override;

  // The program's file name up to its first dot, capitalised: "quintic" gives "Quintic".
  QString Title() const { return title_; }

  // The first character of the locale's decimal separator, "." when the locale gives none.
  QChar DecimalSeparator() const { return decimal_separator_; }
  // The same separator as UTF-8 text, the form the solve command reads and writes numbers in.
  const std::string& DecimalSeparatorText() const { return decimal_separator_text_; }

  // Builds the main window, a Form, stores it in form and makes it the application's main window.
  // The application owns it until DestroyForm or its own end, which set form to null. It knows the
  // window only as a widget, so the application object stands below the window's code.
  template <typename Form>
  void CreateForm(Form*& form) {
    DestroyForm();
    auto created = std::make_unique<Form>();
    form = created.get();
    forget_form_ = [&form] { form = nullptr; };
    form_ = std::move(created);
  }
  void DestroyForm();
  // Shows the main window and runs the message loop until it is closed.
  int Run();

  // The modal message dialog: the text, one OK button, no icon, the title as caption.
  void ShowMessage(const QString& text);
  // The error dialog for a failed handler: the message (with its full stop), the error icon.
  void ShowError(const QString& message);

  // Runs one event handler. A fault ends it where it arises and is shown in the error dialog;
  // what the handler wrote before stays. No exception may cross Qt's event loop.
  template <typename Handler>
  bool Guard(Handler&& handler) {
    try {
      handler();
      return true;
    } catch (...) {
      ShowCurrentError();
      return false;
    }
  }

 protected:
  bool event(QEvent* event) override;

 private:
  void ShowCurrentError();
  void ReadDecimalSeparator(const QLocale& locale);

  QString title_;
  QChar decimal_separator_{'.'};
  std::string decimal_separator_text_{"."};
  QTranslator qt_texts_;
  std::unique_ptr<QWidget> form_;
  std::function<void()> forget_form_;
};

// The one application object.
extern QuinticApplication* Application;
