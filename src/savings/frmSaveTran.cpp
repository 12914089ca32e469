#include "savings/frmSaveTran.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "core/NumberFormat.h"
#include "core/TypedInput.h"
#include "platform/db/StoredDate.h"
#include "ledger/TranMast.h"
#include "printing/CounterReceipt.h"

#include <QPushButton>

namespace kovira {

namespace {

TranKind savingKind()
{
    return {.screenName = "frmSaveTran", .caption = "Saving Transaction", .kind = AccountKind::SAVE,
            .masterTable = "SaveMast", .masterKey = "Sno", .typeGroup = "SAVING", .accountCaption = "Saving No"};
}

} // namespace

frmSaveTran::frmSaveTran(Session& session, QWidget* parent, double RcptNo)
    : QtTranForm(session, savingKind(), RcptNo, parent)
{
    connect(button(QStringLiteral("cmdPrint")), &QPushButton::clicked, this, [this] { printReceipt(); });
    load();
}

SavingReceiptEntry frmSaveTran::receiptEntry(const QSqlRecord& row) const
{
    SavingReceiptEntry e;
    const qint64 recNo = qint64(row.value(QStringLiteral("Rec_No")).toDouble());
    e.recNo = recNo > 0 ? QString::number(recNo) : QString();
    e.tranDate = storedDate(row.value(QStringLiteral("TranDate")));
    e.acNo = row.value(QStringLiteral("AcNo")).toString().trimmed();
    e.name = holderName(e.acNo);
    e.narration = row.value(QStringLiteral("Narration")).toString();
    const double credit = row.value(QStringLiteral("Cr_Amt")).toDouble();
    const double debit = row.value(QStringLiteral("Dr_Amt")).toDouble();
    e.crAmt = credit > 0 ? moneyText(credit) : QString();
    e.drAmt = debit > 0 ? moneyText(debit) : QString();
    return e;
}

void frmSaveTran::printReceipt()
{
    guarded(session(), screenName(), QStringLiteral("Print"),
            [&] { PrintReceipt(session(), receiptEntry(savedRowToPrint())); });
}

QWidget* openfrmSaveTran(Session& session, QWidget* parent)
{
    return new frmSaveTran(session, parent);
}

} // namespace kovira
