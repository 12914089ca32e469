#pragma once
// The loan master ("Loan Master"): one loan account (LoanMast) at a time on the
// master-form navigator. The product chosen proposes the next loan number
// within the product and asks for the deposit a secured loan stands on; the
// fields complete and check what is typed (borrower, guarantors, reference,
// sanction date, instalment); the save checks all of it again, takes the
// number, writes the loan and, when the product asks for it, its automatic
// disbursement row, in one transaction. Find, Re-Open of a closed loan, the
// pledged accounts, the member details, the guarantor exposure (a double
// click on a counter) and the payout voucher hang on the screen's buttons.
//
// Opened with a loan number (RcptNo), it holds that one loan.

#include "forms/QtMasterForm.h"
#include "loans/LoanAccounts.h"

namespace kovira {

class frmLoanMast : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmLoanMast(Session& session, QWidget* parent = nullptr, const QString& rcptNo = QString());

    const QString& rcptNo() const { return m_rcptNo; }

    // The buttons beside the navigator.
    void cmdFind_Click();
    void cmdClose_Click();
    void cmdReOpen_Click();
    void cmdPrint_Click();
    void cmdSetPledged_Click();
    void cmdMemDet_Click(int index);
    void Command1_Click(int index);
    // A double click on a guarantee counter (0 borrower, 1 and 2 the guarantors).
    void counterDoubleClicked(int index);

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void afterWrite(const QSqlRecord& stored, const QSqlRecord& saved, bool added) override;
    void checkRemove(const QSqlRecord& stored) override;
    bool beforeButton(const QString& word) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;
    QString lookup(const QString& field, const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString product() const;
    QString productSection() const;
    void productChosen();
    void showSecuredFields(const QString& kind);
    void showClosingDate(const QVariant& closed);
    QDate typedDate(const QString& field) const;

    bool loanNoCheck();
    bool borrowerCheck();
    bool guarantorCheck(int which);
    bool referenceCheck();
    bool depositCheck();
    bool sanctionDateCheck();
    void sanctionDateConsequences(const QDate& sanctioned);
    void proposeInstalment();
    void equatedInstalment();
    void offerAddress(const QString& mno);
    QString guarantorRequirement();
    // The numbered message that refuses a guarantor (20, 21, 16, 17), 0 when fine.
    int guarantorProblem(int which, const QString& mno, const QString& other, const QString& borrower);

    QString m_rcptNo;
    NewLoanNumber m_number;
    bool m_choosingProduct = false;
};

QWidget* openfrmLoanMast(Session& session, QWidget* parent);

} // namespace kovira
