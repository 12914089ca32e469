#include "deposits/frmPigmiTran.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "deposits/DepositReceipts.h"
#include "deposits/frmPigmiTranAdvance.h"
#include "ledger/AccountNo.h"
#include "ledger/TranMast.h"

#include <QPushButton>
#include <QSqlQuery>

namespace kovira {

namespace {

TranKind handInKind(Session& session)
{
    // The receipt number fills itself only where the society asks it.
    const bool autoNo =
        session.PolicyIni.GetValue(QStringLiteral("PIPG"), QStringLiteral("AutoRecNo")) == QLatin1String("Y");
    return {.screenName = "frmPigmiTran", .caption = "Daily Deposit Transaction", .kind = AccountKind::PIPG,
            .masterTable = "Pipagent", .masterKey = "Ano", .masterName = "AName", .typeGroup = "DAILY DEPOSIT",
            .accountCaption = "Num", .memberField = false, .balanceAfter = false, .proposeReceiptNo = autoNo,
            .auditGuard = false, .rptMod = WriterCode::PENT, .postingKey = "DailyPosting", .accountColumn = "Ano",
            .accountWidth = 4, .accountLabel = "lblAno"};
}

} // namespace

frmPigmiTran::frmPigmiTran(Session& session, QWidget* parent, double RcptNo)
    : QtTranForm(session, handInKind(session), RcptNo, parent)
{
    frmPigmiTranAdvance::setUpDailyEntry(*this);
    load();
}

void frmPigmiTran::afterSaved(bool)
{
    // An agent has no balance of its own here.
    form().setText(QStringLiteral("txtBalance"), QStringLiteral("0"));
    if (rows().onRow())
        offerReceipt(rows().current().value(QStringLiteral("Rno")).toLongLong());
}

void frmPigmiTran::offerReceipt(qint64 rno)
{
    guarded(session(), screenName(), QStringLiteral("Print"), [&] {
        // The row just stored, by its Rno: never another agent's hand-in of the same number.
        OfferReceipt(session(), [&] { return buildHandInReceipt(session(), rno); });
    });
}

// Leaving the agent number: padded to four characters; an unknown agent
// keeps the focus; a known one shows the agent's name, which becomes the
// narration.
bool frmPigmiTran::validateField(const QString& name)
{
    if (name != QLatin1String("txtAcNo"))
        return QtTranForm::validateField(name);
    return accountNoCheck(
        [this](const QString& ano) {
            QSqlQuery q = session().db().query(QStringLiteral("SELECT AName FROM Pipagent WHERE Ano = ?"), {ano});
            if (!q.next())
                return false;
            const QString agent = q.value(0).isNull() ? QString() : q.value(0).toString();
            form().setText(QStringLiteral("lblMName"), agent);
            form().setText(QStringLiteral("txtBalance"), QStringLiteral("0"));
            form().setText(QStringLiteral("txtNarration"), agent);
            return true;
        },
        kind().accountWidth, true);
}

QWidget* openfrmPigmiTran(Session& session, QWidget* parent)
{
    return new frmPigmiTran(session, parent);
}

} // namespace kovira
