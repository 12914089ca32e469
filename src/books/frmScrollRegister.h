#pragma once
// The cashier's counter scroll: the scroll-date dialog and the register of
// one scroll date, with the day's lines, the entry of one line at a time by
// account kind, and the day's totals per kind. Lines stay pending until the
// day control authorises them; an authorised line is not changed here.

#include "books/ScrollRegister.h"

#include <QDate>
#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmScrollDate : public QWidget {
    Q_OBJECT
public:
    explicit frmScrollDate(Session& session, QWidget* parent = nullptr);
    ~frmScrollDate() override;
    QtForm& form() const { return *m_form; }

private:
    void ok();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
};

class frmScrollRegister : public QWidget {
    Q_OBJECT
public:
    frmScrollRegister(Session& session, const QDate& scrollDate, QWidget* parent = nullptr);
    ~frmScrollRegister() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* dayList() const { return m_list; }
    bool addMode() const { return m_adding; }
    const QDate& scrollDate() const { return m_scrollDate; }

    void cmdAdd();
    void cmdSave();
    void cmdCancel();
    void cmdRemove();
    // The day's totals per kind, recomputed from the stored lines.
    void cmdTotal();
    // The right-button menu's items: the entry fields read-only, or editable again.
    void lockRecord();
    void unlockRecord();
    // Chooses the line of a row of the day list (the heading row and empty rows do nothing).
    void chooseRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void loadDayList();
    void showLine(const ScrollLine& line);
    void clearFields();
    void completeAccount();
    void completeAgent();
    void offerInstalment();
    bool savingLimitHolds();
    void switchAmounts();
    void lookupKey(const QString& field);
    // The typed line; a number or amount that cannot be read whole is refused.
    ScrollLine typedLine();
    QString text(const char* name) const;
    void setText(const char* name, const QString& value);

    Session& m_session;
    QDate m_scrollDate;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_list = nullptr;
    bool m_adding = false;
    qint64 m_current = 0;     // Rno of the line Save writes over when not adding
    qint64 m_proposed = 0;    // the scroll number last proposed
    QString m_offeredInstalment;  // the loan instalment last offered as the credit amount
    bool m_checking = false;
};

QWidget* openfrmScrollDate(Session& session, QWidget* parent);

} // namespace kovira
