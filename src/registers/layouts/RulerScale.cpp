#include "registers/layouts/RulerScale.h"

#include <cmath>

namespace kovira {

int rulerUnitTwips(int mode, double twipsPerPixel)
{
    switch (mode) {
    case int(RulerMode::Centimeter): return 570;
    case int(RulerMode::Inch): return 1440;
    case int(RulerMode::Pixel100): return int(std::lround(100 * twipsPerPixel));
    case int(RulerMode::Twip1000): return 1000;
    default: return 0;
    }
}

QList<RulerTick> rulerTicks(int unitTwips, double length)
{
    QList<RulerTick> ticks;
    if (unitTwips <= 0)
        return ticks;
    const double step = unitTwips / 10.0;
    // Each tick stands at a whole multiple of the step, so that a long ruler
    // does not drift from its units.
    for (int n = 1; n * step < length; n += 10) {
        for (int i = 1; i <= 10; ++i) {
            RulerTick t;
            t.at = (n + i - 1) * step;
            if (i == 10) {
                t.kind = RulerTick::Unit;
                t.label = QString::number(qint64(std::floor(t.at / unitTwips + 1e-9)));
            } else {
                t.kind = i == 5 ? RulerTick::Half : RulerTick::Small;
            }
            ticks << t;
        }
    }
    return ticks;
}

} // namespace kovira
