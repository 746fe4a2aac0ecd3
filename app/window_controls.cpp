// The window's controls in the groups the procedures on them take, and the two rules that act on
// the result controls alone.
#include "app/window_controls.h"

void ClearResults(const ResultControls& results) {
  for (EditField* field : results.roots) field->WriteText(QString());
  for (EditField* row : results.checks) row->WriteText(QString());
  for (EditField* row : results.checks) row->hide();
}

void ShowCheckRows(const ResultControls& results) {
  for (EditField* row : results.checks) row->show();
}
