// The application object: default title, decimal separator, the two dialogs and the handler guard.
#include "app/application.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#if defined(QUINTIC_WITH_XCB)
#include <xcb/xcb.h>
#endif
#if defined(Q_OS_WIN)
#include "app/regional_settings_win.h"
#endif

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
#if defined(Q_OS_WIN)
  WatchRegionalSettings(this);
#endif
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

namespace {

// U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE.
constexpr char16_t kIsolateStart = 0x2068;
constexpr char16_t kIsolateEnd = 0x2069;

// Beyond this many characters a message is laid out at the largest size the screen allows, without
// measuring it: it fills the screen anyway, and measuring it would cost more than showing it.
constexpr qsizetype kLongestMeasuredMessage = 16 * 1024;

// Qt wraps a paragraph line by line at a cost that grows with the square of its length; a longer
// one is broken into lines here, in one pass, before Qt sees it.
constexpr qsizetype kLongestWrappedParagraph = 1000;

// The message as the dialog shows it: plain text, wrapped (anywhere when a word is wider than the
// dialog), scrolled when it is taller, selectable. A quoted part, from the first to the last
// apostrophe, is isolated from the text around it line by line, so no pasted character can
// reorder the message. The marks and the line breaks added for display never reach a copy.
class MessageView : public QPlainTextEdit {
 public:
  explicit MessageView(const QString& message) : message_(message) {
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
    BuildShown(width);
    setPlainText(shown_);
  }

  // The shown characters [from, to) as the message has them.
  QString Original(qsizetype from, qsizetype to) const {
    QString part;
    part.reserve(to - from);
    auto added = std::lower_bound(added_.begin(), added_.end(), from);
    for (qsizetype i = from; i < to; ++i) {
      if (added != added_.end() && *added == i) {
        ++added;
        continue;
      }
      part.append(shown_.at(i));
    }
    return part;
  }

  QString Selected() const {
    const QTextCursor cursor = textCursor();
    return Original(cursor.selectionStart(), cursor.selectionEnd());
  }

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
  QMimeData* createMimeDataFromSelection() const override {
    auto* data = new QMimeData;
    data->setText(Selected());
    return data;
  }

 private:
  void Add(QChar c) {
    added_.push_back(shown_.size());
    shown_.append(c);
  }

  // Closes the isolates the pasted text left open on this line, then the dialog's own.
  void CloseIsolate(int& depth) {
    for (; depth > 0; --depth) Add(QChar(kIsolateEnd));
    Add(QChar(kIsolateEnd));
  }

  // shown_ is the message with the isolate marks around the quoted part of each line, and with
  // breaks at width pixels in paragraphs too long for Qt to wrap them; added_ lists the positions
  // of what was added.
  void BuildShown(int width) {
    shown_.clear();
    added_.clear();
    shown_.reserve(message_.size() + message_.size() / 16 + 2);
    const qsizetype open = message_.indexOf(QLatin1Char('\''));
    const qsizetype close = message_.lastIndexOf(QLatin1Char('\''));
    const bool quoted = open >= 0 && close > open;
    const QFontMetricsF metrics(document()->defaultFont());
    std::vector<float> advance(0x10000, -1.0f);
    bool isolated = false;
    int depth = 0;  // isolates the pasted text opened and has not closed
    bool breaking = false;
    qreal line = 0;
    for (qsizetype i = 0; i < message_.size(); ++i) {
      const QChar c = message_.at(i);
      if (quoted && i == open + 1 && i != close) {
        Add(QChar(kIsolateStart));
        isolated = true;
      }
      if (isolated && i == close) {
        CloseIsolate(depth);
        isolated = false;
      }
      if (i == 0 || message_.at(i - 1) == QLatin1Char('\n')) {
        const qsizetype end = message_.indexOf(QLatin1Char('\n'), i);
        breaking = (end < 0 ? message_.size() : end) - i > kLongestWrappedParagraph;
        line = 0;
      }
      if (breaking && c != QLatin1Char('\n') && !c.isLowSurrogate() &&
          c.category() != QChar::Mark_NonSpacing) {
        float& a = advance[c.unicode()];
        if (a < 0) a = float(metrics.horizontalAdvance(c));
        if (line > 0 && line + a > width) {
          if (isolated) CloseIsolate(depth);
          Add(QLatin1Char('\n'));
          if (isolated) Add(QChar(kIsolateStart));
          line = 0;
        }
        line += c.isHighSurrogate() ? metrics.averageCharWidth() : a;
      }
      // A paragraph ends every isolate: the next one is opened again.
      if (isolated && c == QLatin1Char('\n')) {
        CloseIsolate(depth);
        shown_.append(c);
        Add(QChar(kIsolateStart));
        continue;
      }
      // The pasted text's own isolates are balanced inside ours: a pop without its opening
      // would close ours, so it gets one.
      if (isolated && (c == QChar(0x2066) || c == QChar(0x2067) || c == QChar(kIsolateStart))) {
        ++depth;
      } else if (isolated && c == QChar(kIsolateEnd)) {
        if (depth == 0)
          Add(QChar(kIsolateStart));
        else
          --depth;
      }
      shown_.append(c);
    }
  }

  QString message_;
  QString shown_;
  std::vector<qsizetype> added_;
};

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

  // Copy, with nothing selected, copies the whole message.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      const QString selected = view_->Selected();
      QGuiApplication::clipboard()->setText(selected.isEmpty() ? text() : selected);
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

// Activates window again. Without a window manager Qt gives an X window the focus itself; with one
// it asks the manager, and some (evilwm, with the pointer outside the window) leave the window
// inactive with no focus at all, so the next key is lost. The X focus is set here as well, and set
// again for a moment while nothing of the program is active: the manager may still be reverting
// the focus of the closed dialog.
static void GiveBackFocus(QWidget* window) {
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

// Parentless, so it is centred on the screen. The button says "OK" whatever the platform theme
// would say. When it closes, the window that was active gets the activation back, with or without
// a window manager to hand it over; the main window, when none was (the user pressed a key or
// button in it all the same).
static void ShowDialog(QMessageBox::Icon icon, const QString& title, const QString& text) {
  QPointer<QWidget> active = QApplication::activeWindow();
  if (!active) active = Form1;
  MessageBox box(icon, title, text);
  box.exec();
  if (active) GiveBackFocus(active);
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
  decimal_separator_text_ = QString(decimal_separator_).toStdString();
}

bool QuinticApplication::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadDecimalSeparator(ChangedSystemLocale());
  return QApplication::event(event);
}
