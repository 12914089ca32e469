#pragma once
// The supplementary day report of monthly-deposit, fixed-deposit and share
// entries for a period (normally one day), grouped by head and totalled.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmFDSummary : public QWidget {
    Q_OBJECT
public:
    explicit frmFDSummary(Session& session, QWidget* parent = nullptr);
    ~frmFDSummary() override;

    void cmdOK_Click();

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
};

QWidget* openfrmFDSummary(Session& session, QWidget* parent);

} // namespace kovira
