#include "interest/InterestPayment.h"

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

const QString kTitle = QStringLiteral("Interest Payment");

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, kTitle, text);
}

// The unpaid compulsory-saving rows of an account and year.
const QString kUnpaidRows =
    QStringLiteral("AcNo = ? AND Int_Year = ? AND Int_Type = 'CSAV' AND Int_PDate IS NULL");

} // namespace

NumberSeriesDef interestVoucherSeries()
{
    return {QStringLiteral("All_Inte.Int_VouNo"), QString(), QStringLiteral("All_Inte"), QStringLiteral("Int_VouNo"),
            QString(), {}};
}

double GetYearInterestAmount(Database& db, const QString& acNo, const QString& year)
{
    return roundPaise(db.scalar(QStringLiteral("SELECT SUM(Int_Amt_Cr) FROM All_Inte WHERE ") + kUnpaidRows,
                                {acNo.trimmed(), year.trimmed()})
                          .toDouble());
}

QString GetYearInterestHead(Database& db, const QString& acNo, const QString& year)
{
    const QList<QSqlRecord> r = db.records(
        QStringLiteral("SELECT Int_InterestAc FROM All_Inte WHERE AcNo = ? AND Int_Year = ? AND Int_Type = 'CSAV' "
                       "ORDER BY CASE WHEN Int_PDate IS NULL THEN 0 ELSE 1 END, TnkNo"),
        {acNo.trimmed(), year.trimmed()});
    return r.isEmpty() ? QString() : r.first().value(0).toString().trimmed();
}

QStringList unpaidInterestYears(Database& db, const QString& acNo)
{
    QStringList years;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT DISTINCT Int_Year FROM All_Inte WHERE AcNo = ? AND Int_Type = 'CSAV' AND "
                            "Int_PDate IS NULL AND Int_Year IS NOT NULL ORDER BY Int_Year"),
             {acNo.trimmed()})) {
        const QString year = r.value(0).toString().trimmed();
        if (!year.isEmpty() && !years.contains(year))
            years << year;
    }
    return years;
}

QList<AccountInterestRow> accountInterestRows(Database& db, const QString& acNo)
{
    QList<AccountInterestRow> rows;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT Int_Year, Int_Amt_Cr, Int_PDate FROM All_Inte "
                                                         "WHERE AcNo = ? AND Int_Type = 'CSAV' ORDER BY Int_Year, TnkNo"),
                                          {acNo.trimmed()}))
        rows.append({r.value(0).toString().trimmed(), r.value(1).toDouble(), storedDate(r.value(2))});
    return rows;
}

QList<qint64> interestVoucherNumbers(Database& db)
{
    QList<qint64> numbers;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT DISTINCT Int_VouNo FROM All_Inte WHERE Int_VouNo > 0 ORDER BY Int_VouNo")))
        numbers << qint64(r.value(0).toDouble());
    return numbers;
}

std::optional<StoredInterestVoucher> readInterestVoucher(Database& db, qint64 vouNo)
{
    if (vouNo <= 0)
        return std::nullopt;
    const QList<QSqlRecord> rows = db.records(
        QStringLiteral("SELECT AcNo, Int_Type, Int_PDate, Int_ChqNo, Int_CashBkAc, Int_PDetail, Int_Year, Int_Amt_Cr, "
                       "Int_InterestAc FROM All_Inte WHERE Int_VouNo = ? ORDER BY Int_Year, TnkNo"),
        {vouNo});
    if (rows.isEmpty())
        return std::nullopt;
    StoredInterestVoucher s;
    InterestVoucher& v = s.voucher;
    const QSqlRecord& first = rows.first();
    v.vouNo = vouNo;
    v.acNo = first.value(0).toString().trimmed();
    s.kind = first.value(1).toString().trimmed();
    v.date = storedDate(first.value(2));
    const double chq = first.value(3).toDouble();
    v.chqNo = chq == 0 ? QString() : numberText(chq);
    v.payingHead = first.value(4).toString().trimmed();
    v.narration = first.value(5).toString();
    // One line per year: the rows of a year paid together add up.
    for (const QSqlRecord& r : rows) {
        const QString year = r.value(6).toString().trimmed();
        const qsizetype at = v.years.indexOf(year);
        if (at >= 0) {
            s.amounts[at] = roundPaise(s.amounts[at] + r.value(7).toDouble());
            continue;
        }
        v.years << year;
        s.amounts << roundPaise(r.value(7).toDouble());
        s.heads << r.value(8).toString().trimmed();
    }
    return s;
}

qint64 PostInterestVoucher(Session& session, const InterestVoucher& given, qint64 proposedVouNo)
{
    Database& db = session.db();
    InterestVoucher v = given;
    v.acNo = v.acNo.trimmed();
    v.payingHead = v.payingHead.trimmed();

    const qint64 chq =
        CheckYearVoucher(session, kTitle, v, v.acNo, QStringLiteral("Enter the compulsory saving account number."));

    Transaction t(db);
    // The account's unpaid rows held first: a voucher paying them at another
    // desk meanwhile is waited for, and the years it paid read as paid.
    lockRows(db, QStringLiteral("All_Inte"), QStringLiteral("AcNo = ? AND Int_Type = 'CSAV' AND Int_PDate IS NULL"),
                {v.acNo});

    // Each year once, each an unpaid year of the account; the rows of a year
    // are paid together, one ledger row for each interest head among them.
    struct Line {
        QString year;
        QString head;
        double amount = 0;
    };
    QList<Line> lines;
    QStringList seen;
    const QStringList unpaid = unpaidInterestYears(db, v.acNo);
    for (const QString& typed : v.years) {
        const QString year = typed.trimmed();
        if (year.isEmpty())
            continue;
        if (seen.contains(year))
            refuse(session, QStringLiteral("The year %1 stands twice on the voucher.").arg(year));
        seen << year;
        if (!unpaid.contains(year))
            refuse(session, QStringLiteral("Account %1 has no unpaid interest of the year %2.").arg(v.acNo, year));
        const qsizetype first = lines.size();
        for (const QSqlRecord& r : db.records(
                 QStringLiteral("SELECT Int_InterestAc, Int_Amt_Cr FROM All_Inte WHERE ") + kUnpaidRows +
                     QStringLiteral(" ORDER BY TnkNo"),
                 {v.acNo, year})) {
            const QString head = r.value(0).toString().trimmed();
            qsizetype at = -1;
            for (qsizetype i = first; i < lines.size(); ++i)
                if (lines[i].head.compare(head, Qt::CaseInsensitive) == 0)
                    at = i;
            if (at < 0) {
                lines.append({year, head, 0});
                at = lines.size() - 1;
            }
            lines[at].amount = roundPaise(lines[at].amount + r.value(1).toDouble());
        }
    }
    if (seen.size() > kInterestVoucherYears)
        refuse(session, QStringLiteral("A voucher pays at most %1 years.").arg(kInterestVoucherYears));
    QList<Line> paid;
    for (const Line& line : lines) {
        if (line.amount <= 0)
            continue;
        if (line.head.isEmpty() || !HeadExists(session, line.head))
            refuse(session, QStringLiteral("The interest head \"%1\" of the year %2 is not in the chart of accounts.")
                                .arg(line.head, line.year));
        paid.append(line);
    }
    if (paid.isEmpty())
        refuse(session, QStringLiteral("Choose at least one year with interest to pay."));

    const qint64 vouNo = TakeYearVoucherNumber(session, kTitle, interestVoucherSeries(), v.vouNo, proposedVouNo);

    QStringList marked;
    for (const Line& line : paid) {
        if (!marked.contains(line.year)) {
            db.exec(QStringLiteral("UPDATE All_Inte SET Int_PDate = ?, Int_VouNo = ?, Int_CashBkAc = ?, Int_ChqNo = ?, "
                                   "Int_PDetail = ? WHERE ") +
                        kUnpaidRows,
                    {dateParam(v.date), double(vouNo), v.payingHead, double(chq), v.narration.trimmed(), v.acNo,
                     line.year});
            marked << line.year;
        }
        TranRow r;
        r.Rec_No = double(vouNo);
        r.M_Type = AccountKind::INTE;
        r.AcNo = v.acNo;
        r.TranDate = v.date;
        r.TranType = QStringLiteral("");
        r.Cr_Amt = line.amount;
        r.Dr_Amt = 0;
        r.Cr_Ac = v.payingHead;
        r.Dr_Ac = line.head;
        r.Chq_No = QString::number(chq);
        r.Narration = v.narration.trimmed();
        r.RptMod = AccountKind::INTE;
        insertTranRow(db, r);
    }
    t.commit();
    return vouNo;
}

void RemoveInterestVoucher(Session& session, qint64 vouNo)
{
    Database& db = session.db();
    const std::optional<StoredInterestVoucher> stored = readInterestVoucher(db, vouNo);
    if (!stored)
        refuse(session, QStringLiteral("Voucher %1 is not stored.").arg(vouNo));
    if (!CheckDayOpen(session, stored->voucher.date, true))
        throw Refused(QStringLiteral("day not open"));
    Transaction t(db);
    removeLedgerRows(db, QStringLiteral("RptMod = 'INTE' AND M_Type = 'INTE' AND Rec_No = ?"), {double(vouNo)});
    db.exec(QStringLiteral("UPDATE All_Inte SET Int_PDate = NULL, Int_VouNo = NULL, Int_CashBkAc = NULL, "
                           "Int_ChqNo = NULL, Int_PDetail = NULL WHERE Int_VouNo = ?"),
            {double(vouNo)});
    t.commit();
}

} // namespace kovira
