// Thousands of dialogs and large pastes on a real window leave the live heap where it was.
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

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>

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

// What the heap may hold more after the soak than before it: caches that fill once.
constexpr qint64 kAllowedGrowth = 3 * 1024 * 1024;

QString Megabytes(qint64 bytes) {
  return QString::number(double(bytes) / (1024 * 1024), 'f', 2) + " MB";
}

// Closes every message box as soon as it shows, by the button a user presses.
class DialogCloser {
 public:
  DialogCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      ++closed_;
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

  void dialogs_and_large_pastes_leave_the_heap_flat() {
    EnterCoefficients({"1", "", "0", "0", "0", "x"});
    DialogCloser closer;
    const auto show_dialogs = [&](int count) {
      for (int i = 0; i < count; ++i) {
        Solve();  // B missing: the message
        PasteText(Form1->Edit2, QStringLiteral("0"));
        Solve();  // F refused: the error
        PasteText(Form1->Edit2, QString());
      }
    };
    // The first dialogs fill caches that stay, such as the icon's pixmap and the style's.
    show_dialogs(20);
    const QString large(1024 * 1024, QLatin1Char('7'));
    PasteThroughMenu(Form1->Edit6, large);
    PasteThroughMenu(Form1->Edit6, QStringLiteral("x"));
    QCoreApplication::processEvents();
    const qint64 before = LiveHeap();
    const qint64 resident_before = ResidentSet();

    show_dialogs(750);
    QCoreApplication::processEvents();
    const qint64 after_dialogs = LiveHeap();
    const qint64 resident_after_dialogs = ResidentSet();
    for (int i = 0; i < 8; ++i) PasteThroughMenu(Form1->Edit6, large + QString::number(i));
    PasteThroughMenu(Form1->Edit6, QStringLiteral("x"));
    QCoreApplication::processEvents();
    const qint64 after_pastes = LiveHeap();
    qInfo("live heap: %s before, %s after 1500 dialogs, %s after 8 pastes of 1 MiB",
          qPrintable(Megabytes(before)), qPrintable(Megabytes(after_dialogs)),
          qPrintable(Megabytes(after_pastes)));
    qInfo("resident: %s before, %s after 1500 dialogs, %s after 8 pastes of 1 MiB",
          qPrintable(Megabytes(resident_before)), qPrintable(Megabytes(resident_after_dialogs)),
          qPrintable(Megabytes(ResidentSet())));
    QCOMPARE(closer.Closed(), 1500 + 40);
    QVERIFY2(after_dialogs - before < kAllowedGrowth,
             qPrintable(Megabytes(after_dialogs - before)));
    QVERIFY2(after_pastes - before < kAllowedGrowth, qPrintable(Megabytes(after_pastes - before)));
#if !QUINTIC_ASAN
    // What the allocator keeps of freed memory counts for the user as well.
    const qint64 resident_after = ResidentSet();
    QVERIFY2(resident_after - resident_before < kAllowedGrowth,
             qPrintable(Megabytes(resident_after - resident_before)));
#endif
  }
};

QUINTIC_WINDOW_TEST_MAIN(MemorySoakTest)
#include "memory_soak_test.moc"
