#pragma once
// The recovery bank register ("Vasulat Patrak / Bank"): a month's recovery
// per office (compulsory saving and loan slot 1) above the following month's
// receipts into a chosen bank head; each grid prints.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmVasulatBank : public QWidget {
    Q_OBJECT
public:
    explicit frmVasulatBank(Session& session, QWidget* parent = nullptr);
    ~frmVasulatBank() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* monthGrid() const { return m_month; }
    QTableWidget* bankGrid() const { return m_bank; }
    void monthChosen();
    void bankChosen();
    void printGrid(QTableWidget* grid);

private:
    void FormatRegisterGrids();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_month = nullptr;
    QTableWidget* m_bank = nullptr;
};

QWidget* openfrmVasulatBank(Session& session, QWidget* parent);

} // namespace kovira
