#include "forms/QtAccountLedger.h"

#include "forms/QtScreenHost.h"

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
    showScreen(opener, screen);
    QMetaObject::invokeMethod(screen, "cmdShow_Click");
    return screen;
}

} // namespace kovira
