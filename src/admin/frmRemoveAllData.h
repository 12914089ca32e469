#pragma once
// The removal of data ("Remove All Existing Data"): every table of the
// database with its mark, all marked but the user accounts, the society's
// settings and the number series; Space or Enter turns a row's mark over;
// OK empties the marked tables in one transaction. The import of a former
// system's data opens it.

#include <QWidget>

class QTableWidget;

namespace kovira {

class Session;

class frmRemoveAllData : public QWidget {
    Q_OBJECT
public:
    explicit frmRemoveAllData(Session& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    // The tables marked now, in the list's order.
    QStringList markedTables() const;
    void toggleMark(int row);
    void cmdOK_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Session& m_session;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmRemoveAllData(Session& session, QWidget* parent);

} // namespace kovira
