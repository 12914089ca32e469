#pragma once
// Loan insurance: charges every open loan of one loan type for a span of
// months, on its month-end balances, as one "V" row per loan
// (InsuranceCharges.h).

#include <QWidget>

#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmInsuranceCalculation : public QWidget {
    Q_OBJECT
public:
    explicit frmInsuranceCalculation(Session& session, QWidget* parent = nullptr);
    ~frmInsuranceCalculation() override;

    void cmdOK_Click();
    // Leaving the loan type: the type's insurance head, when it has a loan to charge.
    void cboLoanType_Validate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
};

QWidget* openfrmInsuranceCalculation(Session& session, QWidget* parent);

} // namespace kovira
