#include "books/VoucherPosting.h"

#include "core/Dialogs.h"
#include "core/Notice.h"
#include "platform/Errors.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/ProcessLog.h"
#include "core/Session.h"
#include "ledger/Validations.h"

#include <QTime>

namespace kovira {

namespace {

[[noreturn]] void refuse(Session& session, const QString& title, const QString& text)
{
    refuseWithNotice(session, title, text);
}

} // namespace

void CheckVoucherDate(Session& session, const QDate& date, const QString& title)
{
    if (!date.isValid())
        refuse(session, title, QStringLiteral("Type the date of the voucher."));
    if (session.FinYearStart.isValid() && session.FinYearEnd.isValid()
        && (date < session.FinYearStart || date > session.FinYearEnd))
        refuse(session, title,
               QStringLiteral("The date %1 lies outside the financial year %2 (%3 to %4).")
                   .arg(date.toString(QStringLiteral("dd/MM/yyyy")), session.FinYear,
                        session.FinYearStart.toString(QStringLiteral("dd/MM/yyyy")),
                        session.FinYearEnd.toString(QStringLiteral("dd/MM/yyyy"))));
    if (session.WorkingDate.isValid() && date > session.WorkingDate) {
        ShowMessage(session, 43, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("after the working date"));
    }
    if (!CheckDayOpen(session, date))
        throw Refused(QStringLiteral("day not open"));
}

bool CheckVoucherLine(Session& session, int line, double credit, double debit, bool named, const QString& title)
{
    const double cr = roundPaise(credit), dr = roundPaise(debit);
    if (cr < 0 || dr < 0)
        refuseWithNotice(session, title,
                         QStringLiteral("Line %1: an amount cannot be below 0. A credit goes in the Cr. Amt column, a "
                                        "debit in the Dr. Amt column; nothing was saved.")
                             .arg(line));
    if (cr > 0 || dr > 0)
        return true;
    if (named)
        refuseWithNotice(session, title,
                         QStringLiteral("Line %1 has no amount. Type its Cr. Amt or Dr. Amt, or take the line out "
                                        "with Delete; nothing was saved.")
                             .arg(line));
    return false;
}

void CheckVoucherNumber(Session& session, const NumberSeriesDef& series, const VoucherNumber& number,
                        const QString& title)
{
    if (number.typed < 0)
        refuse(session, title, QStringLiteral("A voucher number is a whole number above 0."));
    if (number.takeNext())
        return;
    if (NumberSeries::inUse(session.db(), series, number.typed))
        refuse(session, title,
               QStringLiteral("The voucher number %1 is given already. Leave the number proposed, or type "
                              "one that is not in use.")
                   .arg(number.typed));
}

qint64 TakeVoucherNumber(Session& session, const NumberSeriesDef& series, const VoucherNumber& number)
{
    Database& db = session.db();
    if (number.takeNext())
        return takeProposedNumber(session, series, number.typed == 0 ? 0 : number.proposed);
    // A typed number: the series' lock is taken all the same, so a desk
    // taking the next number at this moment waits for this save.
    const qint64 next = NumberSeries::take(db, series);
    if (number.typed < next && NumberSeries::inUse(db, series, number.typed))
        throw KoviraError(
            QStringLiteral("The voucher number %1 was given at another desk; nothing was saved.").arg(number.typed));
    return number.typed;
}

void LogVoucherChange(Session& session, const QString& screenName, const QString& controlName,
                      const QString& action, const QString& rptMod, double recNo, qint64 rno)
{
    QString step = QStringLiteral("%1 %2 %3 voucher %4")
                       .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), action, rptMod)
                       .arg(qint64(recNo));
    if (rno != 0)
        step += QStringLiteral(" (row %1)").arg(rno);
    LogProcessStep(session, screenName, controlName, step);
}

} // namespace kovira
