// Thousands of dialogs and large pastes on a real window leave the live heap where it was.
#include <malloc.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

#include "tests/window/window_support.h"

namespace {

// Bytes the program holds from the heap, small blocks and mapped ones alike.
qint64 LiveHeap() {
  const struct mallinfo2 info = mallinfo2();
  return qint64(info.uordblks + info.hblkhd);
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

// Pastes text into field through the Paste item of its context menu, as a user does.
void PasteThroughMenu(QLineEdit* field, const QString& text) {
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
    const qint64 before = LiveHeap();

    show_dialogs(1500);
    const qint64 after_dialogs = LiveHeap();
    for (int i = 0; i < 8; ++i) {
      PasteThroughMenu(Form1->Edit6, large + QString::number(i));
      QCOMPARE(Form1->Edit6->text().size(), large.size() + 1);
    }
    PasteThroughMenu(Form1->Edit6, QStringLiteral("x"));
    const qint64 after_pastes = LiveHeap();
    qInfo("live heap: %s before, %s after 3000 dialogs, %s after 8 pastes of 1 MiB",
          qPrintable(Megabytes(before)), qPrintable(Megabytes(after_dialogs)),
          qPrintable(Megabytes(after_pastes)));
    QCOMPARE(closer.Closed(), 3000 + 40);
    QVERIFY2(after_dialogs - before < kAllowedGrowth,
             qPrintable(Megabytes(after_dialogs - before)));
    QVERIFY2(after_pastes - before < kAllowedGrowth, qPrintable(Megabytes(after_pastes - before)));
  }
};

QUINTIC_WINDOW_TEST_MAIN(MemorySoakTest)
#include "memory_soak_test.moc"
