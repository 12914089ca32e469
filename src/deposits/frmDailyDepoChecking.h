#pragma once
// The month check of one daily deposit account: the month list gives the
// deposits of each month, the day list every row of the month chosen between
// the account's opening balance of the month and its month total and
// balance; a wrong collection row can be removed from the day list. Opened
// from the collection sheet (Insert on a line) for that line's account.

#include <QDate>
#include <QList>
#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;
struct DailyRow;

class frmDailyDepoChecking : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString AcNo MEMBER AcNo)
    Q_PROPERTY(QDate FDate MEMBER FDate)
    Q_PROPERTY(QDate TDate MEMBER TDate)
public:
    frmDailyDepoChecking(Session& session, const QString& acNo, const QDate& fDate, const QDate& tDate,
                         QWidget* parent = nullptr);
    ~frmDailyDepoChecking() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* months() const { return m_months; }
    QTableWidget* days() const { return m_days; }

    void FillDayList();
    void cmdRemove_Click();

    QString AcNo;
    QDate FDate;
    QDate TDate;

private:
    void load();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_months = nullptr;
    QTableWidget* m_days = nullptr;
    QList<QDate> m_monthStarts;   // the month of each line of the month list
    bool m_filling = false;
};

} // namespace kovira
