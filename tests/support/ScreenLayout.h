#pragma once
// What a clerk sees of a shown screen, checked on its widgets: no two visible
// controls over one another, none squashed below the size it asks for, every
// caption and button text whole, every date box wide enough for a whole
// date, every box with a caption, the screen whole in its window or scrolled
// there.

#include <QRect>
#include <QSize>
#include <QStringList>

class QWidget;

namespace kovira::test {

// The faults of the screen as it is shown now, one line each, naming the
// controls by object name (or class and text when unnamed). `room` is the
// area the screen must fit in, in global coordinates (the work area of the
// main window, or the desktop for a window of its own); an empty rect skips
// that check.
QStringList screenLayoutFaults(QWidget* screen, const QRect& room = QRect());

// The faults of a window of its own on a display of the size `display`: the
// window with its frame larger than the display, or a button of it out of
// reach (cut by its edge, and not in a part that scrolls). A window shows
// whole on the display, its content scrolling where it is larger.
QStringList windowFitFaults(QWidget* window, const QSize& display);

// The display the program is held to: the least a desk of the society has.
inline QSize smallestDisplay() { return {1024, 768}; }

} // namespace kovira::test
