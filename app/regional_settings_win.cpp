// Windows only: WM_SETTINGCHANGE "intl" becomes a LocaleChange for the application.
#include "app/regional_settings_win.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cwchar>

namespace {

// A child of the application, so it goes with it.
class RegionalSettingsFilter : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit RegionalSettingsFilter(QCoreApplication* application) : QObject(application) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "windows_generic_MSG") return false;
    const MSG* msg = static_cast<const MSG*>(message);
    // Every top-level window gets the broadcast; one event for each does no harm.
    if (msg->message == WM_SETTINGCHANGE && msg->lParam != 0 &&
        std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0)
      QCoreApplication::postEvent(parent(), new QEvent(QEvent::LocaleChange));
    return false;
  }
};

}  // namespace

void WatchRegionalSettings(QCoreApplication* application) {
  application->installNativeEventFilter(new RegionalSettingsFilter(application));
}
