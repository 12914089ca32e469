#pragma once
// The personal ledger screen: the accounts of one kind in a range, walked
// one by one with First, Previous, Next and Last, each shown with its holder
// and its ledger for the period (books/PersonalLedger.h); a double click on a
// line opens the voucher that wrote it; Print prints the ledger books of the
// whole range for loans and compulsory saving accounts.
//
// The range, its kind and its codes are those of the last Show: a kind chosen
// in the list afterwards counts from the next Show on.

#include "books/PersonalLedger.h"
#include "forms/QtLedgerScreen.h"

class QComboBox;
class QTableWidget;

namespace kovira {

class frmPersonalLedger : public QtLedgerScreen {
    Q_OBJECT
public:
    explicit frmPersonalLedger(Session& session, QWidget* parent = nullptr);
    ~frmPersonalLedger() override;

    Q_INVOKABLE void cmdShow_Click();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdPrint_Click();
    // The double click on a line of the ledger grid.
    void openVoucher(int row);

    // The ledger books of the range, previewed.
    void PrintLedgerBook();

    const QList<LedgerAccount>& range() const { return m_range; }
    const QList<PersonalLedgerLine>& lines() const { return m_lines; }
    QTableWidget* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLedgerHeadings();
    void FillLedgerGrid();
    void ShowAccountLedger(const QString& acNo);
    void ShowAccountHolder(const QString& acNo);
    void SetNavigatorButtons();
    void validateAccount();
    void validateRange(bool first);
    void lookup(const QString& control);
    // The kind chosen in the list, or null.
    const PersonalLedgerKind* listKind() const;
    QString text(const char* name) const;
    void setText(const char* name, const QString& value);

    QComboBox* m_kindList = nullptr;
    QTableWidget* m_heading = nullptr;
    QTableWidget* m_grid = nullptr;
    const PersonalLedgerKind* m_kind = nullptr;   // the kind of the last Show
    QList<LedgerAccount> m_range;
    // The position in the range: -1 before the first account, the range's
    // size after the last.
    qsizetype m_position = -1;
    QList<PersonalLedgerLine> m_lines;
};

QWidget* openfrmPersonalLedger(Session& session, QWidget* parent);

} // namespace kovira
