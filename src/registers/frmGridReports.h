#pragma once
// The stored-query screen ("Reports"): the reports kept as queries, by name;
// moving to one shows its rows. Its button prints the members' share
// balances on the working day. The rules live in registers/StoredQueries.h.

#include <QWidget>

class QTableWidget;

namespace kovira {

class Session;
struct StoredQuery;

class frmGridReports : public QWidget {
    Q_OBJECT
public:
    explicit frmGridReports(Session& session, QWidget* parent = nullptr);

    QTableWidget* list() const { return m_list; }
    QTableWidget* result() const { return m_result; }

    void loadQueries();
    // Runs the query of a list row and shows its rows; a query that is
    // refused or fails says why and leaves the result empty.
    void showQuery(int row);
    void printBalances();

private:
    Session& m_session;
    QTableWidget* m_list = nullptr;
    QTableWidget* m_result = nullptr;
};

QWidget* openfrmGridReports(Session& session, QWidget* parent);

} // namespace kovira
