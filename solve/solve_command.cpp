// The solve command on the window: checks the coefficient fields of Form1, solves, shows the
// results.
#include "solve/solve_command.h"

#include <string>

#include "app/application.h"
#include "app/main_window.h"
#include "solve/mathcad_text.h"
#include "solve/solve_cases.h"

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Index i holds root x(i+1), matching ResultSheet::roots. Form1 is dereferenced on each call, so
// the window must already exist.
std::array<EditField*, 5> RootFields() {
  return {Form1->Edit7, Form1->Edit8, Form1->Edit9, Form1->Edit10, Form1->Edit11};
}

std::array<EditField*, 5> CheckRowFields() {
  return {Form1->Edit12, Form1->Edit13, Form1->Edit14, Form1->Edit15, Form1->Edit16};
}

std::array<AutoSizeLabel*, 5> RootLabels() {
  return {Form1->Label8, Form1->Label9, Form1->Label10, Form1->Label11, Form1->Label12};
}

// The sheet starts as a copy of the window because a case writes only some texts: the linear one
// sets roots[0] but no check row. Starting from an empty sheet would blank the fields it skips.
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

// Writing a text that a control already holds changes nothing, so only what the command wrote
// shows a difference.
void ShowResultSheet(const ResultSheet& sheet) {
  Form1->Label1->setText(FromUtf8(sheet.title));
  for (int i = 0; i < 5; ++i) {
    RootFields()[i]->setText(FromUtf8(sheet.roots[i]));
    RootLabels()[i]->setText(FromUtf8(sheet.labels[i]));
    CheckRowFields()[i]->setText(FromUtf8(sheet.checks[i]));
  }
}

}  // namespace

void SolveEquation() {
  const std::array<EditField*, 6> fields = {Form1->Edit1, Form1->Edit2, Form1->Edit3,
                                            Form1->Edit4, Form1->Edit5, Form1->Edit6};
  CoefficientTexts texts;
  for (int i = 0; i < 6; ++i) texts[i] = fields[i]->text().toStdString();

  static const char* const kMissing[5] = {
      "Введите коэффициент A", "Введите коэффициент B",
      "Введите коэффициент С",  // the last letter is the Cyrillic Es
      "Введите коэффициент D", "Введите коэффициент E"};
  // Only A to E are checked here. An empty F reaches ParseNumber, which throws ConversionFault.
  const int missing = FindMissingCoefficient(texts);
  if (missing >= 0) {
    Application->ShowMessage(QString::fromUtf8(kMissing[missing]));
    fields[missing]->setFocus();
    return;
  }

  ResultSheet sheet = ReadResultSheet();
  try {
    SolveCoefficients(texts, Application->DecimalSeparator().unicode(), sheet);
  } catch (...) {
    // Texts written before the fault are still shown: if only the fifth check value of a quintic
    // overflows, all five roots and the first four rows appear. The same exception then goes on to
    // the caller.
    ShowResultSheet(sheet);
    throw;
  }
  ShowResultSheet(sheet);
}

// Works on the shown texts without solving again: "1,5 +i*  2" becomes "1.5+i*2". A second run
// changes nothing, as no comma or space is left.
void RewriteRootsForMathcad() {
  for (EditField* field : RootFields()) {
    std::string rewritten;
    ToMathcadText(field->text().toStdString(), rewritten);
    field->setText(FromUtf8(rewritten));
  }
}
