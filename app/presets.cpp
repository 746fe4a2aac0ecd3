// The four degree presets: coefficient texts, focus, title and root labels for one degree.
#include "app/presets.h"

#include "app/main_window.h"
#include "solve/captions.h"

namespace {

// degree is 5, 4, 3 or 2: the coefficients above it become "0", the rest empty, and the field of
// the leading coefficient takes the focus.
void ApplyPreset(int degree, const char* title) {
  EditField* const fields[6] = {Form1->Edit1, Form1->Edit2, Form1->Edit3,
                                Form1->Edit4, Form1->Edit5, Form1->Edit6};
  const int zeros = 5 - degree;
  for (int i = 0; i < 6; ++i) fields[i]->setText(i < zeros ? QStringLiteral("0") : QString());
  fields[zeros]->setFocus();
  Form1->Label1->setText(title);
  AutoSizeLabel* const labels[5] = {Form1->Label8, Form1->Label9, Form1->Label10, Form1->Label11,
                                    Form1->Label12};
  for (int i = 0; i < 5; ++i) labels[i]->setText(i < degree ? kRootLabels[i] : "");
}

}  // namespace

void ApplyQuinticPreset() {
  ApplyPreset(5, kQuinticTitle);
}
void ApplyQuarticPreset() {
  ApplyPreset(4, kQuarticTitle);
}
void ApplyCubicPreset() {
  ApplyPreset(3, kCubicTitle);
}
void ApplyQuadraticPreset() {
  ApplyPreset(2, kQuadraticTitle);
}
