// Handing the activation and the keyboard focus back to a window once a dialog has closed.
#include "app/focus.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#if defined(QUINTIC_WITH_XCB)
#include <xcb/xcb.h>
#endif

// Activates window again. Without a window manager Qt gives an X window the focus itself; with one
// it asks the manager, and some (evilwm, with the pointer outside the window) leave the window
// inactive with no focus at all, so the next key is lost. The X focus is set here as well, and set
// again for a moment while nothing of the program is active: the manager may still be reverting
// the focus of the closed dialog.
void GiveBackFocus(QWidget* window) {
  window->activateWindow();
#if defined(QUINTIC_WITH_XCB)
  // Only the xcb platform talks to the X server; others may offer the interface without it.
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection()) return;
  const QPointer<QWidget> target = window;
  const auto set_focus = [x11, target] {
    if (!target || !target->isVisible() || target->isMinimized() || QApplication::activeWindow() ||
        QApplication::activeModalWidget())
      return;
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(target->winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
  };
  set_focus();
  for (const int ms : {50, 150, 300, 600}) QTimer::singleShot(ms, window, set_focus);
#endif
}
