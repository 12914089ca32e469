#pragma once
// Showing a screen that another screen opens: as a child window of the main
// window's work area when the opener stands in one, else as a window of its
// own.

class QWidget;

namespace kovira {

void showScreen(QWidget* opener, QWidget* screen);

} // namespace kovira
