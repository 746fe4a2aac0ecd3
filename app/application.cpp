// The application object: default title, decimal separator, the two dialogs and the handler guard.
#include "app/application.h"

#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <exception>

#include "app/main_window.h"
#include "app/quintic_icon.xpm"
#include "solvers/faults.h"

QuinticApplication* Application = nullptr;

QString DefaultTitle(const QString& file_name) {
  const QString stem = file_name.section(QLatin1Char('.'), 0, 0);
  if (stem.isEmpty()) return stem;
  return stem.left(1).toUpper() + stem.mid(1).toLower();
}

QString ErrorDialogText(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

QuinticApplication::QuinticApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(DefaultTitle(QFileInfo(QApplication::applicationFilePath()).fileName())) {
  Application = this;
  setWindowIcon(QIcon(QPixmap(kQuinticIcon)));
  // Desktops match the window to its menu entry, and so to its name and icon, by this id.
  setDesktopFileName(QStringLiteral(QUINTIC_APP_ID));
  // Qt's own texts, such as the edit fields' context menu, speak the language of the window.
  if (qt_texts_.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(&qt_texts_);
  ReadDecimalSeparator(QLocale::system());
}

QuinticApplication::~QuinticApplication() {
  DestroyForm();
  Application = nullptr;
}

void QuinticApplication::CreateForm() {
  DestroyForm();
  form_ = std::make_unique<TForm1>();
  Form1 = form_.get();
}

void QuinticApplication::DestroyForm() {
  Form1 = nullptr;
  form_.reset();
}

int QuinticApplication::Run() {
  form_->show();
  // Without a window manager nothing activates a new window, and the keys should reach it.
  form_->activateWindow();
  return exec();
}

// Parentless, so it is centred on the screen. The text is plain: a quoted coefficient is shown as
// typed, never read as markup, and the button says "OK" whatever the platform theme would say.
// When it closes, the window that was active gets the activation back, with or without a window
// manager to hand it over.
static void ShowDialog(QMessageBox::Icon icon, const QString& title, const QString& text) {
  const QPointer<QWidget> active = QApplication::activeWindow();
  QMessageBox box(icon, title, text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  box.exec();
  if (active) active->activateWindow();
}

void QuinticApplication::ShowMessage(const QString& text) {
  ShowDialog(QMessageBox::NoIcon, title_, text);
}

void QuinticApplication::ShowError(const QString& message) {
  ShowDialog(QMessageBox::Critical, title_, ErrorDialogText(message));
}

void QuinticApplication::ShowCurrentError() {
  try {
    throw;
  } catch (const NumericFault& fault) {
    const std::string& message = fault.Message();
    ShowError(QString::fromUtf8(message.data(), qsizetype(message.size())));
  } catch (const std::exception& error) {
    ShowError(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    ShowError(QStringLiteral("Unknown error"));
  }
}

// Qt reads the locale of a Unix session from its environment once; a change reported later is read
// afresh from the same variables, in the order Qt reads them.
static QLocale ChangedSystemLocale() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const QString name = qEnvironmentVariable(variable);
    if (!name.isEmpty()) return QLocale(name);
  }
#endif
  return QLocale::system();
}

void QuinticApplication::ReadDecimalSeparator(const QLocale& locale) {
  const QString point = locale.decimalPoint();
  decimal_separator_ = point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

bool QuinticApplication::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadDecimalSeparator(ChangedSystemLocale());
  return QApplication::event(event);
}
