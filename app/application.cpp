// The application object: default title, decimal separator, the two dialogs and the handler guard.
#include "app/application.h"

#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <exception>

#include "app/dialog_text.h"
#include "app/dialogs.h"
#include "app/quintic_icon.xpm"
#include "app/titles.h"
#include "solvers/faults.h"
#if defined(Q_OS_WIN)
#include "app/regional_settings_win.h"
#endif

QuinticApplication* Application = nullptr;

QuinticApplication::QuinticApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(DefaultTitle(QFileInfo(QApplication::applicationFilePath()).fileName())) {
  Application = this;
  setWindowIcon(QIcon(QPixmap(kQuinticIcon)));
  // Desktops match the window to its menu entry, and so to its name and icon, by this id.
  setDesktopFileName(QStringLiteral(QUINTIC_APP_ID));
  // Qt's own texts, such as the edit fields' context menu, speak the language of the window. A
  // Windows build carries them, as Windows has no copy of its own.
#if defined(Q_OS_WIN)
  const QString qt_texts_dir = QStringLiteral(":/qt/translations");
#else
  const QString qt_texts_dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
  if (qt_texts_.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                     QStringLiteral("_"), qt_texts_dir))
    installTranslator(&qt_texts_);
  ReadDecimalSeparator(QLocale::system());
#if defined(Q_OS_WIN)
  WatchRegionalSettings(this);
#endif
}

QuinticApplication::~QuinticApplication() {
  DestroyForm();
  Application = nullptr;
}

void QuinticApplication::DestroyForm() {
  if (forget_form_) forget_form_();
  forget_form_ = nullptr;
  form_.reset();
}

int QuinticApplication::Run() {
  form_->show();
  // Without a window manager nothing activates a new window, and the keys should reach it.
  form_->activateWindow();
  return exec();
}

void QuinticApplication::ShowMessage(const QString& text) {
  ShowDialog(QMessageBox::NoIcon, title_, text, form_.get());
}

void QuinticApplication::ShowError(const QString& message) {
  ShowDialog(QMessageBox::Critical, title_, ErrorDialogText(message), form_.get());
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
  decimal_separator_text_ = QString(decimal_separator_).toStdString();
}

bool QuinticApplication::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadDecimalSeparator(ChangedSystemLocale());
  return QApplication::event(event);
}
