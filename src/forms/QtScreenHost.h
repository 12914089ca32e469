#pragma once
// Showing a screen that another screen opens: as a child window of the main
// window's work area when the opener stands in one, else as a window of its
// own.

#include <QString>
#include <functional>

class QWidget;

namespace kovira {

void showScreen(QWidget* opener, QWidget* screen);

// A screen that exists once: when a screen of that name is open (in the
// opener's work area, or as a window of its own) it is brought forward;
// otherwise `create` builds it and it is shown as showScreen does. Returns
// the screen.
QWidget* showSingleScreen(QWidget* opener, const QString& name, const std::function<QWidget*()>& create);

} // namespace kovira
