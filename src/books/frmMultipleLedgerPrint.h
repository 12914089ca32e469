#pragma once
// The multiple ledger print: the personal ledgers of every account of one
// kind in a range, for a period, several to a page (books/PersonalLedger.h),
// shown in the report preview. Closed accounts may be left out.

#include <QList>
#include <QWidget>
#include <memory>

class QComboBox;
class QDateEdit;

namespace kovira {

class QtForm;
class Session;
struct MultiLedgerAccount;
struct MultiLedgerRequest;

class frmMultipleLedgerPrint : public QWidget {
    Q_OBJECT
public:
    explicit frmMultipleLedgerPrint(Session& session, QWidget* parent = nullptr);
    ~frmMultipleLedgerPrint() override;

    Q_INVOKABLE void cmdPrint_Click();

    QDateEdit* fromDate() const { return m_from; }
    QDateEdit* toDate() const { return m_to; }

protected:
    // The screen stays while a print is being built.
    void closeEvent(QCloseEvent* event) override;

private:
    void padNumber(const char* box);
    // Builds the ledgers of the accounts, the progress shown as it goes, and
    // shows them in the report preview.
    void PrintMultiLedger(const MultiLedgerRequest& request, const QList<MultiLedgerAccount>& accounts);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QComboBox* m_kinds = nullptr;   // the captions the user picks from
    QComboBox* m_codes = nullptr;   // the codes, in the same order
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    bool m_running = false;
};

QWidget* openfrmMultipleLedgerPrint(Session& session, QWidget* parent);

} // namespace kovira
