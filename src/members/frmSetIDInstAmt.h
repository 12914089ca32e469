#pragma once
// Each member's two office identifiers and instalment amount, from two
// grids: every member (by name) on the left, every office on the right. A
// double-click on an office puts it in the member's "ID 1" or "ID 2" cell,
// whichever is current; an amount typed under "Inst.Amt" is the member's
// instalment. Each change is written at once, to that member alone.

#include <QWidget>
#include <memory>

class QTableWidget;
class QTableWidgetItem;

namespace kovira {

class QtForm;
class Session;

class frmSetIDInstAmt : public QWidget {
    Q_OBJECT
public:
    explicit frmSetIDInstAmt(Session& session, QWidget* parent = nullptr);
    ~frmSetIDInstAmt() override;

    QTableWidget* members() const { return m_members; }
    QTableWidget* offices() const { return m_offices; }

    // A double-click on a row of the office grid.
    void officeChosen(int officeRow);

private:
    void SetupGrids();
    void load();
    void instalmentEdited(QTableWidgetItem* item);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_members = nullptr;
    QTableWidget* m_offices = nullptr;
    bool m_filling = false;
};

QWidget* openfrmSetIDInstAmt(Session& session, QWidget* parent);

} // namespace kovira
