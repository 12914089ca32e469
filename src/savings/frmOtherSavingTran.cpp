#include "savings/frmOtherSavingTran.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "core/NumberFormat.h"
#include "core/TypedInput.h"
#include "platform/db/StoredDate.h"
#include "ledger/TranMast.h"
#include "printing/ShortReceipt.h"

#include <QPushButton>

namespace kovira {

namespace {

TranKind specialSavingKind()
{
    TranKind k;
    k.screenName = QStringLiteral("frmOtherSavingTran");
    k.caption = QStringLiteral("Special Saving Transaction");
    k.kind = AccountKind::OMSV;
    k.masterTable = QStringLiteral("OMSaveMast");
    k.masterKey = QStringLiteral("Sno");
    k.masterName = QStringLiteral("Name");
    k.masterMember = QStringLiteral("MemNo");
    k.typeGroup = QStringLiteral("SAVING");
    k.accountCaption = QStringLiteral("Saving No");
    k.memberField = false;
    k.balanceAfter = false;
    k.proposeReceiptNo = false;
    return k;
}

} // namespace

ShortReceiptEntry shortReceiptEntryOf(QtTranForm& screen)
{
    const QSqlRecord row = screen.savedRowToPrint();
    ShortReceiptEntry e;
    const qint64 recNo = qint64(row.value(QStringLiteral("Rec_No")).toDouble());
    e.recNo = recNo > 0 ? QString::number(recNo) : QString();
    e.tranDate = storedDate(row.value(QStringLiteral("TranDate")));
    e.acNo = row.value(QStringLiteral("AcNo")).toString().trimmed();
    e.name = screen.form().text(QStringLiteral("lblMName")).trimmed();
    e.narration = row.value(QStringLiteral("Narration")).toString();
    const double credit = row.value(QStringLiteral("Cr_Amt")).toDouble();
    const double debit = row.value(QStringLiteral("Dr_Amt")).toDouble();
    e.crAmt = credit > 0 ? moneyText(credit) : QString();
    e.drAmt = debit > 0 ? moneyText(debit) : QString();
    e.kind = screen.kind().kind;
    return e;
}

frmOtherSavingTran::frmOtherSavingTran(Session& session, QWidget* parent, double RcptNo)
    : QtTranForm(session, specialSavingKind(), RcptNo, parent)
{
    connect(button(QStringLiteral("cmdPrint")), &QPushButton::clicked, this, [this] { PrintShortReceipt(); });
    load();
}

ShortReceiptEntry frmOtherSavingTran::receiptEntry()
{
    return shortReceiptEntryOf(*this);
}

void frmOtherSavingTran::PrintShortReceipt()
{
    guarded(session(), screenName(), QStringLiteral("Print"),
            [&] { kovira::PrintShortReceipt(session(), receiptEntry()); });
}

QWidget* openfrmOtherSavingTran(Session& session, QWidget* parent)
{
    return new frmOtherSavingTran(session, parent);
}

} // namespace kovira
