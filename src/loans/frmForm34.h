#pragma once
// Form 3 and Form 4 as on a date: the society's current loans outstanding
// against the cash credit drawn from the district bank, and its owned funds
// against its outside borrowings. OK works out both; the form chosen shows
// and prints.

#include <QWidget>

#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;
struct FormStatement;

class frmForm34 : public QWidget {
    Q_OBJECT
public:
    explicit frmForm34(Session& session, QWidget* parent = nullptr);
    ~frmForm34() override;

    void Combo1_Click();
    // Leaving the date: the heading rows of both forms for it.
    void dtpTranDate_Validate();
    void cmdOK_Click();
    void cmdPrint_Click();

private:
    void showStatement(QTableWidget* grid, const FormStatement& statement);
    QTableWidget* shownGrid() const;
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_form3 = nullptr;
    QTableWidget* m_form4 = nullptr;
};

QWidget* openfrmForm34(Session& session, QWidget* parent);

} // namespace kovira
