// The four degree presets: coefficient texts, focus, title and root labels for one degree.
#include "app/presets.h"

#include "solve/captions.h"

namespace {

// degree is 5, 4, 3 or 2: the coefficients above it become "0", the rest empty, and the field of
// the leading coefficient takes the focus.
void ApplyPreset(const EquationControls& window, int degree, const char* title) {
  const std::array<EditField*, 6>& fields = window.coefficients;
  const int zeros = 5 - degree;
  for (int i = 0; i < 6; ++i) fields[i]->WriteText(i < zeros ? QStringLiteral("0") : QString());
  fields[zeros]->setFocus();
  window.results.title->SetCaption(title);
  for (int i = 0; i < 5; ++i)
    window.results.labels[i]->SetCaption(i < degree ? kRootLabels[i] : "");
}

}  // namespace

void ApplyQuinticPreset(const EquationControls& window) {
  ApplyPreset(window, 5, kQuinticTitle);
}
void ApplyQuarticPreset(const EquationControls& window) {
  ApplyPreset(window, 4, kQuarticTitle);
}
void ApplyCubicPreset(const EquationControls& window) {
  ApplyPreset(window, 3, kCubicTitle);
}
void ApplyQuadraticPreset(const EquationControls& window) {
  ApplyPreset(window, 2, kQuadraticTitle);
}
