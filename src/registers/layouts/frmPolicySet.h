#pragma once
// The policy setup screen ("Policy Setup"): the names of the transaction
// types of every account kind, each row holding its policy code unseen; a
// double-click on the list opens the head-group master inside the screen.

#include <QWidget>

class QMdiArea;
class QTableWidget;

namespace kovira {

class Session;

class frmPolicySet : public QWidget {
    Q_OBJECT
public:
    explicit frmPolicySet(Session& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    QMdiArea* picture() const { return m_picture; }

    // Fills the list from the transaction types (once, when the screen opens).
    void LoadTransactionTypes();
    // Opens one more head-group master inside the picture area.
    void openGroupMaster();

private:
    Session& m_session;
    QTableWidget* m_grid = nullptr;
    QMdiArea* m_picture = nullptr;
};

QWidget* openfrmPolicySet(Session& session, QWidget* parent);

} // namespace kovira
