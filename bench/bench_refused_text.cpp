// How long the window takes to answer a refused text of a given length: from «Вычислить» to the
// error dialog drawn with the message in it, on an offscreen window.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <array>

#include "app/application.h"
#include "app/main_window.h"
#include "bench/window_bench.h"

namespace {

// Closes a message box once the view of its message has been drawn.
class AnswerWatch : public QObject {
 public:
  int answered = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* viewport = qobject_cast<QWidget*>(object);
    auto* view = viewport ? qobject_cast<QPlainTextEdit*>(viewport->parentWidget()) : nullptr;
    auto* box = view ? qobject_cast<QMessageBox*>(view->window()) : nullptr;
    if (!box || !box->isVisible() || box->property("answered").toBool()) return false;
    box->setProperty("answered", true);
    ++answered;
    QTimer::singleShot(0, box, [box] { box->done(0); });
    return false;
  }
};

// A pasted text of the given length that the conversion refuses: digits, then a letter.
QString RefusedText(qsizetype length) {
  return QString(length - 1, QLatin1Char('7')) + QLatin1Char('x');
}

void BM_AnswerRefusedText(benchmark::State& state) {
  const QString text = RefusedText(qsizetype(state.range(0)));
  const std::array<EditField*, 6> fields = ControlsOf(*Form1).coefficients;
  for (int i = 0; i < 5; ++i) fields[i]->setText(QStringLiteral("1"));
  Form1->Edit6->setText(text);
  AnswerWatch watch;
  QApplication::instance()->installEventFilter(&watch);
  for (auto _ : state) {
    Form1->Button1->click();
    QCoreApplication::processEvents();
  }
  QApplication::instance()->removeEventFilter(&watch);
  if (watch.answered != int(state.iterations())) state.SkipWithError("a dialog was never drawn");
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The error dialog alone, without the field that holds the text and the conversion.
void BM_ShowErrorDialog(benchmark::State& state) {
  const QString message =
      "'" + RefusedText(qsizetype(state.range(0))) + "' is not a valid floating point value";
  AnswerWatch watch;
  QApplication::instance()->installEventFilter(&watch);
  for (auto _ : state) Application->ShowError(message);
  QApplication::instance()->removeEventFilter(&watch);
  if (watch.answered != int(state.iterations())) state.SkipWithError("a dialog was never drawn");
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Texts of 64 KiB to 16 MiB characters.
static void TextLengths(benchmark::internal::Benchmark* benchmark) {
  for (const int length : {64 << 10, 256 << 10, 1 << 20, 16 << 20}) benchmark->Arg(length);
  benchmark->ArgName("characters")->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

BENCHMARK(BM_ShowErrorDialog)->Apply(TextLengths);
BENCHMARK(BM_AnswerRefusedText)->Apply(TextLengths);

int main(int argc, char** argv) {
  return RunWindowBenchmarks(argc, argv);
}
