#include "savings/frmDSaveTran.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "ledger/AccountLookups.h"
#include "ledger/TranMast.h"
#include "printing/ShortReceipt.h"
#include "savings/frmOtherSavingTran.h"

#include <QPushButton>
#include <QSqlRecord>

namespace kovira {

namespace {

TranKind dividendSavingKind()
{
    TranKind k;
    k.screenName = QStringLiteral("frmDSaveTran");
    k.caption = QStringLiteral("Dividand Saving Transaction");
    k.kind = AccountKind::DSAV;
    k.masterTable = QStringLiteral("DSaveMast");
    k.masterKey = QStringLiteral("Sno");
    k.masterName = QStringLiteral("Name");
    k.masterMember = QStringLiteral("MemNo");
    k.typeGroup = QStringLiteral("SAVING");
    k.accountCaption = QStringLiteral("Saving No");
    k.memberField = false;
    k.balanceAfter = false;
    k.proposeReceiptNo = false;
    k.auditGuard = false;
    k.debitHeadLabel = QStringLiteral("lblDr_Ac");
    return k;
}

} // namespace

frmDSaveTran::frmDSaveTran(Session& session, QWidget* parent, double RcptNo)
    : QtTranForm(session, dividendSavingKind(), RcptNo, parent)
{
    connect(button(QStringLiteral("cmdPrint")), &QPushButton::clicked, this, [this] { PrintShortReceipt(); });
    load();
}

void frmDSaveTran::showRecord(const QSqlRecord& row)
{
    QtTranForm::showRecord(row);
    // The holder of the row's account, a blank before the name; an account
    // missing from the master shows the blank alone.
    guarded(session(), screenName(), QStringLiteral("Store"), [&] {
        const QString name = GetAccountName(session(), form().text(QStringLiteral("txtAcNo")), kind().kind);
        form().setText(QStringLiteral("lblMName"), QLatin1Char(' ') + name.trimmed());
    });
}

ShortReceiptEntry frmDSaveTran::receiptEntry()
{
    return shortReceiptEntryOf(*this);
}

void frmDSaveTran::PrintShortReceipt()
{
    guarded(session(), screenName(), QStringLiteral("Print"),
            [&] { kovira::PrintShortReceipt(session(), receiptEntry()); });
}

QWidget* openfrmDSaveTran(Session& session, QWidget* parent)
{
    return new frmDSaveTran(session, parent);
}

} // namespace kovira
