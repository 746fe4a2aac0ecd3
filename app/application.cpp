// The application object: default title, decimal separator, the two dialogs and the handler guard.
#include "app/application.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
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
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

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
  // Without a window manager nothing activates a new window, and activation sets up the form.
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

// The message as the dialog shows it: plain text, wrapped (anywhere when a word is wider than the
// dialog), scrolled when it is taller, selectable. A quoted part, from the first to the last
// apostrophe, is isolated from the text around it, so no pasted character can reorder the
// message; the marks are for display only and never reach a copy.
class MessageView : public QPlainTextEdit {
 public:
  explicit MessageView(const QString& message) {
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
    document()->setDocumentMargin(0);
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDefaultTextOption(option);

    shown_ = message;
    const qsizetype open = message.indexOf(QLatin1Char('\''));
    const qsizetype close = message.lastIndexOf(QLatin1Char('\''));
    if (open >= 0 && close > open) {
      shown_.insert(close, QChar(kIsolateEnd));
      shown_.insert(open + 1, QChar(kIsolateStart));
      isolate_start_ = open + 1;
      isolate_end_ = close + 1;
    }
    setPlainText(shown_);
  }

  // The message, or the selected part of it, exactly as it was given.
  QString Original(qsizetype from, qsizetype to) const {
    QString part = shown_.mid(from, to - from);
    if (isolate_end_ >= from && isolate_end_ < to) part.remove(isolate_end_ - from, 1);
    if (isolate_start_ >= from && isolate_start_ < to) part.remove(isolate_start_ - from, 1);
    return part;
  }

  QString Selected() const {
    const QTextCursor cursor = textCursor();
    return Original(cursor.selectionStart(), cursor.selectionEnd());
  }

  // The size the message takes at its natural width, at most max_width wide; its height may
  // exceed the screen, the caller bounds it.
  QSize NaturalSize(int max_width) const {
    const QFontMetrics metrics(font());
    if (shown_.size() > kLongestMeasuredMessage)
      return {max_width, std::numeric_limits<int>::max()};
    int width = 1;
    for (const QStringView line : QStringView(shown_).split(QLatin1Char('\n')))
      width = std::max(width, metrics.horizontalAdvance(line.toString()) + 1);
    width = std::min(width, max_width);
    QTextOption option = document()->defaultTextOption();
    qreal height = 0;
    for (const QStringView line : QStringView(shown_).split(QLatin1Char('\n'))) {
      QTextLayout paragraph(line.toString(), font());
      paragraph.setTextOption(option);
      paragraph.beginLayout();
      for (QTextLine row = paragraph.createLine(); row.isValid(); row = paragraph.createLine()) {
        row.setLineWidth(width);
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
  QString shown_;
  qsizetype isolate_start_ = -1;
  qsizetype isolate_end_ = -1;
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
    view_->setFixedSize(width, height);
  }

  MessageView* view_;
};

}  // namespace

// Parentless, so it is centred on the screen. The button says "OK" whatever the platform theme
// would say. When it closes, the window that was active gets the activation back, with or without
// a window manager to hand it over.
static void ShowDialog(QMessageBox::Icon icon, const QString& title, const QString& text) {
  const QPointer<QWidget> active = QApplication::activeWindow();
  MessageBox box(icon, title, text);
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
