// The solve command on the window: checks the coefficient fields of Form1, solves, shows the
// results.
#include "app/solve_command.h"

#include <string>

#include "app/application.h"
#include "app/main_window.h"
#include "solve/mathcad_text.h"
#include "solve/solve_cases.h"

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

ResultSheet ReadResultSheet() {
  ResultSheet sheet;
  sheet.title = Form1->Label1->text().toStdString();
  for (int i = 0; i < 5; ++i) {
    sheet.labels[i] = RootLabels()[i]->text().toStdString();
    sheet.roots[i] = RootFields()[i]->text().toStdString();
    sheet.checks[i] = CheckRowFields()[i]->text().toStdString();
  }
  return sheet;
}

// Only what the command wrote differs from what the controls hold, and only that is written: the
// rest keeps its caret and selection as well as its text.
void ShowResultSheet(const ResultSheet& sheet) {
  Form1->Label1->SetCaption(FromUtf8(sheet.title));
  for (int i = 0; i < 5; ++i) {
    RootFields()[i]->WriteText(FromUtf8(sheet.roots[i]));
    RootLabels()[i]->SetCaption(FromUtf8(sheet.labels[i]));
    CheckRowFields()[i]->WriteText(FromUtf8(sheet.checks[i]));
  }
}

}  // namespace

void SolveEquation() {
  const std::array<EditField*, 6> fields = CoefficientFields();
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

  ResultSheet sheet = ReadResultSheet();
  try {
    SolveCoefficients(texts, Application->DecimalSeparatorText(), sheet);
  } catch (...) {
    ShowResultSheet(sheet);
    throw;
  }
  ShowResultSheet(sheet);
}

void RewriteRootsForMathcad() {
  for (EditField* field : RootFields()) {
    std::string rewritten;
    ToMathcadText(field->text().toStdString(), rewritten);
    field->WriteText(FromUtf8(rewritten));
  }
}
