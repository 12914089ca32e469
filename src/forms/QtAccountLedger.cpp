#include "forms/QtAccountLedger.h"
#include "core/Language.h"

#include "core/Dialogs.h"
#include "core/Session.h"
#include "forms/QtScreenHost.h"
#include "ledger/TranMast.h"

#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QVariant>
#include <QWidget>

namespace kovira {

namespace {

AccountLedgerFactory& ledgerFactory()
{
    static AccountLedgerFactory factory;
    return factory;
}

} // namespace

void setAccountLedgerScreen(AccountLedgerFactory factory)
{
    ledgerFactory() = std::move(factory);
}

QWidget* openAccountLedger(Session& session, QWidget* opener, const AccountLedgerRequest& request)
{
    if (!ledgerFactory())
        return nullptr;
    QWidget* screen = ledgerFactory()(session, nullptr);
    if (!screen)
        return nullptr;
    screen->setProperty("Gtp", request.Gtp);
    screen->setProperty("Tab_Name", request.Tab_Name);
    screen->setProperty("Ser_fild", request.Ser_fild);
    screen->setProperty("Ret_fild", request.Ret_fild);
    if (auto* label = screen->findChild<QLabel*>(QStringLiteral("lblCashAc")); label && !request.accountLabel.isEmpty())
        label->setText(request.accountLabel);
    if (auto* account = screen->findChild<QLineEdit*>(QStringLiteral("txtAcName")))
        account->setText(request.acNo);
    // A ledger is read: it opens also for a user whose rights do not reach
    // the ledger items, and what it opens in turn goes by its right.
    openScreenToRead(opener, screen->objectName(), [screen] { return screen; });
    QMetaObject::invokeMethod(screen, "cmdShow_Click");
    return screen;
}

QWidget* openHeadLedger(Session& session, QWidget* opener, const QString& head, const QString& title)
{
    if (head.isEmpty())
        return nullptr;
    AccountLedgerRequest ledger;
    ledger.Gtp = QStringLiteral("G");
    ledger.acNo = head;
    if (QWidget* screen = openAccountLedger(session, opener, ledger))
        return screen;
    MessageRequest r;
    r.title = title;
    r.text = QStringLiteral("The ledger of \"%1\" cannot be shown here: this program has no ledger screen yet.").arg(head);
    r.icon = MessageIcon::Information;
    session.dlg().message(r);
    return nullptr;
}

QWidget* openLoanLedger(Session& session, QWidget* opener, const QString& lno)
{
    if (lno.isEmpty())
        return nullptr;
    AccountLedgerRequest r;
    r.Gtp = AccountKind::LOAN;
    r.Tab_Name = QStringLiteral("LoanIndex");
    r.Ser_fild = QStringLiteral("NAME");
    r.Ret_fild = QStringLiteral("LNO");
    r.accountLabel = LanguageCaption(session, QStringLiteral("lblLno")).text;
    r.acNo = lno;
    return openAccountLedger(session, opener, r);
}

} // namespace kovira
