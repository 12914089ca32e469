#pragma once
// The counter's enquiry screen: an account of any kind with its balance,
// interest and final balance as of the working date, a loan's dues, every
// account of the account's member in two grids, the account's ledger, and
// the account's photo and signature.

#include <QWidget>

#include <memory>

class QLabel;
class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmPresentBalance : public QWidget {
    Q_OBJECT
public:
    explicit frmPresentBalance(Session& session, QWidget* parent = nullptr);
    ~frmPresentBalance() override;

    QtForm& form() const { return *m_form; }
    // The kind code of the account last shown; "" when none (or "Nidhi").
    QString ShownKind;

    void txtAcNo_Validate();
    void txtEmpNo_Validate();
    void cmdShow_Click();
    void cmdShowLedger_Click();
    // The overdue notice of the loan last validated and shown.
    void cmdNoticePrint_Click();
    void cmdFullScreen_Click(int side);
    // Shows the account's pictures (of ShownKind and txtAcNo).
    void LoadAccountPictures();
    // A double click on picture 1 or 2: a file chosen is stored as the
    // account's side and shown.
    void choosePicture(int image);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_noticeLoan;   // the loan the last validation found; "" otherwise
    bool wideLayout() const;
    void clearLoanGrid();
    void lookupKey();
    void placePicturesUnderLoans();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_credits = nullptr;
    QTableWidget* m_loans = nullptr;
    bool m_checking = false;
};

} // namespace kovira
