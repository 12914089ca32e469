#pragma once
// The Gujarati names of account holders ("GUJARATI Name Linked with
// ENGLISH"): choose a kind, then an account in the list; its English name,
// address and nominee show for reference beside its Gujarati name, address,
// phones, mobile and nominee, which Save keeps. "Update Name" copies every
// Gujarati name and address into the account masters, after a question.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmGujaratiNameEntry : public QWidget {
    Q_OBJECT
public:
    explicit frmGujaratiNameEntry(Session& session, QWidget* parent = nullptr);
    ~frmGujaratiNameEntry() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const;

    // The accounts of the kind chosen in Combo1.
    void chooseKind();
    // The account of the grid's current row: its English and Gujarati data.
    void showAccount();
    void cmdUpdate_Click();
    void cmdUpdateName_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString currentAccount() const;

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
};

QWidget* openfrmGujaratiNameEntry(Session& session, QWidget* parent);

} // namespace kovira
