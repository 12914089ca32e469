#pragma once
// The guarantor change ("Change Jamin No"): the loans sanctioned in a period
// that still carry a balance, one a row with the borrower and the two
// guarantors; a guarantor typed into the list is checked and written to its
// loan as the cell is left.

#include <QWidget>
#include <memory>

class QTableWidget;
class QTableWidgetItem;

namespace kovira {

class QtForm;
class Session;

class frmJaminChange : public QWidget {
    Q_OBJECT
public:
    explicit frmJaminChange(Session& session, QWidget* parent = nullptr);
    ~frmJaminChange() override;

    void cmdLoad_Click();
    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

private:
    void guarantorEdited(QTableWidgetItem* item);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    bool m_filling = false;
};

QWidget* openfrmJaminChange(Session& session, QWidget* parent);

} // namespace kovira
