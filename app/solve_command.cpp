// The solve command on the window: checks the coefficient fields, solves, shows the results.
#include "app/solve_command.h"

#include <string>

#include "app/application.h"
#include "solve/mathcad_text.h"
#include "solve/solve_cases.h"

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

ResultSheet ReadResultSheet(const ResultControls& results) {
  ResultSheet sheet;
  sheet.title = results.title->text().toStdString();
  for (int i = 0; i < 5; ++i) {
    sheet.labels[i] = results.labels[i]->text().toStdString();
    sheet.roots[i] = results.roots[i]->text().toStdString();
    sheet.checks[i] = results.checks[i]->text().toStdString();
  }
  return sheet;
}

// Only what the command wrote differs from what the controls hold, and only that is written: the
// rest keeps its caret and selection as well as its text.
void ShowResultSheet(const ResultSheet& sheet, const ResultControls& results) {
  results.title->SetCaption(FromUtf8(sheet.title));
  for (int i = 0; i < 5; ++i) {
    results.roots[i]->WriteText(FromUtf8(sheet.roots[i]));
    results.labels[i]->SetCaption(FromUtf8(sheet.labels[i]));
    results.checks[i]->WriteText(FromUtf8(sheet.checks[i]));
  }
}

}  // namespace

void SolveEquation(const EquationControls& window) {
  const std::array<EditField*, 6>& fields = window.coefficients;
  CoefficientTexts texts;
  for (int i = 0; i < 6; ++i) texts[i] = fields[i]->text().toStdString();

  static const char* const kMissing[5] = {
      "Введите коэффициент A", "Введите коэффициент B",
      "Введите коэффициент С",  // the last letter is the Cyrillic Es
      "Введите коэффициент D", "Введите коэффициент E"};
  const int missing = FindMissingCoefficient(texts);
  if (missing >= 0) {
    Application->ShowMessage(QString::fromUtf8(kMissing[missing]));
    fields[missing]->setFocus();
    return;
  }

  ResultSheet sheet = ReadResultSheet(window.results);
  try {
    SolveCoefficients(texts, Application->DecimalSeparatorText(), sheet);
  } catch (...) {
    ShowResultSheet(sheet, window.results);
    throw;
  }
  ShowResultSheet(sheet, window.results);
}

void RewriteRootsForMathcad(const std::array<EditField*, 5>& roots) {
  for (EditField* field : roots) {
    std::string rewritten;
    ToMathcadText(field->text().toStdString(), rewritten);
    field->WriteText(FromUtf8(rewritten));
  }
}
