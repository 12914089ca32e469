#include "interest/DividendPayment.h"

#include "books/ScrollRegister.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"

#include <QSqlRecord>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Dividand Payment");
const QString kPayment = QStringLiteral("Payment");

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, kTitle, text);
}

// The member's scroll line of the date: the first one stored.
std::optional<ScrollLine> scrollLineOf(Database& db, const QString& mno, const QDate& date)
{
    const QVariant rno = db.scalar(QStringLiteral("SELECT MIN(Rno) FROM ScrollMast WHERE M_Type = 'DIVD' AND "
                                                  "ScrollType = 'Payment' AND AcNo = ? AND TranDate = ?"),
                                   {mno, dateParam(date)});
    if (rno.isNull())
        return std::nullopt;
    return ReadScrollLine(db, rno.toLongLong());
}

// Takes the voucher's ledger rows out and returns its years to unsettled.
void undoVoucher(Database& db, qint64 vouNo)
{
    const QString rows = QStringLiteral("RptMod = 'DIVD' AND Rec_No = ?");
    removeLedgerRows(db, rows, {vouNo});
    db.exec(QStringLiteral("UPDATE Dividand SET PDate = NULL, VouNo = NULL, CashbkAc = NULL, ChqNo = NULL, "
                           "Narration = NULL WHERE VouNo = ?"),
            {vouNo});
}

} // namespace

NumberSeriesDef dividendVoucherSeries()
{
    return {QStringLiteral("Dividand.VouNo"), QString(), QStringLiteral("Dividand"), QStringLiteral("VouNo"),
            QString(), {}};
}

double GetYearDividend(Database& db, const QString& mno, const QString& year)
{
    return db.scalar(QStringLiteral("SELECT Div_Amt FROM Dividand WHERE Mno = ? AND Div_Year = ?"),
                     {mno.trimmed(), year.trimmed()})
        .toDouble();
}

QString GetYearDividendHead(Database& db, const QString& mno, const QString& year)
{
    const QList<QSqlRecord> r = db.records(QStringLiteral("SELECT Div_Ac FROM Dividand WHERE Mno = ? AND Div_Year = ?"),
                                           {mno.trimmed(), year.trimmed()});
    return r.isEmpty() ? QStringLiteral("0") : r.first().value(0).toString().trimmed();
}

QStringList unsettledDividendYears(Database& db, const QString& mno)
{
    QStringList years;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT Div_Year FROM Dividand WHERE Mno = ? AND PDate IS NULL ORDER BY Div_Year"),
             {mno.trimmed()}))
        years << r.value(0).toString().trimmed();
    return years;
}

QList<MemberDividendYear> memberDividendYears(Database& db, const QString& mno)
{
    QList<MemberDividendYear> years;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT Div_Year, Div_Amt, PDate FROM Dividand WHERE Mno = ? ORDER BY Div_Year"),
                    {mno.trimmed()}))
        years.append({r.value(0).toString().trimmed(), r.value(1).toDouble(), storedDate(r.value(2))});
    return years;
}

QList<qint64> dividendVoucherNumbers(Database& db)
{
    QList<qint64> numbers;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT DISTINCT VouNo FROM Dividand WHERE VouNo > 0 ORDER BY VouNo")))
        numbers << qint64(r.value(0).toDouble());
    return numbers;
}

std::optional<StoredDividendVoucher> readDividendVoucher(Database& db, qint64 vouNo)
{
    const QList<QSqlRecord> rows = db.records(
        QStringLiteral("SELECT Mno, PDate, ChqNo, CashbkAc, Narration, Div_Year, Div_Amt, Div_Ac FROM Dividand "
                       "WHERE VouNo = ? ORDER BY Div_Year"),
        {vouNo});
    if (rows.isEmpty() || vouNo <= 0)
        return std::nullopt;
    StoredDividendVoucher s;
    DividendVoucher& v = s.voucher;
    const QSqlRecord& first = rows.first();
    v.vouNo = vouNo;
    v.mno = first.value(0).toString().trimmed();
    v.date = storedDate(first.value(1));
    const double chq = first.value(2).toDouble();
    v.chqNo = chq == 0 ? QString() : numberText(chq);
    v.payingHead = first.value(3).toString().trimmed();
    v.narration = first.value(4).toString();
    for (const QSqlRecord& r : rows) {
        v.years << r.value(5).toString().trimmed();
        s.amounts << r.value(6).toDouble();
        s.heads << r.value(7).toString().trimmed();
    }
    if (const std::optional<ScrollLine> line = scrollLineOf(db, v.mno, v.date)) {
        v.scrollNo = line->scrollNo;
        s.scrollRno = line->rno;
        s.scrollAuthorised = line->authorised();
    }
    return s;
}

qint64 SaveDividendVoucher(Session& session, const DividendVoucher& given, qint64 storedVouNo, qint64 proposedVouNo,
                           qint64 proposedScrollNo)
{
    Database& db = session.db();
    DividendVoucher v = given;
    v.mno = v.mno.trimmed();
    v.payingHead = v.payingHead.trimmed();

    const qint64 chq = CheckYearVoucher(session, kTitle, v, v.mno, QStringLiteral("Enter the member number."));

    Transaction t(db);
    // The member's dividend rows held first: a voucher saved for them at
    // another desk meanwhile is waited for, and its years read as settled.
    lockRows(db, QStringLiteral("Dividand"), QStringLiteral("Mno = ? OR VouNo = ?"),
                {v.mno, storedVouNo > 0 ? QVariant(double(storedVouNo)) : QVariant(-1.0)});
    std::optional<StoredDividendVoucher> stored;
    if (storedVouNo > 0) {
        stored = readDividendVoucher(db, storedVouNo);
        if (!stored)
            refuse(session, QStringLiteral("Voucher %1 is no longer stored; nothing was saved.").arg(storedVouNo));
        if (stored->scrollAuthorised)
            refuse(session, QStringLiteral("The scroll entry of voucher %1 is authorised; the voucher can no longer "
                                           "be changed.")
                                .arg(storedVouNo));
    }

    // The years: each once, each the member's and unsettled, or this voucher's.
    struct Slot {
        QString year;
        double amount;
        QString head;
    };
    QList<Slot> paid;
    QStringList seen;
    for (const QString& typed : v.years) {
        const QString year = typed.trimmed();
        if (year.isEmpty())
            continue;
        if (seen.contains(year))
            refuse(session, QStringLiteral("The year %1 stands twice on the voucher.").arg(year));
        seen << year;
        const QList<QSqlRecord> rows = db.records(
            QStringLiteral("SELECT Div_Amt, Div_Ac, PDate, VouNo FROM Dividand WHERE Mno = ? AND Div_Year = ?"),
            {v.mno, year});
        if (rows.isEmpty())
            refuse(session, QStringLiteral("Member %1 has no dividend of the year %2.").arg(v.mno, year));
        const bool settled = !rows.first().value(2).isNull();
        const bool ours = stored && qint64(rows.first().value(3).toDouble()) == storedVouNo;
        if (settled && !ours)
            refuse(session, QStringLiteral("The dividend of the year %1 of member %2 is already settled.").arg(year, v.mno));
        const double amount = roundPaise(rows.first().value(0).toDouble());
        const QString head = rows.first().value(1).toString().trimmed();
        if (amount <= 0)
            continue;
        if (head.isEmpty() || !HeadExists(session, head))
            refuse(session, QStringLiteral("The dividend head \"%1\" of the year %2 is not in the chart of accounts.")
                                .arg(head, year));
        paid.append({year, amount, head});
    }
    if (seen.size() > kDividendVoucherYears)
        refuse(session, QStringLiteral("A voucher pays at most %1 years.").arg(kDividendVoucherYears));
    if (paid.isEmpty())
        refuse(session, QStringLiteral("Choose at least one year with a dividend to pay."));

    if (stored)
        undoVoucher(db, storedVouNo);

    const qint64 vouNo = TakeYearVoucherNumber(session, kTitle, dividendVoucherSeries(), v.vouNo, proposedVouNo,
                                               stored ? storedVouNo : 0);

    double total = 0;
    for (const Slot& slot : paid) {
        db.exec(QStringLiteral("UPDATE Dividand SET PDate = ?, VouNo = ?, CashbkAc = ?, ChqNo = ?, Narration = ? "
                               "WHERE Mno = ? AND Div_Year = ?"),
                {dateParam(v.date), vouNo, v.payingHead, double(chq), v.narration.trimmed(), v.mno, slot.year});
        TranRow r;
        r.Rec_No = double(vouNo);
        r.M_Type = AccountKind::DIVD;
        r.AcNo = v.mno;
        r.Mno = v.mno;
        r.TranDate = v.date;
        r.TranType = QStringLiteral("");
        r.Cr_Amt = slot.amount;
        r.Dr_Amt = 0;
        r.Cr_Ac = v.payingHead;
        r.Dr_Ac = slot.head;
        r.Chq_No = QString::number(chq);
        r.Narration = v.narration.trimmed();
        r.RptMod = AccountKind::DIVD;
        insertTranRow(db, r);
        total += slot.amount;
    }
    total = roundPaise(total);

    // The cashier's scroll: a new voucher gets its payment line; a stored one
    // carries its line along to the new date and amount.
    ScrollLine line;
    if (stored && stored->scrollRno > 0) {
        line = *ReadScrollLine(db, stored->scrollRno);
        if (v.scrollNo > 0)
            line.scrollNo = v.scrollNo;
    } else {
        line.scrollNo = v.scrollNo;
        line.mType = AccountKind::DIVD;
        line.scrollType = kPayment;
        line.narration = QStringLiteral("Dividand Payment");
    }
    if (!stored || stored->scrollRno > 0) {
        line.tranDate = v.date;
        line.acNo = v.mno;
        line.recNo = 0;
        line.crAmt = 0;
        line.drAmt = total;
        SaveScrollLine(session, line, proposedScrollNo);
    }
    t.commit();
    return vouNo;
}

void RemoveDividendVoucher(Session& session, qint64 vouNo)
{
    Database& db = session.db();
    const std::optional<StoredDividendVoucher> stored = readDividendVoucher(db, vouNo);
    if (!stored)
        refuse(session, QStringLiteral("Voucher %1 is not stored.").arg(vouNo));
    if (!CheckDayOpen(session, stored->voucher.date, true))
        throw Refused(QStringLiteral("day not open"));
    if (stored->scrollAuthorised)
        refuse(session, QStringLiteral("The scroll entry of voucher %1 is authorised; the voucher can no longer be "
                                       "removed.")
                            .arg(vouNo));
    Transaction t(db);
    if (stored->scrollRno > 0)
        RemoveScrollLine(session, stored->scrollRno);
    undoVoucher(db, vouNo);
    t.commit();
}

} // namespace kovira
