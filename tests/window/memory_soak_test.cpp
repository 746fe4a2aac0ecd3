// A thousand dialogs and large pastes on a real window leave the live heap where it was.
#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUINTIC_ASAN 1
#endif
#endif
#if !defined(QUINTIC_ASAN) && defined(__SANITIZE_ADDRESS__)
#define QUINTIC_ASAN 1
#endif
#if QUINTIC_ASAN
#include <sanitizer/allocator_interface.h>
#endif

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QProxyStyle>

#include "tests/window/window_support.h"

namespace {

// Bytes the program holds from the heap, small blocks and mapped ones alike; under
// AddressSanitizer, which keeps a heap of its own, the bytes it has handed out.
qint64 LiveHeap() {
#if QUINTIC_ASAN
  return qint64(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return qint64(info.uordblks + info.hblkhd);
#endif
}

// The resident set: it also counts the freed pages the allocator keeps.
qint64 ResidentSet() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
  return 0;
}

// What the heap may hold more after the dialogs than after the first hundred, which fill the caches
// that stay, such as the style's: some 200 bytes a dialog, a tenth of what a kept icon costs.
constexpr qint64 kAllowedDialogGrowth = 192 * 1024;
// What it may hold more after the large pastes: the edit field's buffers, which stay.
constexpr qint64 kAllowedGrowth = 3 * 1024 * 1024;

// Dialogs before the heap is first looked at, and in all; QUINTIC_SOAK_DIALOGS sets the count
// for a measurement, which shows the heap at 100, 1,000, 3,000 and 10,000 dialogs as well.
constexpr int kFirstDialogs = 100;
constexpr int kDialogs = 1000;

QString Megabytes(qint64 bytes) {
  return QString::number(double(bytes) / (1024 * 1024), 'f', 2) + " MB";
}

// Dialog buttons with icons, as the desktop themes of X11 and Wayland give them; the offscreen
// platform's theme gives none.
class ButtonIconStyle : public QProxyStyle {
 public:
  ButtonIconStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// Closes every message box as soon as it shows, drawn as a user sees it, by the button a user
// presses.
class DialogCloser {
 public:
  DialogCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      ++closed_;
      // Drawing the box draws its OK button's icon, whose pixmaps are what a box could leave.
      box->grab();
      QTest::keyClick(box, Qt::Key_Return);
    });
    timer_.start(0);
  }
  int Closed() const { return closed_; }

 private:
  QTimer timer_;
  int closed_ = 0;
};

// Pastes text into field through the Paste item of its context menu, as a user does: over the
// whole text, in the active window. Dialogs closed the moment they show can leave the offscreen
// window without its activation, and a menu opened then takes the selection with it, so the paste
// would go in beside the old text.
void PasteThroughMenu(QLineEdit* field, const QString& text) {
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  QGuiApplication::clipboard()->setText(text);
  field->setFocus();
  field->selectAll();
  const QPoint inside = field->rect().center();
  std::unique_ptr<QMenu> menu;
  QTimer picker;
  QObject::connect(&picker, &QTimer::timeout, [&] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!popup || !popup->isVisible()) return;
    picker.stop();
    for (QAction* action : popup->actions())
      if (action->text().contains(
              QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)) ||
          action->objectName() == QLatin1String("edit-paste")) {
        action->trigger();
        break;
      }
    popup->close();
  });
  picker.start(0);
  QContextMenuEvent event(QContextMenuEvent::Mouse, inside, field->mapToGlobal(inside));
  QApplication::sendEvent(field, &event);
  QTRY_VERIFY(!picker.isActive());
  QCOMPARE(field->text().size(), text.size());
}

}  // namespace

class MemorySoakTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { OpenFreshForm(); }
  void cleanup() { CloseForm(); }

  void initTestCase() { QApplication::setStyle(new ButtonIconStyle); }

  void dialogs_and_large_pastes_leave_the_heap_flat() {
    const int dialogs = qEnvironmentVariableIsSet("QUINTIC_SOAK_DIALOGS")
                            ? qEnvironmentVariableIntValue("QUINTIC_SOAK_DIALOGS")
                            : kDialogs;
    QVERIFY(dialogs >= kFirstDialogs && dialogs % 2 == 0);
    // Asked for, the bridge to a screen reader is on before the first dialog, with the interfaces
    // and events it adds to each.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
      QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
    EnterCoefficients({"1", "", "0", "0", "0", "x"});
    DialogCloser closer;
    int shown = 0;
    const auto show_dialogs = [&](int until) {
      for (; shown < until; shown += 2) {
        Solve();  // B missing: the message
        PasteText(Form1->Edit2, QStringLiteral("0"));
        Solve();  // F refused: the error
        PasteText(Form1->Edit2, QString());
        // The field's undo history keeps every paste; it is not what is measured.
        Form1->Edit2->setText(QString());
      }
      QCoreApplication::processEvents();
    };
    show_dialogs(kFirstDialogs);
    const QString large(1024 * 1024, QLatin1Char('7'));
    PasteThroughMenu(Form1->Edit6, large);
    PasteThroughMenu(Form1->Edit6, QStringLiteral("x"));
    QCoreApplication::processEvents();
    const qint64 first = LiveHeap();
    const qint64 resident_first = ResidentSet();
    qInfo("live heap after %d dialogs: %s, accessibility bridge %s", shown,
          qPrintable(Megabytes(first)), QAccessible::isActive() ? "on" : "off");

    for (const int checkpoint : {1000, 3000, 10000, dialogs}) {
      if (checkpoint <= shown || checkpoint > dialogs) continue;
      show_dialogs(checkpoint);
      const qint64 heap = LiveHeap();
      qInfo("live heap after %d dialogs: %s, %+.0f bytes a dialog since %d", shown,
            qPrintable(Megabytes(heap)), double(heap - first) / (shown - kFirstDialogs),
            kFirstDialogs);
      QVERIFY2(heap - first < kAllowedDialogGrowth,
               qPrintable(QString("%1 more after %2 dialogs than after %3")
                              .arg(Megabytes(heap - first))
                              .arg(shown)
                              .arg(kFirstDialogs)));
    }
    const qint64 resident_after_dialogs = ResidentSet();
    for (int i = 0; i < 8; ++i) PasteThroughMenu(Form1->Edit6, large + QString::number(i));
    PasteThroughMenu(Form1->Edit6, QStringLiteral("x"));
    QCoreApplication::processEvents();
    const qint64 after_pastes = LiveHeap();
    qInfo("live heap after 8 pastes of 1 MiB: %s", qPrintable(Megabytes(after_pastes)));
    qInfo("resident: %s after %d dialogs, %s after %d, %s after 8 pastes of 1 MiB",
          qPrintable(Megabytes(resident_first)), kFirstDialogs,
          qPrintable(Megabytes(resident_after_dialogs)), shown,
          qPrintable(Megabytes(ResidentSet())));
    QCOMPARE(closer.Closed(), shown);
    QVERIFY2(after_pastes - first < kAllowedGrowth, qPrintable(Megabytes(after_pastes - first)));
#if !QUINTIC_ASAN
    // What the allocator keeps of freed memory counts for the user as well.
    const qint64 resident_after = ResidentSet();
    QVERIFY2(resident_after - resident_first < kAllowedGrowth,
             qPrintable(Megabytes(resident_after - resident_first)));
#endif
  }
};

QUINTIC_WINDOW_TEST_MAIN(MemorySoakTest)
#include "memory_soak_test.moc"
