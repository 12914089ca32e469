#pragma once
// The member balance register: every member's share, compulsory saving and
// nidhi balances and the balances of five loan products as on a date, office
// by office with a total row after each office and a grand total at the end.
// A total row's first cell folds its office's members away and back; a
// double-click in the share column orders each office's members by share.
// It reads only, and prints the grid as it stands.

#include "members/MemberRegisters.h"

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmMemberBalance : public QWidget {
    Q_OBJECT
public:
    explicit frmMemberBalance(Session& session, QWidget* parent = nullptr);
    ~frmMemberBalance() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    void cmdShow_Click();
    void cmdPrint_Click();
    // A double-click in a column of the grid.
    void sortByColumn(int column);
    // A click on the first cell of a row: a total row folds or unfolds.
    void toggleGroup(int row);

private:
    void fillGrid();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QList<MemberBalanceLine> m_lines;
    QList<RegisterRow> m_rows;
    bool m_resizing = false;
};

QWidget* openfrmMemberBalance(Session& session, QWidget* parent);

} // namespace kovira
