// The solve command on the window: checks the coefficient fields of Form1, solves, shows the
// results.
#pragma once

// Reads A..F from the coefficient fields of Form1 and writes the roots, their check rows, the title
// and the root labels. A missing coefficient among A..E is reported in the message dialog and takes
// the focus; a refused text or a floating-point fault is thrown on to the handler's guard, after
// the texts written before it have been shown.
void SolveEquation();

// Rewrites the five root fields into the form Mathcad reads: "." for ",", no spaces.
void RewriteRootsForMathcad();
