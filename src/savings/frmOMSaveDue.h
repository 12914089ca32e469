#pragma once
// The special saving dues register: for a date, every special saving account
// open on it with its opening date, balance and the instalment amount still
// due (SpecialSavingDues.h); printed as the grid shows it, and a double click
// on an account opens its ledger. It only reads.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmOMSaveDue : public QWidget {
    Q_OBJECT
public:
    explicit frmOMSaveDue(Session& session, QWidget* parent = nullptr);
    ~frmOMSaveDue() override;

    // OK: fills the list for the date typed.
    void cmdOK_Click();
    // Print: the grid as it stands.
    void cmdPrint_Click();
    // A double click on a row: the ledger of its account.
    QWidget* openLedger(int row);

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmOMSaveDue(Session& session, QWidget* parent);

} // namespace kovira
