#pragma once
// The split loan receipt ("Loan Transaction"): one repayment of one loan as
// principal, interest and penalty rows of one voucher, with the loan's
// balance, holder and due interest shown, "Loan Clear" to settle a whole
// loan, and its receipt printed from the stored legs. Opened from the loan
// instalment menu when Policy.ini GENERAL LoanTrform is not "1", or with the
// Rno of one of its rows (rec_SrNo) on that voucher alone. The rules live in
// loans/LoanReceipts.h.

#include <QWidget>
#include <memory>
#include <optional>

class QPushButton;

namespace kovira {

class QtForm;
class Session;

class frmTarvinLoanTran : public QWidget {
    Q_OBJECT
public:
    // rno: the Rno of a row of the voucher to hold; 0 for every voucher.
    explicit frmTarvinLoanTran(Session& session, QWidget* parent = nullptr, double rno = 0);
    ~frmTarvinLoanTran() override;

    double rec_SrNo = 0;

    QtForm& form() const { return *m_form; }
    QPushButton* button(const QString& name) const;
    void pressButton(const QString& name);
    void doCommand(const QString& word);
    bool adding() const { return m_adding; }
    const QList<double>& vouchers() const { return m_list; }

    // What leaving the fields runs.
    void loanLookup();
    void settlementProposal();
    // Prints the receipt of a receipt number.
    void PrintReceipt(double recNo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runCommand(const QString& word);
    void showRecord();
    void clearFields();
    void save();
    void printAsked();
    void showInterestPeriod(bool shown);
    void setButton(const QString& name, bool enabled);
    void buttonRule();
    bool onVoucher() const { return m_pos >= 0 && m_pos < m_list.size(); }

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QList<double> m_list;
    int m_pos = -1;
    bool m_adding = false;
    bool m_typed = false;   // the clerk typed into the voucher since it was cleared
    qint64 m_proposedRecNo = -1;
    double m_dueInterest = 0;
    double m_balance = 0;
    // The loan's stored runs as its dues last counted them.
    QString m_storedLno;
    std::optional<double> m_stored;
    // What the proposal counted the loan owes of the interest to its day.
    std::optional<std::pair<QDate, double>> m_owed;
};

QWidget* openfrmTarvinLoanTran(Session& session, QWidget* parent);

} // namespace kovira
