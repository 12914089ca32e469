#pragma once
// The receipt voucher by receipt number: one receipt of a member in several
// lines, each crediting one account of the member against one debit head,
// kept under its receipt number within a screen code (TrnForm, "RCPT" for
// receipts). Nothing in the program opens it; it is registered by name.

#include "forms/QtVoucherEntry.h"
#include "loans/QtReceiptLineGrid.h"

namespace kovira {

class frmCentTran : public QtVoucherEntry {
    Q_OBJECT
public:
    explicit frmCentTran(Session& session, QWidget* parent = nullptr, const QString& trnForm = QStringLiteral("RCPT"),
                         double rcptNo = 0);

    QString TrnForm;
    double RcptNo = 0;

    void pressButton(const QString& name) override;
    // Locked while the text fields are; a shown voucher unlocked is saved
    // anew by Update.
    bool recordLocked() const override;
    void unlockRecord() override;
    const QList<qint64>& vouchers() const { return m_list; }
    int lineCount() const { return m_lines; }
    void SetupLineGrid();
    void memberEntry();

protected:
    qsizetype voucherCount() const override { return m_list.size(); }
    void showRecord() override;
    void clearFields() override;
    void setLocked(bool locked) override;
    void startVoucher() override;
    void fillRecord() override;
    void removeVoucher() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leaveCell(int row, int column);
    void gridKey(QKeyEvent* key);

    QList<qint64> m_list;
    int m_lines = 0;
    bool m_ready = false;
    KeyedAmounts* m_amounts = nullptr;
    qint64 m_proposed = -1;
};

QWidget* openfrmCentTran(Session& session, QWidget* parent);

} // namespace kovira
