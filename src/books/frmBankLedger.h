#pragma once
// The bank ledger screen: the ledger of one bank head between two days, its
// cheque and cash lines gathered by month with monthly totals and a closing
// line (books/BankLedger.h), and its printout. The main window opens a new
// one each time, with Gtp "G".

#include "books/BankLedger.h"
#include "forms/QtLedgerScreen.h"

class QComboBox;
class QTableWidget;

namespace kovira {

class frmBankLedger : public QtLedgerScreen {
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadHeads();
    void lookupHead();
    // The opening balance of the period shown: the head's balance at the end
    // of the day before its first day.
    double GetOpeningBalance() const;
    // Writes the ledger's lines into the list.
    void FillBankLedgerList();

    QComboBox* m_head = nullptr;
    QTableWidget* m_list = nullptr;
    QString m_gtp;
    BankLedger m_ledger;
    QString m_shownHead;
    QDate m_shownFrom;
    QDate m_shownTo;
};

QWidget* openfrmBankLedger(Session& session, QWidget* parent);

} // namespace kovira
