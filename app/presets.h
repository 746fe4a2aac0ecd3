// The four degree presets: coefficient texts, focus, title and root labels for one degree.
#pragma once

#include "app/window_controls.h"

void ApplyQuinticPreset(const EquationControls& window);
void ApplyQuarticPreset(const EquationControls& window);
void ApplyCubicPreset(const EquationControls& window);
void ApplyQuadraticPreset(const EquationControls& window);
