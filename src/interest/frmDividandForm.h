#pragma once
// The dividend register screen: a year's dividend rows (optionally of one
// office) with their total, the register printout, the removal of the year's
// unsettled rows, and the panel that transfers unsettled dividend.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmDividandForm : public QWidget {
    Q_OBJECT
public:
    explicit frmDividandForm(Session& session, QWidget* parent = nullptr);
    ~frmDividandForm() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    void LoadRegisterGrid();
    void printRegister();
    void removeUnsettled();
    void showOfficeName();
    // The transfer panel: shown by Transfer, run by OK, hidden by Cancel.
    void showTransferPanel(bool on);
    void runTransfer();

private:
    void FormatRegisterGrid();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QString m_loadedYear;     // the year whose rows the register holds
    QString m_loadedOffice;
};

QWidget* openfrmDividandForm(Session& session, QWidget* parent);

} // namespace kovira
