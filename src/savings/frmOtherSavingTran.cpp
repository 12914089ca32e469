#include "savings/frmOtherSavingTran.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "core/TypedInput.h"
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

ShortReceiptEntry shortReceiptEntryOf(const QtTranForm& screen)
{
    const QtForm& f = screen.form();
    ShortReceiptEntry e;
    e.recNo = f.text(QStringLiteral("txtRec_No"));
    e.tranDate = parseTypedDate(f.text(QStringLiteral("dtpTranDate"))).value_or(QDate());
    e.acNo = f.text(QStringLiteral("txtAcNo"));
    e.name = f.text(QStringLiteral("lblMName"));
    e.narration = f.text(QStringLiteral("txtNarration"));
    e.crAmt = f.text(QStringLiteral("txtCr_Amt"));
    e.kind = screen.kind().kind;
    return e;
}

frmOtherSavingTran::frmOtherSavingTran(Session& session, QWidget* parent, double RcptNo)
    : QtTranForm(session, specialSavingKind(), RcptNo, parent)
{
    connect(button(QStringLiteral("cmdPrint")), &QPushButton::clicked, this, [this] { PrintShortReceipt(); });
    load();
}

ShortReceiptEntry frmOtherSavingTran::receiptEntry() const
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
