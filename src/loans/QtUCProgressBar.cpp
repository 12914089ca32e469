#include "loans/QtUCProgressBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kovira {

UCProgressBar::UCProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    draw();
}

void UCProgressBar::setMax(double max)
{
    const double r = std::nearbyint(max);
    m_max = std::isfinite(r) ? int(std::clamp<double>(r, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()))
                             : 0;
    draw();
}

void UCProgressBar::setMin(int min)
{
    m_min = min;
    draw();
}

void UCProgressBar::setValue(int value)
{
    m_value = value;
    draw();
}

double UCProgressBar::Percent() const
{
    if (m_max == m_min)
        return 0;
    const double f = (double(m_value) - m_min) / (double(m_max) - m_min);
    return std::clamp(f, 0.0, 1.0) * 100.0;
}

void UCProgressBar::draw()
{
    // The bar shows the share done in thousandths, so that Max equal to
    // Min, or a value outside the range, never turns it into a busy bar.
    QProgressBar::setRange(0, 1000);
    QProgressBar::setValue(int(std::lround(Percent() * 10)));
}

} // namespace kovira
