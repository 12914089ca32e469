#pragma once
// The balance-sheet arrangement: every ledger head with its number (SrNo);
// a number changed in the grid is written to its head at once. And the head
// picker, a list of every head name from which a double-click hands the
// chosen name to whoever opened it.

#include <QWidget>
#include <functional>

class QComboBox;
class QTableWidget;
class QTableWidgetItem;

namespace kovira {

class Session;

class frmArrangeBalanceSheet : public QWidget {
    Q_OBJECT
public:
    explicit frmArrangeBalanceSheet(Session& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }

private:
    void fill();
    void numberEdited(QTableWidgetItem* item);

    Session& m_session;
    QTableWidget* m_grid;
    bool m_filling = false;
};

class frmAccountHeadShow : public QWidget {
    Q_OBJECT
public:
    // `chosen` receives the head name picked with a double-click.
    frmAccountHeadShow(Session& session, std::function<void(const QString&)> chosen, QWidget* parent = nullptr);

    QComboBox* list() const { return m_list; }
    // What a double-click on the list does.
    void pick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    std::function<void(const QString&)> m_chosen;
    QComboBox* m_list;
};

// Opens the arrangement (the head master's Setup button shows it modally).
QWidget* openfrmArrangeBalanceSheet(Session& session, QWidget* parent);

} // namespace kovira
