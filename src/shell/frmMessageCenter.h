#pragma once
// The message centre: the current month as a calendar, filling the main
// window's work area behind every other screen. The pointer moving over the
// calendar selects the cell beneath it; nothing else is taken as input.

#include <QDate>
#include <QWidget>

class QTableWidget;

namespace kovira {

class Session;

class frmMessageCenter : public QWidget {
    Q_OBJECT
public:
    explicit frmMessageCenter(Session& session, QWidget* parent = nullptr);
    QTableWidget* calendar() const { return cal; }

    // Fills the calendar with the month of `date`.
    void ShowMonth(const QDate& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTableWidget* cal;
};

} // namespace kovira
