// The solve command on the window: checks the coefficient fields, solves, shows the results.
#pragma once

#include <array>

#include "app/controls.h"
#include "app/window_controls.h"

// Reads A..F from the window's coefficient fields and writes the roots, their check rows, the title
// and the root labels. A missing coefficient among A..E is reported in the message dialog and takes
// the focus; a refused text or a floating-point fault is thrown on to the handler's guard, after
// the texts written before it have been shown.
void SolveEquation(const EquationControls& window);

// Rewrites the five root fields into the form Mathcad reads: "." for ",", no spaces.
void RewriteRootsForMathcad(const std::array<EditField*, 5>& roots);
