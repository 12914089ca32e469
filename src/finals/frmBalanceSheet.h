#pragma once
// The final statements screen: the trading account (ST 3) or the trial
// balance (ST 4) as on a date in two lists side by side, the credit side
// (lvwLiabilites) on the left and the debit side (lvwAssets) on the right,
// the trading account with its closing stock typed on the panel Frame1. The
// two lists move together line by line; Enter or a double-click on a head
// opens its general ledger; Print lays the lists on rptBalance. Each menu
// choice opens a screen of its own.

#include "finals/StatementLists.h"

#include <QWidget>
#include <memory>

class QPushButton;
class QTreeWidget;

namespace kovira {

class QtForm;
class Session;

class frmBalanceSheet : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ST READ ST WRITE setST)
public:
    explicit frmBalanceSheet(Session& session, QWidget* parent = nullptr);
    ~frmBalanceSheet() override;

    int ST() const { return m_st; }
    // The statement: 3 the trading account, 4 the trial balance; set before
    // the screen is shown. Sets the caption and the lists' headings.
    void setST(int st);

    QtForm& form() const { return *m_form; }
    QTreeWidget* lvwLiabilites() const { return m_liabilities; }
    QTreeWidget* lvwAssets() const { return m_assets; }
    // The statement the lists show.
    const StatementLists& lists() const { return m_lists; }

    // Trial balance: builds it; trading account: opens the closing-stock
    // panel with the lines kept from the last statement.
    void cmdShow_Click();
    // Builds the statement (the panel's OK).
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    // A date left: one after the working date is refused (message 43).
    void dateLeft(const QString& picker);
    // The general ledger of the head on the list's current row.
    void OpenHeadLedger(QTreeWidget* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLists();
    void setHeadings();
    // The other list follows this list's current row.
    void MatchOtherList(QTreeWidget* list);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTreeWidget* m_liabilities = nullptr;
    QTreeWidget* m_assets = nullptr;
    QPushButton* m_print = nullptr;
    int m_st = kTrialBalanceSheet;
    StatementLists m_lists;
    bool m_checkingDate = false;
    bool m_matching = false;
};

QWidget* openfrmBalanceSheet(Session& session, QWidget* parent);

} // namespace kovira
