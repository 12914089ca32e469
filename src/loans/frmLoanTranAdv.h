#pragma once
// The batch of loan instalments: the open loans of the members with an
// employee number, or of one reference name, with their balances; the
// instalments typed against them are written under one receipt number and
// one debit head, each crediting its loan's product head.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
struct LoanListRow;
class Session;

class frmLoanTranAdv : public QWidget {
    Q_OBJECT
public:
    explicit frmLoanTranAdv(Session& session, QWidget* parent = nullptr);
    ~frmLoanTranAdv() override;

    // The one shared screen, shown (or brought forward) beside `opener`.
    static frmLoanTranAdv* showShared(Session& session, QWidget* opener);

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    // The lists of Combo1 and Combo2.
    void ListLoansById();
    void ListLoansByReference(const QString& refName);
    // Total and Update.
    void showTotal();
    void update();

private:
    void SetUpLoanGrid();
    void fill(const QList<LoanListRow>& rows);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

} // namespace kovira
