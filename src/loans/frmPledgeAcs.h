#pragma once
// The deposit accounts pledged to one loan ("Pledged Acs Information"): up to
// 49 rows of a kind and an account number, each shown with its balance and
// holder; Save replaces the loan's stored list. The loan master hands a loan
// over (its number, borrower and name); every hand-over shows that loan's
// stored list.

#include <QWidget>
#include <memory>

class QTableWidget;
class QTableWidgetItem;

namespace kovira {

class QtForm;
class Session;

class frmPledgeAcs : public QWidget {
    Q_OBJECT
public:
    explicit frmPledgeAcs(Session& session, QWidget* parent = nullptr);
    ~frmPledgeAcs() override;

    // The loan master's hand-over: the fields filled and the list loaded.
    void handOver(const QString& lno, const QString& mno, const QString& memberName);

    // Fills the grid with the stored list of the loan in txtLno.
    void LoadPledgedAccounts();
    void cmdSave_Click();

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    static constexpr int kEntryRows = 49;

private:
    void accountEdited(QTableWidgetItem* item);
    void completeRow(int row);
    void setCell(int row, int col, const QString& text);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    bool m_filling = false;
};

QWidget* openfrmPledgeAcs(Session& session, QWidget* parent);

} // namespace kovira
