#include "interest/DividendPayment.h"

#include "core/Notice.h"
#include "core/Session.h"
#include "ledger/TranMast.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Dividand Payment");

[[noreturn]] void refuseAuthorised(Session& session, qint64 vouNo, const QString& what)
{
    refuseWithNotice(session, kTitle,
                     QStringLiteral("The scroll entry of voucher %1 is authorised; the voucher can no longer be %2.")
                         .arg(vouNo)
                         .arg(what));
}

} // namespace

const YearVoucherBook& dividendVouchers()
{
    static const YearVoucherBook book{
        .title = kTitle,
        .table = QStringLiteral("Dividand"),
        .account = QStringLiteral("Mno"),
        .year = QStringLiteral("Div_Year"),
        .amount = QStringLiteral("Div_Amt"),
        .head = QStringLiteral("Div_Ac"),
        .paid = QStringLiteral("PDate"),
        .vouNo = QStringLiteral("VouNo"),
        .payingHead = QStringLiteral("CashbkAc"),
        .chqNo = QStringLiteral("ChqNo"),
        .narration = QStringLiteral("Narration"),
        .code = AccountKind::DIVD,
        .accountKind = QStringLiteral("MEMB"),
        .memberAccount = true,
        .noHead = QStringLiteral("0"),
        .noYear = QStringLiteral("Member %1 has no dividend of the year %2."),
        .yearPaid = QStringLiteral("The dividend of the year %2 of member %1 is already settled."),
        .badHead = QStringLiteral("The dividend head \"%1\" of the year %2 is not in the chart of accounts."),
        .nothingToPay = QStringLiteral("Choose at least one year with a dividend to pay."),
        .noAccount = QStringLiteral("Enter the member number."),
    };
    return book;
}

std::optional<ScrollLine> dividendScrollLine(Database& db, const QString& mno, const QDate& date)
{
    const QVariant rno = db.scalar(QStringLiteral("SELECT MIN(Rno) FROM ScrollMast WHERE M_Type = 'DIVD' AND "
                                                  "ScrollType = 'Payment' AND AcNo = ? AND TranDate = ?"),
                                   {mno, dateParam(date)});
    if (rno.isNull())
        return std::nullopt;
    return ReadScrollLine(db, rno.toLongLong());
}

qint64 SaveDividendVoucher(Session& session, const DividendVoucher& v, qint64 storedVouNo, qint64 proposedVouNo,
                           qint64 proposedScrollNo)
{
    Database& db = session.db();
    const QString mno = v.mno.trimmed();
    bool stored = false;
    std::optional<ScrollLine> storedLine;
    YearVoucherSteps steps;
    steps.held = [&] {
        if (storedVouNo <= 0)
            return;
        const std::optional<StoredYearVoucher> s = readYearVoucher(db, dividendVouchers(), storedVouNo);
        if (!s)
            refuseWithNotice(session, kTitle,
                             QStringLiteral("Voucher %1 is no longer stored; nothing was saved.").arg(storedVouNo));
        stored = true;
        storedLine = dividendScrollLine(db, s->acNo, s->voucher.date);
        if (storedLine && storedLine->authorised())
            refuseAuthorised(session, storedVouNo, QStringLiteral("changed"));
    };
    // The cashier's scroll: a new voucher gets its payment line; a stored one
    // carries its line along to the new date and amount.
    steps.posted = [&](qint64, double total) {
        ScrollLine line;
        if (storedLine) {
            line = *storedLine;
            if (v.scrollNo > 0)
                line.scrollNo = v.scrollNo;
        } else {
            line.scrollNo = v.scrollNo;
            line.mType = AccountKind::DIVD;
            line.scrollType = QStringLiteral("Payment");
            line.narration = QStringLiteral("Dividand Payment");
        }
        if (!stored || storedLine) {
            line.tranDate = v.date;
            line.acNo = mno;
            line.recNo = 0;
            line.crAmt = 0;
            line.drAmt = total;
            SaveScrollLine(session, line, proposedScrollNo);
        }
    };
    return PostYearVoucher(session, dividendVouchers(), v, mno, storedVouNo, proposedVouNo, steps);
}

void RemoveDividendVoucher(Session& session, qint64 vouNo)
{
    RemoveYearVoucher(session, dividendVouchers(), vouNo, [&](const StoredYearVoucher& s) {
        const std::optional<ScrollLine> line = dividendScrollLine(session.db(), s.acNo, s.voucher.date);
        if (!line)
            return;
        if (line->authorised())
            refuseAuthorised(session, vouNo, QStringLiteral("removed"));
        RemoveScrollLine(session, line->rno);
    });
}

} // namespace kovira
