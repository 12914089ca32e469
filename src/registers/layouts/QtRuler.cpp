#include "registers/layouts/QtRuler.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace kovira {

asRuler::asRuler(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("asRuler"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, p.color(QPalette::ButtonText));
    setPalette(p);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mnuMenu"));
    const char* captions[] = {"Centimeter", "Inch", "Pixel * 100", "Twip * 1000"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = m_menu->addAction(QString::fromLatin1(captions[i]));
        a->setObjectName(QStringLiteral("mnuMode%1").arg(i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { setRulerMode(i); });
        m_modes << a;
    }
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        for (int i = 0; i < m_modes.size(); ++i)
            m_modes[i]->setChecked(i == m_mode);
    });
    DrawScale();
}

void asRuler::setRulerMode(int mode)
{
    m_mode = mode;
    if (const int unit = rulerUnitTwips(mode, kTwipsPerPixel); unit > 0)
        m_unit = unit;
    DrawScale();
}

void asRuler::setOrientation(int orientation)
{
    m_orientation = orientation;
    DrawScale();
}

double asRuler::lengthTwips() const
{
    return double(isVertical() ? height() : width()) * kTwipsPerPixel;
}

void asRuler::DrawScale()
{
    m_marks.clear();
    m_last = 0;
    m_ticks = rulerTicks(m_unit, lengthTwips());
    update();
}

void asRuler::toggleMark(double x)
{
    if (m_marks.contains(x))
        m_marks.removeOne(x);
    else
        m_marks << x;
}

void asRuler::MouseMoved(double x)
{
    toggleMark(x);
    if (m_last > 0)
        toggleMark(m_last);
    m_last = x;
    update();
}

void asRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const bool vertical = isVertical();
    const double across = vertical ? width() : height();
    const auto line = [&](double twips, double length) {
        const double at = twips / kTwipsPerPixel;
        if (vertical)
            painter.drawLine(QPointF(across - length, at), QPointF(across, at));
        else
            painter.drawLine(QPointF(at, across - length), QPointF(at, across));
    };
    for (const RulerTick& t : m_ticks) {
        switch (t.kind) {
        case RulerTick::Unit:
            line(t.at, across);
            if (vertical)
                painter.drawText(QPointF(1, t.at / kTwipsPerPixel + painter.fontMetrics().ascent()), t.label);
            else
                painter.drawText(QPointF(t.at / kTwipsPerPixel + 1, painter.fontMetrics().ascent()), t.label);
            break;
        case RulerTick::Half: line(t.at, across / 2); break;
        case RulerTick::Small: line(t.at, across / 8); break;
        }
    }
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(Qt::white);
    for (const double m : m_marks)
        line(m, across);
}

void asRuler::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DrawScale();
}

void asRuler::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        m_menu->popup(event->globalPosition().toPoint());
    QWidget::mouseReleaseEvent(event);
}

} // namespace kovira
