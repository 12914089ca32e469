#include "deposits/frmPigmiTran.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "deposits/DepositReceipts.h"
#include "deposits/frmPigmiTranAdvance.h"
#include "ledger/AccountNo.h"
#include "ledger/ReceiptPolicy.h"
#include "ledger/TranMast.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSqlQuery>

namespace kovira {

namespace {

TranKind handInKind(Session& session)
{
    TranKind k;
    k.screenName = QStringLiteral("frmPigmiTran");
    k.caption = QStringLiteral("Daily Deposit Transaction");
    k.kind = AccountKind::PIPG;
    k.rptMod = WriterCode::PENT;
    k.masterTable = QStringLiteral("Pipagent");
    k.masterKey = QStringLiteral("Ano");
    k.masterName = QStringLiteral("AName");
    k.masterMember = QStringLiteral("MemNo");
    k.typeGroup = QStringLiteral("DAILY DEPOSIT");
    k.accountCaption = QStringLiteral("Num");
    k.accountColumn = QStringLiteral("Ano");
    k.accountWidth = 4;
    k.accountLabel = QStringLiteral("lblAno");
    k.postingKey = QStringLiteral("DailyPosting");
    k.memberField = false;
    k.balanceAfter = false;
    k.auditGuard = false;
    // The receipt number fills itself only where the society asks it.
    k.proposeReceiptNo = session.PolicyIni.GetValue(QStringLiteral("PIPG"), QStringLiteral("AutoRecNo")) == QLatin1String("Y");
    return k;
}

} // namespace

frmPigmiTran::frmPigmiTran(Session& session, QWidget* parent, double RcptNo)
    : QtTranForm(session, handInKind(session), RcptNo, parent)
{
    if (session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("TrMainAc")).isEmpty())
        session.PolicyIni.WriteValue(QStringLiteral("GENERAL"), QStringLiteral("TrMainAc"), QStringLiteral("N"));
    // The receipt is offered after Update; this screen has no Print button.
    if (QPushButton* print = button(QStringLiteral("cmdPrint")))
        print->setVisible(false);
    auto* advance = new QPushButton(QStringLiteral("Advance"), form().widget());
    advance->setObjectName(QStringLiteral("cmdAdvance"));
    advance->setAutoDefault(false);
    form().buttonBar()->addWidget(advance);
    connect(advance, &QPushButton::clicked, this,
            [this] { frmPigmiTranAdvance::showShared(this->session(), this); });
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
        if (OnlineReceiptPrintEnabled(session()) != QLatin1String("Y"))
            return;
        if (Notice(session(), QStringLiteral("Confirmation"), QStringLiteral("Are you Sure to Print Receipt ? "),
                   MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            return;
        // The row just stored, by its Rno: never another agent's hand-in of the same number.
        if (const std::optional<Voucher> v = buildHandInReceipt(session(), rno))
            PrintReceipt(session(), *v);
    });
}

// Leaving the agent number: padded to four characters; an unknown agent
// keeps the focus; a known one shows the agent's name, which becomes the
// narration.
bool frmPigmiTran::validateField(const QString& name)
{
    if (name != QLatin1String("txtAcNo"))
        return QtTranForm::validateField(name);
    if (form().isLocked(name))
        return true;
    const QString typed = form().text(name);
    if (typed.trimmed().isEmpty())
        return !addMode();
    bool fine = false;
    guarded(session(), screenName(), QStringLiteral("AcNo Validate"), [&] {
        const QString ano = PadAccountNo(session(), typed, 4);
        form().setText(name, ano);
        QSqlQuery q = session().db().query(QStringLiteral("SELECT AName FROM Pipagent WHERE Ano = ?"), {ano});
        if (!q.next())
            return;
        const QString agent = q.value(0).isNull() ? QString() : q.value(0).toString();
        form().setText(QStringLiteral("lblMName"), agent);
        form().setText(QStringLiteral("txtBalance"), QStringLiteral("0"));
        form().setText(QStringLiteral("txtNarration"), agent);
        fine = true;
    });
    return fine;
}

QWidget* openfrmPigmiTran(Session& session, QWidget* parent)
{
    return new frmPigmiTran(session, parent);
}

} // namespace kovira
