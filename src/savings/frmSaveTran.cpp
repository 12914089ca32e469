#include "savings/frmSaveTran.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/TranMast.h"
#include "printing/CounterReceipt.h"

#include <QPushButton>

namespace kovira {

namespace {

TranKind savingKind()
{
    TranKind k;
    k.screenName = QStringLiteral("frmSaveTran");
    k.caption = QStringLiteral("Saving Transaction");
    k.kind = AccountKind::SAVE;
    k.masterTable = QStringLiteral("SaveMast");
    k.masterKey = QStringLiteral("Sno");
    k.masterName = QStringLiteral("Name");
    k.masterMember = QStringLiteral("MemNo");
    k.typeGroup = QStringLiteral("SAVING");
    k.accountCaption = QStringLiteral("Saving No");
    return k;
}

} // namespace

frmSaveTran::frmSaveTran(Session& session, QWidget* parent, double RcptNo)
    : QtTranForm(session, savingKind(), RcptNo, parent)
{
    connect(button(QStringLiteral("cmdPrint")), &QPushButton::clicked, this, [this] { printReceipt(); });
    load();
}

SavingReceiptEntry frmSaveTran::receiptEntry() const
{
    SavingReceiptEntry e;
    e.recNo = form().text(QStringLiteral("txtRec_No"));
    e.tranDate = parseTypedDate(form().text(QStringLiteral("dtpTranDate"))).value_or(QDate());
    e.acNo = form().text(QStringLiteral("txtAcNo"));
    e.name = form().text(QStringLiteral("lblMName"));
    e.narration = form().text(QStringLiteral("txtNarration"));
    e.crAmt = form().text(QStringLiteral("txtCr_Amt"));
    e.drAmt = form().text(QStringLiteral("txtDr_Amt"));
    return e;
}

void frmSaveTran::printReceipt()
{
    guarded(session(), screenName(), QStringLiteral("Print"), [&] { PrintReceipt(session(), receiptEntry()); });
}

QWidget* openfrmSaveTran(Session& session, QWidget* parent)
{
    return new frmSaveTran(session, parent);
}

} // namespace kovira
