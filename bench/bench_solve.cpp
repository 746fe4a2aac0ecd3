// Time of a whole solve on an offscreen window, per degree, beside the same solve without the
// window.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/main_window.h"
#include "app/solve_command.h"
#include "bench/window_bench.h"
#include "solve/solve_cases.h"

namespace {

constexpr std::size_t kSetSize = 64;  // a power of two, so the index wraps with a mask

// Coefficient texts of fixed seeded polynomials of one degree: the leading ones "0", the rest
// quarters in [-10, 10] as a person would type them, the first nonzero one kept away from zero.
const std::vector<CoefficientTexts>& Set(int degree) {
  static std::vector<CoefficientTexts> sets[6];
  std::vector<CoefficientTexts>& set = sets[degree];
  if (!set.empty()) return set;
  std::mt19937_64 random(2000 + degree);
  std::uniform_int_distribution<int> quarters(-40, 40);
  const std::string& separator = Application->DecimalSeparatorText();
  for (std::size_t i = 0; i < kSetSize; ++i) {
    CoefficientTexts texts;
    for (int k = 0; k < 6; ++k) {
      int value = quarters(random);
      if (k < 5 - degree) value = 0;
      while (k == 5 - degree && value > -4 && value < 4) value = quarters(random);
      static const char* const kQuarters[4] = {"", "25", "5", "75"};
      std::string text = value < 0 ? "-" : "";
      text += std::to_string(std::abs(value) / 4);
      if (std::abs(value) % 4 != 0) text += separator + kQuarters[std::abs(value) % 4];
      texts[k] = text;
    }
    set.push_back(texts);
  }
  return set;
}

// Counts the widgets painted, to show that the repaint benchmark really draws the results.
class PaintCounter : public QObject {
 public:
  long paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// Pastes one polynomial into A..F outside the timed part; the fields' change handlers clear the
// results, so each timed solve writes every result text anew, as after a person's typing.
void Paste(const CoefficientTexts& texts) {
  const std::array<EditField*, 6> fields = ControlsOf(*Form1).coefficients;
  for (int i = 0; i < 6; ++i) {
    fields[i]->selectAll();
    fields[i]->insert(QString::fromStdString(texts[i]));
  }
  QCoreApplication::processEvents();
}

// SolveEquation on Form1: reading the fields, solving, writing the result controls. With repaint,
// the event loop then draws what changed, as it does before the person sees the roots.
void BM_SolveEquation(benchmark::State& state, bool repaint) {
  const std::vector<CoefficientTexts>& set = Set(static_cast<int>(state.range(0)));
  const EquationControls window = ControlsOf(*Form1);
  PaintCounter counter;
  QCoreApplication::instance()->installEventFilter(&counter);
  std::size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Paste(set[i]);
    i = (i + 1) & (kSetSize - 1);
    counter.paints = 0;
    state.ResumeTiming();
    try {
      SolveEquation(window);
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      break;
    }
    if (repaint) QCoreApplication::processEvents();
  }
  QCoreApplication::instance()->removeEventFilter(&counter);
  state.counters["paints"] = static_cast<double>(counter.paints);
}

// The same solve without the window: texts in, result texts out.
void BM_SolveCoefficients(benchmark::State& state) {
  const std::vector<CoefficientTexts>& set = Set(static_cast<int>(state.range(0)));
  const std::string& separator = Application->DecimalSeparatorText();
  std::size_t i = 0;
  for (auto _ : state) {
    ResultSheet sheet;
    try {
      SolveCoefficients(set[i], separator, sheet);
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      break;
    }
    benchmark::DoNotOptimize(sheet);
    i = (i + 1) & (kSetSize - 1);
  }
}

}  // namespace

BENCHMARK(BM_SolveCoefficients)->DenseRange(1, 5)->ArgName("degree");
BENCHMARK_CAPTURE(BM_SolveEquation, command, false)->DenseRange(1, 5)->ArgName("degree");
BENCHMARK_CAPTURE(BM_SolveEquation, and_repaint, true)->DenseRange(1, 5)->ArgName("degree");

int main(int argc, char** argv) {
  return RunWindowBenchmarks(argc, argv);
}
