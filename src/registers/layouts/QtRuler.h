#pragma once
// The ruler of the layout designer (asRuler): a scale along one edge of the
// page in the chosen unit, with a mark where the pointer is. The designer
// lays one along the top of the page and one down its left side and reports
// every pointer move to both (MouseMoved). A right click offers the units.
// Positions are twips from the ruler's start; the screen shows 15 twips to a
// pixel.

#include "registers/layouts/RulerScale.h"

#include <QList>
#include <QWidget>

class QMenu;
class QAction;

namespace kovira {

constexpr int kTwipsPerPixel = 15;

class asRuler : public QWidget {
    Q_OBJECT
public:
    explicit asRuler(QWidget* parent = nullptr);

    // 0 centimetres (the default), 1 inches, 2 hundreds of pixels, 3
    // thousands of twips; another value keeps the unit it had.
    int RulerMode() const { return m_mode; }
    void setRulerMode(int mode);
    // 0 horizontal (the default), anything else vertical.
    int Orientation() const { return m_orientation; }
    void setOrientation(int orientation);
    bool isVertical() const { return m_orientation != 0; }

    int unitTwips() const { return m_unit; }
    // The ruler's length along its axis, in twips.
    double lengthTwips() const;

    // Draws the scale afresh (after a change of unit, orientation or size);
    // the pointer mark is forgotten.
    void DrawScale();
    const QList<RulerTick>& ticks() const { return m_ticks; }

    // Moves the pointer mark to x: the old mark goes and a new one stands at
    // x; a move to where the mark already stands takes it away; 0 counts as
    // no earlier mark.
    void MouseMoved(double x);
    // The marks standing, in twips.
    const QList<double>& marks() const { return m_marks; }

    QMenu* menu() const { return m_menu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void toggleMark(double x);

    int m_mode = 0;
    int m_orientation = 0;
    int m_unit = 570;
    double m_last = 0;
    QList<RulerTick> m_ticks;
    QList<double> m_marks;
    QMenu* m_menu = nullptr;
    QList<QAction*> m_modes;
};

} // namespace kovira
