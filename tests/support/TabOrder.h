#pragma once
// The order Tab takes through a shown screen, checked against the order the
// clerk reads the screen in: top to bottom, and left to right along a row;
// or column by column.
//
// The rule, for each two controls one Tab apart: take the two widgets that
// hold them right under the closest widget holding both (so that a group
// box, a tab page, the body of fields and the bar of buttons each count as
// one block, and their controls go together); the second must stand on the
// same row as the first and to its right, or lower down. Two blocks stand on
// one row when their heights overlap by at least half of the lower one (a
// button beside a field, the bar of buttons down the right edge beside the
// body); otherwise the lower is the one whose middle is lower. Tab may also
// go up to the top of the next column: one that stands wholly to the right
// of the column Tab has just gone down (the controls since it last went up
// or back to the left), as a screen of two sides or a frame filled column
// by column is read.
//
// Tab stops at a control that takes Tab focus, is shown and enabled, from
// the first of them, where Tab starts as the screen opens; the cells of a
// grid are the grid's own.

#include <QList>
#include <QStringList>

#include <utility>

class QWidget;

namespace kovira::test {

// The controls Tab stops at, from the first Tab reaches on the screen.
QList<QWidget*> tabStops(QWidget* screen);

// A control by its name, else its class (and text) and the named widget
// it is part of.
QString controlName(const QWidget* w);

// The steps of Tab that go back against the reading order, and the controls
// Tab never reaches, one line each, followed by the whole order; empty when
// there is none. The steps the
// screen takes so on purpose (from one control to the other, by name) are
// no fault.
using TabStep = std::pair<QString, QString>;
QStringList tabOrderFaults(QWidget* screen, const QList<TabStep>& onPurpose = {});

} // namespace kovira::test
