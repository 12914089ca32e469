#pragma once
// The account-wise collection sheet ("Daily Deposit Transaction"): one agent,
// one date, one line per account of the agent open on the date; the clerk
// keys what the agent collected for each account (Cr.Amt, or Dr.Amt), checks
// the totals and saves. Import reads the agent's collection file instead.
// From a line: double click on the number opens the account's ledger, Insert
// its month check, Ctrl+M its month posting.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class KeyedAmounts;
class QtForm;
class Session;

class frmPipgTran : public QWidget {
    Q_OBJECT
public:
    enum Column {
        ColName = 0, ColDailyAmt = 1, ColNum = 2, ColCr = 3, ColDr = 4, ColCrAc = 5, ColDrAc = 6,
        ColMonthTot = 7, ColBalance = 8, ColVno = 9, ColClosed = 10
    };

    explicit frmPipgTran(Session& session, QWidget* parent = nullptr);
    ~frmPipgTran() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    // Loads the sheet of the agent and date on screen (the deposit closing's
    // month-wise detail sets both first).
    Q_INVOKABLE void cmdLoad_Click();
    void cmdSave_Click();
    void cmdRemove_Click();
    void cmdTotal_Click();
    void cmdImport_Click();

    // The sum of the Cr.Amt column as the totals read it.
    double sheetTotal() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormatSheetGrid();
    bool gridKey(QKeyEvent* key);
    void cellMoved();
    void agentLeft();
    bool dateLeft();
    void openLedger(int row);
    void openMonthCheck(int row);
    void openMonthPosting(int row);
    bool editable(int row, int column) const;
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    QDate sheetDate() const;
    bool save(bool tell);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    KeyedAmounts* m_amounts = nullptr;
    bool m_typed = false;       // an amount was typed since the current cell was entered
    bool m_filling = false;
};

QWidget* openfrmPipgTran(Session& session, QWidget* parent);

} // namespace kovira
