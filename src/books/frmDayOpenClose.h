#pragma once
// The supervisor's day open and close screen: opens a range of transaction
// days, closes the day chosen in the list of open days (Close, or a
// double-click), says what it opened or closed, and lists the open days.

#include <QDate>
#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmDayOpenClose : public QWidget {
    Q_OBJECT
public:
    explicit frmDayOpenClose(Session& session, QWidget* parent = nullptr);
    ~frmDayOpenClose() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    void cmdOpen();
    // Closes the date of a row of the list (the heading and empty rows do nothing).
    void closeRow(int row);
    void RefreshOpenDays();

private:
    // The open day chosen in the list; none when no day is chosen.
    QDate chosenDay() const;
    // Closes the day after Yes, and says so.
    void closeDay(const QDate& date);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmDayOpenClose(Session& session, QWidget* parent);

} // namespace kovira
