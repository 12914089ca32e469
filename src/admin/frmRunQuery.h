#pragma once
// The free query runner: a statement typed by an administrator, run after a
// question; a SELECT shows its rows in the grid, any other statement is
// carried out in a transaction of its own. A red "HIGHLY RISKY" warning
// blinks while the screen is open.

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QTimer;

namespace kovira {

class Session;

class frmRunQuery : public QWidget {
    Q_OBJECT
public:
    explicit frmRunQuery(Session& session, QWidget* parent = nullptr);

    QPlainTextEdit* statementBox() const { return m_query; }
    QTableWidget* grid() const { return m_grid; }
    // Run: ask, run the statement, empty the box.
    void cmdRun_Click();

    static QString failureText();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void blink();

    Session& m_session;
    QPlainTextEdit* m_query = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_risky = nullptr;
    QLabel* m_sign = nullptr;
    QTimer* m_timer = nullptr;
};

QWidget* openfrmRunQuery(Session& session, QWidget* parent);

} // namespace kovira
