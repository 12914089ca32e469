#include "savings/frmDSaveTran.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "ledger/AccountLookups.h"
#include "ledger/TranMast.h"

#include <QSqlRecord>

namespace kovira {

frmDSaveTran::frmDSaveTran(Session& session, QWidget* parent, double RcptNo)
    : QtTranForm(session,
                 {.screenName = "frmDSaveTran", .caption = "Dividand Saving Transaction", .kind = AccountKind::DSAV,
                  .masterTable = "DSaveMast", .masterKey = "Sno", .typeGroup = "SAVING",
                  .accountCaption = "Saving No", .memberField = false, .balanceAfter = false,
                  .proposeReceiptNo = false, .auditGuard = false, .debitHeadLabel = "lblDr_Ac",
                  .shortReceipt = true},
                 RcptNo, parent)
{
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

QWidget* openfrmDSaveTran(Session& session, QWidget* parent)
{
    return new frmDSaveTran(session, parent);
}

} // namespace kovira
