#pragma once
// The closing of one fixed-deposit receipt, shown modally by the deposit
// master's Close: the receipt, the closing date (checked against the open
// days, with a warning before maturity), the provision and interest paid
// before, the interest to the closing date at the closing rate, the loan
// secured on the receipt, the totals, and how the net payable leaves the
// deposit (cash/bank with a line in the cashier's scroll, or a transfer).
// "&Close" posts the closing; "Re-New" opens the frame of the new receipt,
// whose OK posts the renewal. The rules and postings are those of
// FdClosing.h.

#include "fixed_deposits/FdClosing.h"

#include <QDate>
#include <QWidget>
#include <memory>
#include <optional>

namespace kovira {

class QtForm;
class Session;

class frmFDClose : public QWidget {
    Q_OBJECT
public:
    // fdrNo: the receipt to close (txtFdrNo); it is read at once.
    frmFDClose(Session& session, const QString& fdrNo, QWidget* parent = nullptr);
    ~frmFDClose() override;

    QtForm& form() const { return *m_form; }
    // Whether the last command posted (the screen has closed).
    bool posted() const { return m_posted; }

    void LoadDeposit();
    // The closing date left: checked, then the past provision and paid
    // interest, the loan and the renewal's state; false keeps the focus.
    bool validateClosingDate();
    // The figures of the closing date: the past interest, the loan on the
    // receipt and what follows from them.
    void readClosingFigures(const QDate& date);
    // The closing rate left: the interest to the closing date and the totals.
    void calcInterest();
    void CalcClosingTotals();
    void LoadDepositLoan();

    void cmdClose();
    void cmdRenew();
    void cmdOK();
    void cmdCancel();
    void cmdExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double figure(const QString& name) const;
    void setFigure(const QString& name, double value);
    void setFigure(const QString& name, const std::optional<double>& value);
    void showPair(const QString& field, const QString& label, bool visible);
    void payoutChosen();
    void renewChoiceChosen();
    void renewPayoutChosen();
    void proposeScrollNo();
    void chequeLeft();
    bool transferAccountLeft(const QString& field, const QString& choiceCombo);
    void proposeNewReceiptNo();
    bool newReceiptNoLeft();
    void newMaturityDate();
    void newMaturityAmount();
    bool lookupKey(const QString& field);
    FdClosingEntry entry(const QString& choiceCombo, const QString& cashField, const QString& transferField) const;
    QDate closingDate() const;

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QString m_manualPost;
    QDate m_opened, m_maturity;
    QString m_loanNo, m_loanSection;
    QDate m_figuresDate, m_interestDate;
    std::optional<FdCountedFigures> m_counted;  // what the figures shown counted
    qint64 m_proposedVoucherNo = 0;
    qint64 m_proposedScrollNo = 0;
    QString m_proposedNewNo;
    bool m_checking = false;
    bool m_quiet = false;
    bool m_posted = false;
};

// The deposit master's Close: the closing screen of the receipt, modally.
void ShowFdClosing(Session& session, const QString& fdrNo);

} // namespace kovira
