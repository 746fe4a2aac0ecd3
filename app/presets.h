// The four degree presets: coefficient texts, focus, title and root labels for one degree.
#pragma once

void ApplyQuinticPreset();
void ApplyQuarticPreset();
void ApplyCubicPreset();
void ApplyQuadraticPreset();
