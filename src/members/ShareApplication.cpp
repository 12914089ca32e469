#include "members/ShareApplication.h"

#include "core/Dialogs.h"
#include "platform/Errors.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/MasterRecordset.h"
#include <algorithm>

#include "ledger/NumberSeries.h"
#include "ledger/ReceiptLookups.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "core/Notice.h"
#include "members/MemberRegister.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Share Application");

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, kTitle, text);
}

[[noreturn]] void refuseNumbered(Session& session, int no)
{
    refuseWithMessage(session, no);
}

} // namespace

QString NextApplicationNo(Database& db)
{
    const QVariant greatest = db.scalar(QStringLiteral("SELECT MAX(MNO) FROM ShareApplicationForm"));
    QString next = NumberAfter(greatest.isNull() ? QString() : greatest.toString());
    while (next.size() == 6 && ApplicationExists(db, next))
        next = NumberAfter(next);
    return next;
}

bool ApplicationExists(Database& db, const QString& mno)
{
    return db.query(QStringLiteral("SELECT 1 FROM ShareApplicationForm WHERE MNO = ?"), {mno.trimmed()}).next();
}

qint64 NextApplicationReceiptNo(Session& session)
{
    const qint64 receipt = NextReceiptNo(session);
    if (receipt == 0)
        return 0;
    return std::max(receipt, NumberSeries::propose(session.db(), voucherSeries(session, AccountKind::CASH)));
}

void CheckShareApplicationSave(Session& session, const QSqlRecord& application, bool adding, bool numberProposed,
                               const ShareApplicationPayment& payment)
{
    const QDate date = storedDate(application.value(QStringLiteral("OP_DT")));
    if (!date.isValid())
        refuse(session, QStringLiteral("Type the date of the application."));
    if (!CheckDayOpen(session, date))
        throw Refused(QStringLiteral("day not open"));
    if (date > session.WorkingDate)
        refuseNumbered(session, 43);
    if (!adding)
        return;

    const QString mno = application.value(QStringLiteral("MNO")).toString().trimmed();
    if (mno.isEmpty())
        refuse(session, QStringLiteral("Type the application number."));
    if (mno.size() != 6)
        refuse(session, QStringLiteral("An application number has 6 characters: \"%1\" cannot be one.").arg(mno));
    if (!numberProposed && ApplicationExists(session.db(), mno))
        refuseNumbered(session, 7);

    if (roundPaise(payment.amount) <= 0)
        refuse(session, QStringLiteral("Type the amount paid with the application."));
    if (payment.shareApplHead.trimmed().isEmpty())
        refuse(session, QStringLiteral("Type the share application head."));
    if (payment.cashHead.trimmed().isEmpty())
        refuse(session, QStringLiteral("Type the cash or bank head."));
    for (const QString& head : {payment.shareApplHead, payment.cashHead})
        if (!HeadExists(session, head))
            refuse(session, QStringLiteral("There is no ledger head \"%1\".").arg(head));
}

QSqlRecord SaveNewShareApplication(Session& session, QSqlRecord application, bool numberProposed,
                                   ShareApplicationPayment& payment)
{
    Database& db = session.db();
    Transaction t(db);
    LockNumbering(db, QStringLiteral("ShareApplicationForm"));

    QString mno = application.value(QStringLiteral("MNO")).toString().trimmed();
    if (numberProposed)
        mno = NextApplicationNo(db);
    else if (ApplicationExists(db, mno))
        throw KoviraError(QStringLiteral("The application number %1 was given at another desk; nothing was saved.")
                              .arg(mno));
    if (mno.size() != 6)
        throw KoviraError(QStringLiteral("No application number is free after %1; nothing was saved.").arg(mno));
    application.setValue(QStringLiteral("MNO"), mno);

    const QDate date = storedDate(application.value(QStringLiteral("OP_DT")));
    const double amount = roundPaise(payment.amount);
    if (!date.isValid() || amount <= 0)
        throw KoviraError(QStringLiteral("An application needs its date and the amount paid; nothing was saved."));
    if (payment.recNoProposed && payment.recNo != 0)
        payment.recNo = std::max(NumberSeries::take(db, receiptSeries(session)),
                                 NumberSeries::take(db, voucherSeries(session, AccountKind::CASH)));

    const QSqlRecord saved =
        MasterRecordset(db, QStringLiteral("ShareApplicationForm"), {QStringLiteral("MNO")}).insertRow(application);

    // The cash book's form of money received: the cash or bank head in Cr_Ac
    // with the amount in Dr_Amt, so the cash head is debited and the share
    // application head (Dr_Ac) credited.
    TranRow row;
    row.TranDate = date;
    row.Rec_No = double(payment.recNo);
    row.Cr_Ac = payment.cashHead;
    row.Dr_Ac = payment.shareApplHead;
    row.Dr_Amt = amount;
    row.Cr_Amt = 0;
    const QVariant name = application.value(QStringLiteral("NAME"));
    row.Narration = name.isNull() ? QString("") : name.toString();
    row.M_Type = AccountKind::CASH;
    row.RptMod = AccountKind::CASH;
    insertTranRow(db, row);

    t.commit();
    return saved;
}

} // namespace kovira
