// What typing into a coefficient field does: the key filter and the change rule.
#pragma once

#include <QChar>
#include <QString>
#include <functional>

// Decides the fate of one character typed into a coefficient field whose text is text: digits and
// Backspace pass, "," and "." become the decimal separator unless the text holds one, "-" enters
// only an empty text, Enter runs on_enter and passes, everything else is dropped (set to null).
void FilterCoefficientKey(const QString& text, QChar separator, QChar& key,
                          const std::function<void()>& on_enter);

// Empties the ten result fields and hides the five check rows; titles and labels stay.
void ClearResults();

// Shows the five check rows, filled or not.
void ShowCheckRows();
