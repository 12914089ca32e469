#pragma once
// The insurance details of loans: every loan in one list with its member and
// amount, where the two insurance IDs and the borrower's age are typed and
// saved in one go.

#include "masters/LoanInsurance.h"

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmVima_Mas : public QWidget {
    Q_OBJECT
public:
    explicit frmVima_Mas(Session& session, QWidget* parent = nullptr);
    ~frmVima_Mas() override;

    QtForm& form() const { return *m_form; }

    // Reads every loan into the list.
    void loadLoans();
    // cmdSave: the IDs and ages that changed, all in one transaction.
    void save();
    // Closes the screen (its sub-window when it has one).
    void exitScreen();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QList<LoanInsuranceRow> m_loaded;  // as read, by list row
};

// Opens the insurance details (common masters menu, "Vima Master").
QWidget* openfrmVima_Mas(Session& session, QWidget* parent);

} // namespace kovira
