#pragma once
// The program's progress bar: Max, Min and Value as the due engine's window
// drives them. A value below Min shows an empty bar, one above Max a full
// one, and Max equal to Min an empty bar (never the busy indicator).

#include <QProgressBar>

namespace kovira {

class UCProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit UCProgressBar(QWidget* parent = nullptr);

    double Max() const { return m_max; }
    // Rounded to a whole number, a half to the even neighbour.
    void setMax(double max);
    int Min() const { return m_min; }
    void setMin(int min);
    int Value() const { return m_value; }
    void setValue(int value);
    // How full the bar is, 0 to 100.
    double Percent() const;

private:
    void draw();
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
};

} // namespace kovira
