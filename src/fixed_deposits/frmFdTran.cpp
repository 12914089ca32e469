#include "fixed_deposits/frmFdTran.h"

#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountNo.h"
#include "ledger/TranMast.h"
#include "platform/Errors.h"
#include "platform/db/StoredDate.h"

#include <QPushButton>
#include <QSqlQuery>

namespace kovira {

namespace {

TranKind fixedDepositKind()
{
    return {.screenName = "frmFdTran", .caption = "F.D. Transaction", .kind = AccountKind::FIXD,
            .masterTable = "vwFDList", .masterKey = "FdrNo", .typeGroup = "FIX DEPOSIT", .accountCaption = "F.D.No",
            .memberField = false, .balanceAfter = false, .proposeReceiptNo = false, .auditGuard = false,
            .postingKey = "FixdPosting", .accountLabel = "lblFDNo"};
}

const QString kOwnedText = QStringLiteral("This row belongs to the deposit's closing or renewal, or is its opening "
                                          "entry: it is changed only by re-opening the receipt or on the deposit "
                                          "master.");

} // namespace

frmFdTran::frmFdTran(Session& session, QWidget* parent, double RcptNo)
    : QtTranForm(session, fixedDepositKind(), RcptNo, parent)
{
    // This screen prints nothing, and keeps the bank's branch without keying it.
    for (const char* name : {"cmdPrint", "txtBranchNm", "lblBranchNm"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(false);
    load();
}

void frmFdTran::clearFields()
{
    QtTranForm::clearFields();
    // The default heads follow the screen's language where it names them.
    const QString cash = session().LenguageIni.GetValue(session().Language, QStringLiteral("cashac"));
    const QString deposit = session().LenguageIni.GetValue(session().Language, QStringLiteral("FixAc"));
    if (!cash.isEmpty())
        form().setText(QStringLiteral("txtDr_Ac"), cash);
    if (!deposit.isEmpty())
        form().setText(QStringLiteral("txtCr_Ac"), deposit);
}

bool frmFdTran::keptRowShown() const
{
    if (addMode() || !rows().onRow())
        return false;
    const QSqlRecord& row = rows().current();
    return row.value(QStringLiteral("RptMod")).toString().trimmed() == WriterCode::FCLO
           || row.value(QStringLiteral("Payment")).toString().trimmed() == PaymentMark::NewFD;
}

QString frmFdTran::keptRowText() const
{
    return kOwnedText;
}

void frmFdTran::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    QtTranForm::checkRow(stored, row, adding);
    // A new entry goes to an open receipt only.
    if (adding) {
        const QString fdrNo = row.value(QStringLiteral("AcNo")).toString().trimmed();
        const QDate closed =
            storedDate(session().db().scalar(QStringLiteral("SELECT Cl_Dt FROM FDMaster WHERE FdrNo = ?"), {fdrNo}));
        if (closed.isValid())
            refuseWithNotice(session(), kind().caption,
                             QStringLiteral("The receipt %1 was closed on %2: it takes no new entry.")
                                 .arg(fdrNo, closed.toString(QStringLiteral("dd/MM/yyyy"))));
    }
}

// Leaving the deposit number: padded to six characters; message 24 when no
// deposit stands at all, 1 for an unknown one; the holder and the balance
// shown.
bool frmFdTran::validateField(const QString& name)
{
    if (name != QLatin1String("txtAcNo"))
        return QtTranForm::validateField(name);
    return accountNoCheck([this](const QString& fdrNo) {
        Database& db = session().db();
        if (!db.query(QStringLiteral("SELECT 1 FROM vwFDList")).next()) {
            ShowMessage(session(), 24, MsgOk, QString(), MsgCrit);
            return false;
        }
        QSqlQuery q = db.query(QStringLiteral("SELECT Name FROM vwFDList WHERE FdrNo = ?"), {fdrNo});
        if (!q.next()) {
            ShowMessage(session(), 1, MsgOk, QString(), MsgCrit);
            return false;
        }
        form().setText(QStringLiteral("lblMName"), q.value(0).isNull() ? QString() : q.value(0).toString());
        form().setText(QStringLiteral("txtBalance"),
                       numberText(accountBalance(db, AccountKind::FIXD, fdrNo, session().WorkingDate)));
        return true;
    });
}

QWidget* openfrmFdTran(Session& session, QWidget* parent)
{
    return new frmFdTran(session, parent);
}

} // namespace kovira
