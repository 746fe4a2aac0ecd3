// The window's controls in the groups the procedures on them take, and the two rules that act on
// the result controls alone.
#pragma once

#include <array>

#include "app/controls.h"

// The result controls: the title, and for the roots x1..x5 the root fields, the root labels and
// the check rows.
struct ResultControls {
  AutoSizeLabel* title;
  std::array<EditField*, 5> roots;
  std::array<AutoSizeLabel*, 5> labels;
  std::array<EditField*, 5> checks;
};

// What a solve or a preset acts on: the coefficient fields of A..F and the result controls.
struct EquationControls {
  std::array<EditField*, 6> coefficients;
  ResultControls results;
};

// The change rule of every coefficient field: empties the ten result fields and hides the five
// check rows; the title and the root labels stay.
void ClearResults(const ResultControls& results);

// Shows the five check rows, filled or not.
void ShowCheckRows(const ResultControls& results);
