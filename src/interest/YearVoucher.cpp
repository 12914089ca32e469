#include "interest/YearVoucher.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"

#include <QSqlRecord>

namespace kovira {

namespace {

// "SELECT <columns> FROM <table> WHERE <where>"
QString select(const YearVoucherBook& b, const QString& columns, const QString& where)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns, b.table, where);
}

// The account's rows of a year.
QString yearRows(const YearVoucherBook& b)
{
    return QStringLiteral("%1 = ? AND %2 = ?%3").arg(b.account, b.year, b.rows);
}

// A row still to pay, as the book reads it.
QString unpaidRow(const YearVoucherBook& b)
{
    return b.unpaid.isEmpty() ? QStringLiteral("%1 IS NULL").arg(b.paid) : b.unpaid;
}

QString unpaid(const YearVoucherBook& b)
{
    return QStringLiteral(" AND (%1)").arg(unpaidRow(b));
}

QString yearOrder(const YearVoucherBook& b)
{
    return b.order.isEmpty() ? b.year : b.year + QStringLiteral(", ") + b.order;
}

// The voucher's fields of the paid rows: set to the voucher, or emptied.
QString paymentColumns(const YearVoucherBook& b, bool empty)
{
    QStringList set;
    for (const QString* c : {&b.paid, &b.vouNo, &b.payingHead, &b.chqNo, &b.narration})
        set << *c + (empty ? QStringLiteral(" = NULL") : QStringLiteral(" = ?"));
    return set.join(QStringLiteral(", "));
}

// Takes the voucher's ledger rows out and returns its years to unpaid.
void undoVoucher(Database& db, const YearVoucherBook& b, qint64 vouNo)
{
    removeLedgerRows(db, QStringLiteral("RptMod = ? AND M_Type = ? AND Rec_No = ?"), {b.code, b.code, double(vouNo)});
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(b.table, paymentColumns(b, true), b.vouNo),
            {double(vouNo)});
}

} // namespace

NumberSeriesDef yearVoucherSeries(const YearVoucherBook& b)
{
    return {b.table + QLatin1Char('.') + b.vouNo, QString(), b.table, b.vouNo, QString(), {}};
}

QString yearVoucherNumbersQuery(const YearVoucherBook& b)
{
    return QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 > 0 ORDER BY %1").arg(b.vouNo, b.table);
}

QList<qint64> yearVoucherNumbers(Database& db, const YearVoucherBook& b)
{
    QList<qint64> numbers;
    for (const QSqlRecord& r : db.records(yearVoucherNumbersQuery(b)))
        numbers << qint64(r.value(0).toDouble());
    return numbers;
}

double yearAmount(Database& db, const YearVoucherBook& b, const QString& acNo, const QString& year)
{
    const QString where = yearRows(b) + (b.amountOfUnpaidOnly ? unpaid(b) : QString());
    return roundPaise(
        db.scalar(select(b, QStringLiteral("SUM(%1)").arg(b.amount), where), {acNo.trimmed(), year.trimmed()})
            .toDouble());
}

QString yearHead(Database& db, const YearVoucherBook& b, const QString& acNo, const QString& year)
{
    const QString order = QStringLiteral(" ORDER BY CASE WHEN %1 THEN 0 ELSE 1 END").arg(unpaidRow(b)) +
                          (b.order.isEmpty() ? QString() : QStringLiteral(", ") + b.order);
    const QList<QSqlRecord> r = db.records(select(b, b.head, yearRows(b)) + order, {acNo.trimmed(), year.trimmed()});
    return r.isEmpty() ? b.noHead : r.first().value(0).toString().trimmed();
}

QStringList unpaidYears(Database& db, const YearVoucherBook& b, const QString& acNo)
{
    QStringList years;
    const bool every = acNo.trimmed().isEmpty();
    const QString where = QStringLiteral("%1%2%3 AND %4 IS NOT NULL ORDER BY %4")
                              .arg(every ? QStringLiteral("1 = 1") : b.account + QStringLiteral(" = ?"), b.rows,
                                   unpaid(b), b.year);
    const QVariantList values = every ? QVariantList() : QVariantList{acNo.trimmed()};
    for (const QSqlRecord& r : db.records(select(b, QStringLiteral("DISTINCT ") + b.year, where), values)) {
        const QString year = r.value(0).toString().trimmed();
        if (!year.isEmpty() && !years.contains(year))
            years << year;
    }
    return years;
}

QList<VoucherYear> accountYears(Database& db, const YearVoucherBook& b, const QString& acNo)
{
    QList<VoucherYear> years;
    const QString columns = QStringList{b.year, b.amount, b.paid}.join(QStringLiteral(", "));
    const QString where = QStringLiteral("%1 = ?%2 ORDER BY %3").arg(b.account, b.rows, yearOrder(b));
    for (const QSqlRecord& r : db.records(select(b, columns, where), {acNo.trimmed()}))
        years.append({r.value(0).toString().trimmed(), r.value(1).toDouble(), storedDate(r.value(2))});
    return years;
}

std::optional<StoredYearVoucher> readYearVoucher(Database& db, const YearVoucherBook& b, qint64 vouNo)
{
    if (vouNo <= 0)
        return std::nullopt;
    const QString columns = QStringList{b.account, b.paid, b.chqNo, b.payingHead, b.narration, b.year, b.amount, b.head}
                                .join(QStringLiteral(", "));
    const QList<QSqlRecord> rows =
        db.records(select(b, columns, QStringLiteral("%1 = ? ORDER BY %2").arg(b.vouNo, yearOrder(b))), {vouNo});
    if (rows.isEmpty())
        return std::nullopt;
    StoredYearVoucher s;
    YearVoucher& v = s.voucher;
    const QSqlRecord& first = rows.first();
    v.vouNo = vouNo;
    s.acNo = first.value(0).toString().trimmed();
    v.date = storedDate(first.value(1));
    const double chq = first.value(2).toDouble();
    v.chqNo = chq == 0 ? QString() : numberText(chq);
    v.payingHead = first.value(3).toString().trimmed();
    v.narration = first.value(4).toString();
    // One line per year: the rows of a year paid together add up.
    for (const QSqlRecord& r : rows) {
        const QString year = r.value(5).toString().trimmed();
        const qsizetype at = v.years.indexOf(year);
        if (at >= 0) {
            s.amounts[at] = roundPaise(s.amounts[at] + r.value(6).toDouble());
            continue;
        }
        v.years << year;
        s.amounts << roundPaise(r.value(6).toDouble());
        s.heads << r.value(7).toString().trimmed();
    }
    return s;
}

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

qint64 PostYearVoucher(Session& session, const YearVoucherBook& b, const YearVoucher& given, const QString& account,
                       qint64 storedVouNo, qint64 proposedVouNo, const YearVoucherSteps& steps)
{
    Database& db = session.db();
    YearVoucher v = given;
    const QString acNo = account.trimmed();
    v.payingHead = v.payingHead.trimmed();
    const QString narration = v.narration.trimmed();
    const auto refuse = [&](const QString& text) { refuseWithNotice(session, b.title, text); };

    const qint64 chq = CheckYearVoucher(session, b.title, v, acNo, b.noAccount);

    Transaction t(db);
    // The account's rows held first: a voucher paying them at another desk
    // meanwhile is waited for, and the years it paid read as paid.
    lockRows(db, b.table, QStringLiteral("(%1 = ?%2) OR %3 = ?").arg(b.account, b.rows, b.vouNo),
             {acNo, storedVouNo > 0 ? double(storedVouNo) : -1.0});
    if (steps.held)
        steps.held();

    // Each year once, each the account's and unpaid, or this voucher's; the
    // rows of a year are paid together, one ledger row for each head among
    // them.
    struct Line {
        QString year;
        QString head;
        double amount = 0;
    };
    QList<Line> lines;
    QStringList seen;
    const QString columns =
        QStringList{b.head, b.amount, QStringLiteral("CASE WHEN %1 THEN 0 ELSE 1 END").arg(unpaidRow(b)), b.vouNo}
            .join(QStringLiteral(", "));
    const QString order = b.order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + b.order;
    for (const QString& typed : v.years) {
        const QString year = typed.trimmed();
        if (year.isEmpty())
            continue;
        if (seen.contains(year))
            refuse(QStringLiteral("The year %1 stands twice on the voucher.").arg(year));
        seen << year;
        const QList<QSqlRecord> rows = db.records(select(b, columns, yearRows(b)) + order, {acNo, year});
        if (rows.isEmpty())
            refuse(b.noYear.arg(acNo, year));
        const qsizetype first = lines.size();
        bool payable = false;
        for (const QSqlRecord& r : rows) {
            const bool ours = storedVouNo > 0 && qint64(r.value(3).toDouble()) == storedVouNo;
            if (r.value(2).toInt() != 0 && !ours)
                continue;
            payable = true;
            const QString head = r.value(0).toString().trimmed();
            qsizetype at = -1;
            for (qsizetype i = first; i < lines.size(); ++i)
                if (sameEngineName(lines[i].head, head))
                    at = i;
            if (at < 0) {
                lines.append({year, head, 0});
                at = lines.size() - 1;
            }
            lines[at].amount = roundPaise(lines[at].amount + r.value(1).toDouble());
        }
        if (!payable)
            refuse(b.yearPaid.arg(acNo, year));
    }
    if (seen.size() > kVoucherYears)
        refuse(QStringLiteral("A voucher pays at most %1 years.").arg(kVoucherYears));
    QList<Line> paid;
    for (const Line& line : lines) {
        if (line.amount <= 0)
            continue;
        if (line.head.isEmpty() || !HeadExists(session, line.head))
            refuse(b.badHead.arg(line.head, line.year));
        paid.append(line);
    }
    if (paid.isEmpty())
        refuse(b.nothingToPay);

    if (storedVouNo > 0)
        undoVoucher(db, b, storedVouNo);
    const qint64 vouNo = TakeYearVoucherNumber(session, b.title, yearVoucherSeries(b), v.vouNo, proposedVouNo,
                                               storedVouNo);

    double total = 0;
    QStringList marked;
    for (const Line& line : paid) {
        if (!marked.contains(line.year)) {
            db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(b.table, paymentColumns(b, false)) + yearRows(b) +
                        unpaid(b),
                    {dateParam(v.date), double(vouNo), v.payingHead, double(chq), narration, acNo, line.year});
            marked << line.year;
        }
        TranRow r;
        r.Rec_No = double(vouNo);
        r.M_Type = b.code;
        r.AcNo = acNo;
        if (b.memberAccount)
            r.Mno = acNo;
        r.TranDate = v.date;
        r.TranType = QStringLiteral("");
        r.Cr_Amt = line.amount;
        r.Dr_Amt = 0;
        r.Cr_Ac = v.payingHead;
        r.Dr_Ac = line.head;
        r.Chq_No = QString::number(chq);
        r.Narration = narration;
        r.RptMod = b.code;
        insertTranRow(db, r);
        total += line.amount;
    }
    if (steps.posted)
        steps.posted(vouNo, roundPaise(total));
    t.commit();
    return vouNo;
}

void RemoveYearVoucher(Session& session, const YearVoucherBook& b, qint64 vouNo,
                       const std::function<void(const StoredYearVoucher&)>& alongside)
{
    Database& db = session.db();
    const std::optional<StoredYearVoucher> stored = readYearVoucher(db, b, vouNo);
    if (!stored)
        refuseWithNotice(session, b.title, QStringLiteral("Voucher %1 is not stored.").arg(vouNo));
    if (!CheckDayOpen(session, stored->voucher.date, true))
        throw Refused(QStringLiteral("day not open"));
    Transaction t(db);
    if (alongside)
        alongside(*stored);
    undoVoucher(db, b, vouNo);
    t.commit();
}

} // namespace kovira
