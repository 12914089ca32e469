#pragma once
// Each member's total loan limit ("Member's Total Loan Limit"): every member
// of the register with the limit, typed into the list and written as the cell
// is left.

#include <QWidget>
#include <memory>

class QTableWidget;
class QTableWidgetItem;

namespace kovira {

class QtForm;
class Session;

class frmTotalLimit : public QWidget {
    Q_OBJECT
public:
    explicit frmTotalLimit(Session& session, QWidget* parent = nullptr);
    ~frmTotalLimit() override;

    void LoadMemberLimits();
    QTableWidget* grid() const { return m_grid; }

private:
    void limitEdited(QTableWidgetItem* item);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    bool m_filling = false;
};

QWidget* openfrmTotalLimit(Session& session, QWidget* parent);

} // namespace kovira
