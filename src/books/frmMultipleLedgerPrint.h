#pragma once
// The multiple ledger print: the personal ledgers of every account of one
// kind in a range, for a period, several to a page (books/PersonalLedger.h),
// shown in the report preview. Closed accounts may be left out.

#include "forms/QtLedgerScreen.h"

#include <QList>

class QComboBox;

namespace kovira {

struct MultiLedgerAccount;
struct MultiLedgerRequest;

class frmMultipleLedgerPrint : public QtLedgerScreen {
    Q_OBJECT
public:
    explicit frmMultipleLedgerPrint(Session& session, QWidget* parent = nullptr);
    ~frmMultipleLedgerPrint() override;

    Q_INVOKABLE void cmdPrint_Click();

protected:
    // The screen stays while a print is being built.
    void closeEvent(QCloseEvent* event) override;

private:
    void padNumber(const char* box);
    // Builds the ledgers of the accounts, the progress shown as it goes, and
    // shows them in the report preview.
    void PrintMultiLedger(const MultiLedgerRequest& request, const QList<MultiLedgerAccount>& accounts);

    QComboBox* m_kinds = nullptr;   // the captions the user picks from
    QComboBox* m_codes = nullptr;   // the codes, in the same order
    bool m_running = false;
};

QWidget* openfrmMultipleLedgerPrint(Session& session, QWidget* parent);

} // namespace kovira
