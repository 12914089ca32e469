#pragma once
// The scale of the layout designer's rulers: where its lines and ticks stand
// and what they read, in twips along the ruler.

#include <QList>
#include <QString>

namespace kovira {

// The units a ruler can measure in (its RulerMode).
enum class RulerMode { Centimeter = 0, Inch = 1, Pixel100 = 2, Twip1000 = 3 };

// The length of one labelled unit in twips: 570 for a centimetre, 1440 for
// an inch, a hundred screen pixels (rounded), a thousand twips. A mode
// outside 0 to 3 gives 0 (no change of unit).
int rulerUnitTwips(int mode, double twipsPerPixel);

struct RulerTick {
    enum Kind { Unit, Half, Small };
    double at = 0;   // twips from the ruler's start
    Kind kind = Small;
    QString label;   // the number of whole units, on Unit lines only
};

// The lines and ticks of a ruler `length` twips long: ten to a unit, the
// tenth a line across the ruler with its number, the fifth half across, the
// others an eighth. A started unit is drawn whole, even past the ruler's end;
// nothing stands at 0. A unit of 0 or less draws nothing.
QList<RulerTick> rulerTicks(int unitTwips, double length);

} // namespace kovira
