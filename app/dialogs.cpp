// The program's two dialogs, the message dialog and the error dialog, as one modal message box.
#include "app/dialogs.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextCursor>
#include <QTextLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/dialog_text.h"
#include "app/focus.h"

namespace {

// Beyond this many characters a message is laid out at the largest size the screen allows, without
// measuring it: it fills the screen anyway, and measuring it would cost more than showing it.
constexpr qsizetype kLongestMeasuredMessage = 16 * 1024;

// The message as the dialog shows it (ShownMessage): plain text, wrapped (anywhere when a word is
// wider than the dialog), scrolled when it is taller, selectable. The marks and the line breaks
// added for display never reach a copy.
class MessageView : public QPlainTextEdit {
 public:
  explicit MessageView(const QString& message)
      : message_(message), spoken_(SpokenMessage(message)) {
    setObjectName(QStringLiteral("quintic_message_view"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLayoutDirection(Qt::LeftToRight);
    viewport()->setAutoFillBackground(false);
    document()->setUndoRedoEnabled(false);
    document()->setDocumentMargin(0);
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDefaultTextOption(option);
  }

  // Shows the message in lines of at most width pixels.
  void Show(int width) {
    const QFontMetricsF metrics(document()->defaultFont());
    std::vector<float> advances(0x10000, -1.0f);
    shown_.emplace(message_, width, [&](QChar c) -> qreal {
      if (c.isHighSurrogate()) return metrics.averageCharWidth();
      float& a = advances[c.unicode()];
      if (a < 0) a = float(metrics.horizontalAdvance(c));
      return a;
    });
    setPlainText(shown_->Text());
  }

  QString Selected() const {
    if (!shown_) return QString();
    const QTextCursor cursor = textCursor();
    return shown_->Original(cursor.selectionStart(), cursor.selectionEnd());
  }

  // Copies the selection, or the whole message when nothing is selected.
  void CopyMessage() const {
    const QString selected = Selected();
    QGuiApplication::clipboard()->setText(selected.isEmpty() ? message_ : selected);
  }

  const QString& Spoken() const { return spoken_; }

  // The size the message takes at its natural width, at most max_width wide; its height may
  // exceed the screen, the caller bounds it.
  QSize NaturalSize(int max_width) const {
    if (message_.size() > kLongestMeasuredMessage)
      return {max_width, std::numeric_limits<int>::max()};
    const QFont font = document()->defaultFont();
    const QFontMetrics metrics(font);
    int width = 1;
    for (const QStringView line : QStringView(message_).split(QLatin1Char('\n')))
      width = std::max(width, metrics.horizontalAdvance(line.toString()) + 1);
    width = std::min(width, max_width);
    QTextOption option = document()->defaultTextOption();
    qreal height = 0;
    for (const QStringView line : QStringView(message_).split(QLatin1Char('\n'))) {
      QTextLayout paragraph(line.toString(), font);
      paragraph.setTextOption(option);
      paragraph.beginLayout();
      for (QTextLine row = paragraph.createLine(); row.isValid(); row = paragraph.createLine()) {
        row.setLineWidth(width);
        row.setLeadingIncluded(true);
        height += row.height();
      }
      paragraph.endLayout();
    }
    return {width, int(std::ceil(height)) + 1};
  }

 protected:
  // The view's own copy would copy nothing without a selection.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      CopyMessage();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }

  QMimeData* createMimeDataFromSelection() const override {
    auto* data = new QMimeData;
    data->setText(Selected());
    return data;
  }

 private:
  QString message_;
  QString spoken_;
  std::optional<ShownMessage> shown_;
};

// To a screen reader the view is what it is to the eye, the dialog's message: a showing label of
// the alert, which it reads when the dialog opens. The box's own label, which holds the text too,
// is hidden, and a text field is read only once it has the focus, which OK keeps.
class MessageViewAccessible : public QAccessibleWidget {
 public:
  explicit MessageViewAccessible(MessageView* view)
      : QAccessibleWidget(view, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return static_cast<const MessageView*>(widget())->Spoken();
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* MessageViewInterface(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("QPlainTextEdit")) return nullptr;
  auto* view = dynamic_cast<MessageView*>(object);
  return view ? new MessageViewAccessible(view) : nullptr;
}

// The style makes the OK button's icon anew for every box, and the pixmaps each new icon draws stay
// in the pixmap cache under keys of their own, some 2 KB a dialog. Every box shows the first one's.
void ShareOkIcon(QAbstractButton* ok) {
  if (ok->icon().isNull()) return;
  // Never freed: a QIcon must not outlive the application object, which ends before statics do.
  static auto* const shared = new QIcon(ok->icon());
  ok->setIcon(*shared);
}

// The application's message box with the message in a MessageView. It keeps QMessageBox's
// text, icon, caption and button, and fits the screen's available area whatever the message:
// what does not fit scrolls, and OK stays in sight.
class MessageBox : public QMessageBox {
 public:
  MessageBox(Icon icon, const QString& title, const QString& text)
      : QMessageBox(icon, title, text, QMessageBox::Ok), view_(new MessageView(text)) {
    setTextFormat(Qt::PlainText);
    setLayoutDirection(Qt::LeftToRight);
    button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    ShareOkIcon(button(QMessageBox::Ok));
    // The box's own label would lay out the whole message, however long, more than once; the
    // view takes its place in the grid and the label only keeps the text for text().
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (label && grid) {
      const int index = grid->indexOf(label);
      int row = 0, column = 0, rows = 1, columns = 1;
      grid->getItemPosition(index, &row, &column, &rows, &columns);
      grid->removeWidget(label);
      label->hide();
      grid->addWidget(view_, row, column, rows, columns);
    }
  }

  // Copy with the focus on OK copies as it does in the view.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      view_->CopyMessage();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    FitView();
    QMessageBox::showEvent(event);
    // QMessageBox sizes itself with limits of its own; the view's size decides here.
    layout()->activate();
    setFixedSize(layout()->totalMinimumSize().boundedTo(Available()));
    if (!event->spontaneous()) adjustPosition(nullptr);
  }

 private:
  // The room for the dialog's outer frame: the screen's available area less a window frame.
  QSize Available() const {
    const QScreen* shown_on = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = shown_on->availableGeometry();
    const int frame = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 16;
    return {std::max(1, area.width() - 16), std::max(1, area.height() - frame)};
  }

  // The view as wide as its longest line, up to half the screen (at least the 500 pixels a message
  // box takes), and as tall as its lines, up to the room the rest of the box leaves.
  void FitView() {
    view_->ensurePolished();
    view_->setFixedSize(1, 1);
    layout()->activate();
    const QSize chrome = layout()->totalMinimumSize() - QSize(1, 1);
    const QSize room = Available() - chrome;
    const int max_width =
        std::max(1, std::min(room.width(), std::max(500, Available().width() / 2)));
    const QSize natural = view_->NaturalSize(max_width);
    const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int width = natural.width();
    int height = natural.height();
    if (height > room.height()) {
      height = std::max(1, room.height());
      width = std::min(width + scroll_bar, std::max(1, room.width()));
    }
    // Decided here: left to itself, the bar would stay from a narrower layout and wrap the text.
    const bool scrolls = height < natural.height();
    view_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    view_->setFixedSize(width, height);
    view_->Show(scrolls ? width - scroll_bar : width);
  }

  MessageView* view_;
};

}  // namespace

// Parentless, so it is centred on the screen. The button says "OK" whatever the platform theme
// would say. When it closes, the window that was active gets the activation back, with or without
// a window manager to hand it over; main_window, when none was (the user pressed a key or button
// in it all the same).
void ShowDialog(QMessageBox::Icon icon, const QString& title, const QString& text,
                QWidget* main_window) {
  [[maybe_unused]] static const bool described = [] {
    QAccessible::installFactory(MessageViewInterface);
    return true;
  }();
  QPointer<QWidget> active = QApplication::activeWindow();
  if (!active) active = main_window;
  MessageBox box(icon, title, text);
  // A Wayland compositor places a window without a parent where it likes and lets a click on the
  // main window raise that over the dialog, which the keys then no longer reach. As the main
  // window's transient the dialog stays above it. On X the window manager keeps a parentless
  // dialog above the program's windows, and it stays centred on the screen.
  if (active && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    box.winId();
    box.windowHandle()->setTransientParent(active->window()->windowHandle());
  }
  if (active) PassActivationToDialog(active->window(), &box);
  box.exec();
  // The box goes as this returns, before the event loop runs again, as GiveBackFocus needs.
  if (active) GiveBackFocus(active);
}
