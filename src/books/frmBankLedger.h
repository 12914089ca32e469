#pragma once
// The bank ledger screen: the ledger of one bank head between two days, its
// cheque and cash lines gathered by month with monthly totals and a closing
// line (books/BankLedger.h), and its printout. The main window opens a new
// one each time, with Gtp "G".

#include "books/BankLedger.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QDateEdit;
class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmBankLedger : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Gtp READ Gtp WRITE setGtp)
public:
    explicit frmBankLedger(Session& session, QWidget* parent = nullptr);
    ~frmBankLedger() override;

    QString Gtp() const { return m_gtp; }
    void setGtp(const QString& gtp);

    // Go: the ledger of the chosen head and period.
    void cmdShow_Click();
    // Print: the lines last shown.
    void cmdPrint_Click();

    const BankLedger& ledger() const { return m_ledger; }
    // The signed balance after the last show (credit positive).
    double LedgerBalance() const { return m_ledger.closing; }
    QComboBox* head() const { return m_head; }
    QTableWidget* list() const { return m_list; }
    QDateEdit* fromDate() const { return m_from; }
    QDateEdit* toDate() const { return m_to; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadHeads();
    void lookupHead();
    void checkDate(QDateEdit* picker);
    // The opening balance of the period shown: the head's balance at the end
    // of the day before its first day.
    double GetOpeningBalance() const;
    // Writes the ledger's lines into the list.
    void FillBankLedgerList();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QComboBox* m_head = nullptr;
    QTableWidget* m_list = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QString m_gtp;
    BankLedger m_ledger;
    QString m_shownHead;
    QDate m_shownFrom;
    QDate m_shownTo;
    bool m_checkingDate = false;
};

QWidget* openfrmBankLedger(Session& session, QWidget* parent);

} // namespace kovira
