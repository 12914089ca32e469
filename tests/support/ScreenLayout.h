#pragma once
// What a clerk sees of a shown screen, checked on its widgets: no two visible
// controls over one another, none squashed below the size it asks for, every
// caption and button text whole, every box with a caption, the screen whole
// in its window or scrolled there.

#include <QRect>
#include <QStringList>

class QWidget;

namespace kovira::test {

// The faults of the screen as it is shown now, one line each, naming the
// controls by object name (or class and text when unnamed). `room` is the
// area the screen must fit in, in global coordinates (the work area of the
// main window, or the desktop for a window of its own); an empty rect skips
// that check.
QStringList screenLayoutFaults(QWidget* screen, const QRect& room = QRect());

} // namespace kovira::test
