#pragma once
// One agent's collections on the daily deposit accounts in a period, date by
// date, with the period's total; opened from the agents' commission screen
// (Insert on an agent's line) for that agent and the screen's dates.

#include <QDate>
#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmDailyDepoDateDetail : public QWidget {
    Q_OBJECT
public:
    frmDailyDepoDateDetail(Session& session, const QString& anos, const QDate& fromDate, const QDate& upToDate,
                           QWidget* parent = nullptr);
    ~frmDailyDepoDateDetail() override;

    QTableWidget* grid() const { return m_grid; }

    const QString Anos;
    const QDate FromDate;
    const QDate UpToDate;

private:
    void load();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

} // namespace kovira
