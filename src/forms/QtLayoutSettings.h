#pragma once
// Opening the layout settings of one pre-printed section (a certificate, an
// overdue notice) from the screen that prints on it: its Setup button names
// the section of Cust_Rept_INI.INI and the heading that tells the clerk which
// layout is being edited. The settings screen lives in an area above the
// printing screens: the shell registers how to open it (QtProgramScreens.cpp),
// so a printing screen opens it without knowing it.

#include <QString>

#include <functional>

class QWidget;

namespace kovira {

class Session;

// Shows the settings of `section` beside `opener` (one settings screen at a
// time: an open one is brought forward and switched to the section) and
// returns the screen.
using LayoutSettingsFactory =
    std::function<QWidget*(Session& session, QWidget* opener, const QString& section, const QString& heading)>;
void setLayoutSettingsScreen(LayoutSettingsFactory factory);
bool hasLayoutSettingsScreen();

// nullptr (nothing shown) when no settings screen is registered.
QWidget* openLayoutSettings(Session& session, QWidget* opener, const QString& section, const QString& heading);

} // namespace kovira
