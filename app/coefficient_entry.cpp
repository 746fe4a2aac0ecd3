// What typing into a coefficient field does: the key filter and the change rule.
#include "app/coefficient_entry.h"

#include "app/main_window.h"

void FilterCoefficientKey(const QString& text, QChar separator, QChar& key,
                          const std::function<void()>& on_enter) {
  const char16_t c = key.unicode();
  if (c == 8 || (c >= u'0' && c <= u'9')) return;
  if (c == 13) {
    on_enter();
    return;
  }
  if (c == u',' || c == u'.') {
    key = separator;
    // The whole text counts, even a selected separator that the key would replace.
    if (text.contains(separator)) key = QChar();
    return;
  }
  if (c == u'-' && text.isEmpty()) return;
  key = QChar();
}

void ClearResults() {
  for (EditField* field : RootFields()) field->WriteText(QString());
  for (EditField* row : CheckRowFields()) row->WriteText(QString());
  for (EditField* row : CheckRowFields()) row->hide();
}

void ShowCheckRows() {
  for (EditField* row : CheckRowFields()) row->show();
}
