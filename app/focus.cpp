// Handing the activation and the keyboard focus back to a window once a dialog has closed.
#include "app/focus.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#if defined(QUINTIC_WITH_XCB)
#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>

#include <cstdlib>
#endif

#if defined(QUINTIC_WITH_XCB)
namespace {

// A window manager finishes with a closed dialog in its own time, and some (evilwm) then give the
// X focus to nobody, after the window took it back: on a busy machine that comes late, and the
// next key is lost. So until the user next presses a key or a button in the program, each time one
// of the program's windows loses the X focus and nobody's window has it (None, PointerRoot or the
// root), the window takes it back, a few times at most, so that no window manager that means it
// is fought for ever. Focus that goes to another program's window ends the watch.
class FocusKeeper : public QAbstractNativeEventFilter {
 public:
  static FocusKeeper& Instance() {
    static FocusKeeper keeper;
    return keeper;
  }

  void Keep(xcb_connection_t* connection, QWidget* window) {
    connection_ = connection;
    target_ = window;
    returns_left_ = kMostReturns;
    TakeFocus();
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (!target_ || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
      case XCB_KEY_PRESS:
      case XCB_BUTTON_PRESS:
        target_ = nullptr;  // the user has taken over
        break;
      case XCB_FOCUS_OUT: {
        const auto* out = reinterpret_cast<const xcb_focus_out_event_t*>(event);
        // Grabs and moves inside a window are not the focus leaving it.
        if ((out->mode == XCB_NOTIFY_MODE_NORMAL || out->mode == XCB_NOTIFY_MODE_WHILE_GRABBED) &&
            out->detail != XCB_NOTIFY_DETAIL_INFERIOR)
          FocusLeft();
        break;
      }
      default:
        break;
    }
    return false;
  }

 private:
  static constexpr int kMostReturns = 4;

  FocusKeeper() { QCoreApplication::instance()->installNativeEventFilter(this); }

  void FocusLeft() {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
    if (!reply) return;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    if (focus != XCB_NONE && focus != XCB_INPUT_FOCUS_POINTER_ROOT && focus != root) {
      // Another program's window has it: the user's choice, or the window manager's.
      if (!IsOurs(focus)) target_ = nullptr;
      return;
    }
    if (returns_left_ == 0) return;
    --returns_left_;
    TakeFocus();
  }

  static bool IsOurs(xcb_window_t window) {
    for (const QWidget* widget : QApplication::topLevelWidgets())
      if (widget->internalWinId() == WId(window)) return true;
    return false;
  }

  void TakeFocus() {
    if (!target_ || !target_->isVisible() || target_->isMinimized() ||
        QApplication::activeModalWidget())
      return;
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, xcb_window_t(target_->winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(connection_);
  }

  xcb_connection_t* connection_ = nullptr;
  QPointer<QWidget> target_;
  int returns_left_ = 0;
};

}  // namespace
#endif

namespace {

// Qt 6.4's Wayland platform asks for an activation in the name of the focused window's platform
// window without looking whether there is one, and a dialog just closed can be the focused window
// a moment longer without one (Qt clears such a focus when the window goes): asking then crashed
// the program now and then on mutter, when the dialog closed on a busy machine.
bool CanAskForActivation() {
  const QWindow* focused = QGuiApplication::focusWindow();
  return !focused || focused->handle();
}

void ActivateAndKeep(QWidget* window) {
  window->activateWindow();
#if defined(QUINTIC_WITH_XCB)
  // Only the xcb platform talks to the X server; others may offer the interface without it.
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection()) return;
  FocusKeeper::Instance().Keep(x11->connection(), window);
#endif
}

}  // namespace

// Without a window manager Qt gives an X window the focus itself; with one it asks the manager,
// and some (evilwm, with the pointer outside the window) leave the window inactive with no focus at
// all, so the next key is lost. On X the focus is therefore set here as well, and kept. While the
// closed dialog still holds the focus without a platform window, the request waits one turn of the
// event loop: by then the caller has destroyed the dialog, and Qt clears the focus of a window that
// goes. A dialog kept alive would still hold it, and the window would not get the activation back.
void GiveBackFocus(QWidget* window) {
  if (CanAskForActivation()) {
    ActivateAndKeep(window);
    return;
  }
  QTimer::singleShot(0, window, [window] {
    if (CanAskForActivation()) ActivateAndKeep(window);
  });
}

namespace {

// Lives as the dialog's child, so it stops watching when the dialog goes.
class ActivationRelay : public QObject {
 public:
  explicit ActivationRelay(QWidget* dialog) : QObject(dialog), dialog_(dialog) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && dialog_->isVisible()) {
      // Queued, so the request follows the window's own, which Qt's Wayland platform makes as the
      // window takes the focus: the compositor grants them in order, and the dialog's comes last.
      QMetaObject::invokeMethod(
          dialog_,
          [dialog = dialog_] {
            if (dialog->isVisible() && !dialog->isActiveWindow() && CanAskForActivation())
              dialog->activateWindow();
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* dialog_;
};

}  // namespace

// Qt hands the activation of a window that a modal dialog blocks on to the dialog on X11 and
// Windows, but not on Wayland, where a compositor (mutter) activates the window a click lands on,
// even one with a modal transient: the dialog then shows inactive and the next key is lost. There
// the dialog asks the compositor for the activation back (xdg-activation), which it grants to a
// program that has the focus. Qt 6.4 asks with the serial of its latest input, and mutter grants
// only a press's: when Qt has read the release already, mutter marks the dialog as asking for
// attention instead. A compositor without xdg-activation (weston) keeps the keyboard in the dialog.
void PassActivationToDialog(QWidget* window, QWidget* dialog) {
  window->installEventFilter(new ActivationRelay(dialog));
}
