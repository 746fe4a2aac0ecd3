// Windows only: a change of the regional settings reaches the application as a LocaleChange.
#pragma once

class QCoreApplication;

// Windows tells every top-level window of a change of the regional settings (WM_SETTINGCHANGE with
// "intl"); Qt passes it on to nobody. From now on each such message posts QEvent::LocaleChange to
// application.
void WatchRegionalSettings(QCoreApplication* application);
