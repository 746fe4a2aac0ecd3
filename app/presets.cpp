// The four degree presets: coefficient texts, focus, title and root labels for one degree.
#include "app/presets.h"

#include "app/main_window.h"
#include "solve/captions.h"

namespace {

// degree is 5, 4, 3 or 2: the coefficients above it become "0", the rest empty, and the field of
// the leading coefficient takes the focus.
void ApplyPreset(int degree, const char* title) {
  const std::array<EditField*, 6> fields = CoefficientFields();
  const int zeros = 5 - degree;
  for (int i = 0; i < 6; ++i) fields[i]->WriteText(i < zeros ? QStringLiteral("0") : QString());
  fields[zeros]->setFocus();
  Form1->Label1->SetCaption(title);
  for (int i = 0; i < 5; ++i) RootLabels()[i]->SetCaption(i < degree ? kRootLabels[i] : "");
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
