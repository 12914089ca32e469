#include "interest/YearVoucher.h"

#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"

namespace kovira {

qint64 CheckYearVoucher(Session& session, const QString& title, const YearVoucher& v, const QString& acNo,
                        const QString& noAccount)
{
    if (!v.date.isValid())
        refuseWithNotice(session, title, QStringLiteral("Enter the date of the payment."));
    if (v.date > session.WorkingDate)
        refuseWithNotice(session, title,
                         QStringLiteral("The date of the payment cannot be after the working date %1.")
                             .arg(session.WorkingDate.toString(QStringLiteral("dd/MM/yyyy"))));
    if (!CheckDayOpen(session, v.date, true))
        throw Refused(QStringLiteral("day not open"));
    if (acNo.isEmpty())
        refuseWithNotice(session, title, noAccount);
    if (v.vouNo < 0)
        refuseWithNotice(session, title, QStringLiteral("The voucher number cannot be below 0."));
    // An empty cheque number reads as 0: a cash payment.
    const std::optional<qint64> chq = parseTypedInteger(v.chqNo);
    if (!chq || *chq < 0)
        refuseWithNotice(session, title,
                         QStringLiteral("The cheque number \"%1\" is not a number.").arg(v.chqNo.trimmed()));
    if (v.payingHead.isEmpty() || !HeadExists(session, v.payingHead))
        refuseWithNotice(session, title,
                         QStringLiteral("The paying head \"%1\" is not in the chart of accounts.").arg(v.payingHead));
    return *chq;
}

qint64 TakeYearVoucherNumber(Session& session, const QString& title, const NumberSeriesDef& series, qint64 typed,
                             qint64 proposedVouNo, qint64 storedVouNo)
{
    Database& db = session.db();
    if (typed == 0)
        return NumberSeries::take(db, series);
    if (storedVouNo > 0 && typed == storedVouNo)
        return typed;
    if (NumberSeries::claim(db, series, typed))
        return typed;
    if (typed == proposedVouNo && storedVouNo == 0)
        return NumberSeries::take(db, series);
    refuseWithNotice(session, title, QStringLiteral("Voucher No %1 is already in use.").arg(typed));
}

} // namespace kovira
