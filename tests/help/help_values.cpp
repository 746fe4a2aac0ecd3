// Everything a worked example of help/Algebra.htm may show, as the program computes it: each line
// of standard input is an example's name and its six coefficient texts A..F, tab-separated, as
// typed with "," as the separator; each line of output is "name<TAB>key<TAB>text". The texts are
// the solve command's own (title, labelN, rootN, checkN), the coefficients as typed (field.A..),
// the steps of the method that produced the roots, in the number text the window uses, and the
// roots of the formulas before the check against the equation (formula.rootN, formula.checkN).
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "solve/check_values.h"
#include "solve/number_text.h"
#include "solve/root_text.h"
#include "solve/solve_cases.h"
#include "solvers/extended.h"
#include "solvers/faults.h"
#include "solvers/solvers.h"
#include "solvers/steps.h"

namespace {

constexpr const char* kSeparator = ",";

class Output {
 public:
  explicit Output(std::string name) : name_(std::move(name)) {}
  void Text(const std::string& key, const std::string& text) const {
    std::cout << name_ << '\t' << key << '\t' << text << '\n';
  }
  // An extended intermediate is shown as the window shows any number: rounded to double first.
  void Number(const std::string& key, Extended value) const {
    Text(key, FormatNumber(static_cast<double>(value), kSeparator));
  }

 private:
  std::string name_;
};

struct Root {
  double re = 0;
  double im = 0;
};

// The formulas' roots as the window would show them, with the check rows of the typed polynomial.
// The cubic's x1 and the quintic's x5 are real in every case and are shown as the window shows
// them: without an imaginary part, x5 with the real check row of the quintic.
void WriteFormulaRoots(const Output& out, const std::vector<Root>& x,
                       const std::vector<double>& c) {
  const std::size_t degree = c.size() - 1;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    const int index = static_cast<int>(i) + 1;
    if (degree == 5 && i == 4) {
      double value;
      EvaluateQuinticAtReal(x[i].re, c[0], c[1], c[2], c[3], c[4], c[5], value);
      out.Text("formula.root" + n, FormatNumber(x[i].re, kSeparator));
      out.Text("formula.check" + n, FormatRealCheckRow(index, value, kSeparator));
      continue;
    }
    const bool real = degree == 3 && i == 0;
    out.Text("formula.root" + n,
             real ? FormatNumber(x[i].re, kSeparator) : FormatRoot(x[i].re, x[i].im, kSeparator));
    double re = 0, im = 0;
    switch (degree) {
      case 2:
        EvaluateQuadraticAt(x[i].re, x[i].im, c[0], c[1], c[2], re, im);
        break;
      case 3:
        EvaluateCubicAt(x[i].re, x[i].im, c[0], c[1], c[2], c[3], re, im);
        break;
      case 4:
        EvaluateQuarticAt(x[i].re, x[i].im, c[0], c[1], c[2], c[3], c[4], re, im);
        break;
      default:
        EvaluateQuinticAt(x[i].re, x[i].im, c[0], c[1], c[2], c[3], c[4], c[5], re, im);
        break;
    }
    out.Text("formula.check" + n, FormatCheckRow(index, re, im, kSeparator));
  }
}

void WriteQuadratic(const Output& out, const std::vector<double>& c) {
  QuadraticSteps steps;
  std::vector<Root> x(2);
  SolveQuadratic(c[0], c[1], c[2], x[0].re, x[0].im, x[1].re, x[1].im, steps);
  out.Number("quadratic.delta", steps.delta);
  if (steps.delta >= 0) out.Number("quadratic.s", steps.s);
  WriteFormulaRoots(out, x, c);
}

void WriteCubic(const Output& out, const std::vector<double>& c) {
  CubicSteps steps;
  double disc;
  std::vector<Root> x(3);
  SolveCubic(c[0], c[1], c[2], c[3], disc, x[0].re, x[0].im, x[1].re, x[1].im, x[2].re, x[2].im,
             Formulas::kMended, steps);
  out.Number("cubic.p", steps.p);
  out.Number("cubic.q", steps.q);
  out.Number("cubic.delta", steps.delta);
  out.Number("cubic.shift", steps.shift);
  if (steps.delta < 0) {
    out.Number("cubic.phi", steps.phi);
    out.Number("cubic.R", steps.R);
  } else {
    out.Number("cubic.u", steps.u);
    out.Number("cubic.v", steps.v);
  }
  WriteFormulaRoots(out, x, c);
}

// The resolvent method's steps for a*x^4 + ... + e; failed when its resolvent root was lost.
QuarticSteps FindResolventSteps(const std::vector<double>& c, bool& failed) {
  QuarticSteps steps;
  double r[8];
  SolveQuartic(c[0], c[1], c[2], c[3], c[4], r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], failed,
               Formulas::kMended, steps);
  return steps;
}

void WriteResolventSteps(const Output& out, const std::vector<double>& c) {
  bool failed;
  const QuarticSteps steps = FindResolventSteps(c, failed);
  out.Number("quartic.p", steps.p);
  out.Number("quartic.q", steps.q);
  out.Number("quartic.r", steps.r);
  out.Number("quartic.shift", steps.shift);
  out.Number("quartic.c1", steps.c1);
  out.Number("quartic.c0", steps.c0);
  out.Number("quartic.H", steps.H);
  if (failed) return;
  out.Number("quartic.s", steps.s);
  out.Number("quartic.t", steps.t);
  out.Number("quartic.k1", steps.k1);
  out.Number("quartic.k2", steps.k2);
  out.Number("quartic.D1", steps.D1);
  out.Number("quartic.D2", steps.D2);
}

void WriteBiquadraticSteps(const Output& out, const std::vector<double>& c) {
  BiquadraticSteps steps;
  double r[8];
  SolveBiquadratic(c[0], c[1], c[2], c[3], c[4], r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7],
                   steps);
  out.Number("biquadratic.p", steps.p);
  out.Number("biquadratic.r", steps.r);
  out.Number("biquadratic.shift", steps.shift);
  out.Number("biquadratic.delta", steps.delta);
  if (steps.delta >= 0) {
    // u1 and u2 are twice the two values of z = y^2.
    out.Number("biquadratic.z1", steps.u1 / 2);
    out.Number("biquadratic.z2", steps.u2 / 2);
  } else {
    out.Number("biquadratic.phi", steps.phi);
    out.Number("biquadratic.rho", steps.rho);
  }
}

// The solving step of the degree-four case: the steps of the method whose roots it took.
void WriteQuartic(const Output& out, const std::vector<double>& c) {
  std::vector<Root> x(4);
  bool biquadratic;
  FindQuarticRoots(c[0], c[1], c[2], c[3], c[4], x[0].re, x[0].im, x[1].re, x[1].im, x[2].re,
                   x[2].im, x[3].re, x[3].im, biquadratic);
  out.Text("quartic.method", biquadratic ? "biquadratic" : "resolvent");
  if (biquadratic) {
    // The depressed q that sent the quartic here, as the resolvent method forms it.
    bool failed;
    out.Number("biquadratic.q", FindResolventSteps(c, failed).q);
    WriteBiquadraticSteps(out, c);
  } else {
    WriteResolventSteps(out, c);
  }
  WriteFormulaRoots(out, x, c);
}

void WriteQuintic(const Output& out, const std::vector<double>& c) {
  QuinticSteps steps;
  double root, q4, q3, q2, q1, q0;
  FindQuinticRoot(c[0], c[1], c[2], c[3], c[4], c[5], root, q4, q3, q2, q1, q0, Formulas::kMended,
                  steps);
  out.Number("quintic.d", steps.d);
  out.Number("quintic.atLo", steps.atLo);
  out.Number("quintic.atHi", steps.atHi);
  out.Number("quintic.n", steps.n);
  out.Number("quintic.root", root);
  out.Number("quintic.q4", q4);
  out.Number("quintic.q3", q3);
  out.Number("quintic.q2", q2);
  out.Number("quintic.q1", q1);
  out.Number("quintic.q0", q0);
  std::vector<Root> x(5);
  bool biquadratic;
  FindQuarticRoots(q4, q3, q2, q1, q0, x[0].re, x[0].im, x[1].re, x[1].im, x[2].re, x[2].im,
                   x[3].re, x[3].im, biquadratic);
  x[4] = {root, 0.0};
  WriteFormulaRoots(out, x, c);
}

void WriteExample(const std::string& name, const CoefficientTexts& texts) {
  const Output out(name);
  const char* const fields[6] = {"A", "B", "C", "D", "E", "F"};
  for (int i = 0; i < 6; ++i) out.Text(std::string("field.") + fields[i], texts[i]);

  ResultSheet sheet;
  SolveCoefficients(texts, kSeparator, sheet);
  out.Text("title", sheet.title);
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    out.Text("label" + n, sheet.labels[i]);
    out.Text("root" + n, sheet.roots[i]);
    out.Text("check" + n, sheet.checks[i]);
  }

  // The coefficients from the leading one that is not zero, as the case hands them to its solver.
  std::vector<double> c;
  for (const std::string& text : texts) {
    const double value = ParseNumber(text, kSeparator);
    if (c.empty() && value == 0) continue;
    c.push_back(value);
  }
  switch (c.size()) {
    case 3:
      WriteQuadratic(out, c);
      break;
    case 4:
      WriteCubic(out, c);
      break;
    case 5:
      WriteQuartic(out, c);
      break;
    case 6:
      WriteQuintic(out, c);
      break;
    default:
      break;
  }
}

}  // namespace

int main() {
  LoadX87ControlWord();
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    std::string name;
    CoefficientTexts texts;
    std::getline(fields, name, '\t');
    for (std::string& text : texts) std::getline(fields, text, '\t');
    try {
      WriteExample(name, texts);
    } catch (const NumericFault& fault) {
      Output(name).Text("fault", fault.Message());
    }
  }
  return 0;
}
