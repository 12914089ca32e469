#pragma once
// The loan outstanding statement as on a date, for one loan type or for all
// types grouped with their totals, optionally only the loans past their
// limit period; or the insured borrowers by policy 1 or 2.

#include <QWidget>

#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmLoanOutStanding : public QWidget {
    Q_OBJECT
public:
    explicit frmLoanOutStanding(Session& session, QWidget* parent = nullptr);
    ~frmLoanOutStanding() override;

    void cmdOK_Click();

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
};

QWidget* openfrmLoanOutStanding(Session& session, QWidget* parent);

} // namespace kovira
