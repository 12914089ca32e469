#pragma once
// The loan transactions of a period (by default one day), for one loan type
// or for all types grouped with their totals, with or without the payouts of
// new loans.

#include <QWidget>

#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmLoanDayWiseTran : public QWidget {
    Q_OBJECT
public:
    explicit frmLoanDayWiseTran(Session& session, QWidget* parent = nullptr);
    ~frmLoanDayWiseTran() override;

    void cmdOK_Click();
    // Leaving the From date: the period becomes that one day.
    void dtpFrom_Validate();

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
};

QWidget* openfrmLoanDayWiseTran(Session& session, QWidget* parent);

} // namespace kovira
