#pragma once
// The closing of one deposit account, shown modally by the Close button of
// its master (daily and monthly deposits, ordinary, special and dividend
// saving): the account's deposit in the summary grid, the closing date
// (checked against the open days, with a warning before maturity), the rate,
// commission and stationery charge, the heads, where the amount payable goes,
// and, once the closing date or the rate is left, the product, the closing
// interest and the loan secured on the deposit. Update posts the closing of
// the account's kind (DepositClosing.h), says so, prints the voucher and
// closes the screen; a refusal or a failure keeps what was typed.

#include "closing/DepositClosing.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

// What the masters hand to the screen.
struct DepositClosingOpen {
    QString ClType;
    QString AccountNo;
    QString AgentNo;
    QDate matuDate;    // dtpMatu_Date
    QDate matuDate1;   // dtpMatu_Date1, the daily deposit's half-period date
    PledgeConsent pledgeConsent;  // what the clerk let go at the master's Close
};

// The passbook check opened from this one lives in another area; the shell
// registers it.
struct PassbookCheckRequest {
    QString acNo;         // txtNum
    QString name;         // txtName
    QDate closingDate;    // dtpCl_Dt
};
using PassbookCheckScreen = std::function<void(Session&, QWidget* opener, const PassbookCheckRequest&)>;
void setPassbookCheckScreen(PassbookCheckScreen screen);

class frmDailyMonthlyClose : public QWidget {
    Q_OBJECT
public:
    frmDailyMonthlyClose(Session& session, const DepositClosingOpen& open, QWidget* parent = nullptr);
    ~frmDailyMonthlyClose() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    // Whether Update posted (the screen has closed).
    bool posted() const { return m_posted; }

    // The value of a grid row (column 1, or the working column 2).
    double row(int r, int column = 1) const;
    QString rowText(int r, int column = 1) const;
    void setRow(int r, double value, int column = 1);

    // The routines of the screen, as its handlers run them.
    void LoadAccount();
    void RecalcPayable();
    // The closing date left: its check, then the calculation; false keeps
    // the focus on the date.
    bool closingDateLeft();
    // The rate left: the calculation again.
    void rateLeft();
    void LoadDepositLoan();
    void cmdUpdate();
    void cmdCancel();
    void cmdRecentPosting();
    void cmdCheckBookBalance();
    void openProductCalculator();
    // A method figure of the comparison box picked (Label3 or Label5).
    void pickMethodFigure(const QString& label);

    double TotalProduct = 0;
    double TotalProductDaily = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildSummaryGrid();
    void placeSummaryBesideTheHeads();
    void runCalculation(bool fromRate);
    void closingDateCheck(const QDate& date);
    void commissionChanged();
    void stationeryChanged();
    void transferChosen();
    bool transferAccountLeft();
    void chequeLeft();
    bool depositHeadLeft();
    bool lookupKey(const QString& field);
    bool gridKey(int key, const QString& text);
    void proposeScrollNo(const QDate& date);
    QDate closingDate() const;
    QString policy(const QString& key, const QString& def = QString()) const;
    DepositClosingEntry entry() const;
    ClosingInterestInput interestInput() const;

    Session& m_session;
    DepositClosingOpen m_open;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QDate m_lastIntDate;
    QString m_accountRate;  // the account's own rate, as loaded
    double m_withdrawals = 0;
    QDate m_figuresDate;
    double m_figuresRoi = 0;
    // The days the interest shown covers.
    QDate m_interestFrom;
    double m_storedInterest = 0;
    // The loan on the deposit as its figures counted it, for the posting to compare.
    std::optional<ClosingLoan> m_loanCounted;
    QDate m_interestTo;
    qint64 m_proposedVoucherNo = 0;
    qint64 m_proposedScrollNo = 0;
    bool m_checking = false;
    bool m_posted = false;
};

// The masters' Close: the screen for the account, modally.
void ShowDepositClosing(Session& session, QWidget* opener, const DepositClosingOpen& open);

} // namespace kovira
