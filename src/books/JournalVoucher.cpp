#include "books/JournalVoucher.h"

#include "books/VoucherPosting.h"

#include "ledger/PostingChecks.h"
#include "core/Dialogs.h"
#include "core/Notice.h"
#include "platform/Errors.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "core/StringHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/SqlFragment.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Journal Entry");

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, kTitle, text);
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

void deleteLines(Session& session, qint64 recNo)
{
    const QString lines = QStringLiteral("M_Type = ? AND Rec_No = ? AND TranDate >= ? AND TranDate <= ?");
    const QVariantList params{AccountKind::JRNL, recNo, dateParam(session.FinYearStart),
                              dateParam(session.FinYearEnd)};
    removeLedgerRows(session.db(), lines, params);
}

} // namespace

bool journalLineWritten(const JournalLine& line)
{
    return roundPaise(line.credit) > 0 || roundPaise(line.debit) > 0;
}

NumberSeriesDef journalSeries(const Session& session)
{
    return voucherSeries(session, AccountKind::JRNL);
}

QList<JournalVoucherKey> JournalVouchers(Session& session, double rcptNo)
{
    QString sql = QStringLiteral("SELECT DISTINCT Rec_No, TranDate FROM TranMast WHERE M_Type = ? "
                                 "AND TranDate >= ? AND TranDate <= ?");
    QVariantList params{AccountKind::JRNL, dateParam(session.FinYearStart), dateParam(session.FinYearEnd)};
    if (rcptNo != 0) {
        sql += QStringLiteral(" AND Rno = ?");
        params << rcptNo;
    }
    sql += QStringLiteral(" ORDER BY TranDate, Rec_No");
    QList<JournalVoucherKey> keys;
    for (const QSqlRecord& r : session.db().records(sql, params))
        keys.append({qint64(r.value(0).toDouble()), storedDate(r.value(1))});
    return keys;
}

QList<JournalLine> JournalLines(Session& session, qint64 recNo)
{
    QList<JournalLine> lines;
    for (const QSqlRecord& r : session.db().records(
             QStringLiteral("SELECT Cr_Ac, Narration, Cr_Amt, Dr_Amt FROM TranMast WHERE M_Type = ? AND Rec_No = ? "
                            "AND TranDate >= ? AND TranDate <= ? ORDER BY Rno"),
             {AccountKind::JRNL, recNo, dateParam(session.FinYearStart), dateParam(session.FinYearEnd)}))
        lines.append({textOf(r.value(0)), textOf(r.value(1)), r.value(2).toDouble(), r.value(3).toDouble()});
    return lines;
}

QStringList JournalHeads(Database& db)
{
    QStringList heads;
    QSqlQuery q = db.query(QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType IS NOT NULL AND AType <> '' "
                                          "AND AType <> ? ORDER BY Name"),
                           {AccountKind::CASH});
    while (q.next())
        heads << q.value(0).toString();
    return heads;
}

void CheckJournalVoucher(Session& session, const JournalVoucher& voucher, bool adding, bool numberProposed)
{
    if (!voucher.date.isValid())
        refuse(session, QStringLiteral("Type the date of the voucher."));
    if (voucher.date < session.FinYearStart || voucher.date > session.FinYearEnd)
        refuse(session, QStringLiteral("The date %1 is outside the financial year %2 (%3 to %4).")
                            .arg(voucher.date.toString(QStringLiteral("dd/MM/yyyy")), session.FinYear,
                                 session.FinYearStart.toString(QStringLiteral("dd/MM/yyyy")),
                                 session.FinYearEnd.toString(QStringLiteral("dd/MM/yyyy"))));
    if (!CheckDayOpen(session, voucher.date))
        throw Refused(QStringLiteral("day not open"));
    if (adding) {
        if (voucher.recNo <= 0)
            refuse(session, QStringLiteral("Type the journal number, a whole number above 0."));
        if (!numberProposed && NumberSeries::inUse(session.db(), journalSeries(session), voucher.recNo)) {
            ShowMessage(session, 7, MsgOk, QString(), MsgCrit);
            throw Refused(QStringLiteral("number in use"));
        }
    }

    // Every line's head, read in one statement: its kind, by its name as the
    // engine compares names.
    QStringList heads;
    for (const JournalLine& line : voucher.lines)
        if (journalLineWritten(line) && !line.head.trimmed().isEmpty()
            && !heads.contains(line.head.trimmed()))
            heads << line.head.trimmed();
    QHash<QString, QString> kinds;
    if (!heads.isEmpty()) {
        for (const QSqlRecord& r : session.db().records(
                 QStringLiteral("SELECT Name, AType FROM Acc_Mast WHERE Name IN (%1)").arg(valueMarks(heads.size())),
                 boundValues(heads)))
            kinds.insert(engineFoldedName(r.value(0).toString().trimmed()),
                         r.value(1).isNull() ? QString() : r.value(1).toString());
    }

    double credits = 0, debits = 0;
    int written = 0;
    for (qsizetype i = 0; i < voucher.lines.size(); ++i) {
        const JournalLine& line = voucher.lines.at(i);
        if (!CheckVoucherLine(session, int(i) + 1, line.credit, line.debit, !line.head.trimmed().isEmpty(), kTitle))
            continue;
        ++written;
        const QString head = line.head.trimmed();
        if (head.isEmpty())
            refuse(session, QStringLiteral("Line %1 has an amount but no head. Choose the head of every line.")
                                .arg(i + 1));
        const auto kind = kinds.constFind(engineFoldedName(head));
        if (kind == kinds.constEnd())
            RequireHead(session, head, QStringLiteral("The head of line %1").arg(i + 1));
        // Cash comes in and goes out through the cash book, which the day
        // book's receipts and payments are read from.
        else if (SameName(*kind, AccountKind::CASH))
            refuse(session, QStringLiteral("Line %1 names the cash head \"%2\": cash received or paid is entered in the "
                                           "cash book, not in a journal.")
                                .arg(i + 1)
                                .arg(head));
        if (roundPaise(line.credit) > 0)
            credits = roundPaise(credits + roundPaise(line.credit));
        if (roundPaise(line.debit) > 0)
            debits = roundPaise(debits + roundPaise(line.debit));
    }
    if (written == 0)
        refuse(session, QStringLiteral("The voucher has no line with an amount above 0."));
    if (credits != debits)
        refuse(session, QStringLiteral("The voucher does not balance: credits %1, debits %2.")
                            .arg(FormatRupeesPaise(credits, QStringLiteral(".")),
                                 FormatRupeesPaise(debits, QStringLiteral("."))));
}

qint64 SaveJournalVoucher(Session& session, const JournalVoucher& voucher, bool adding, bool numberProposed)
{
    Database& db = session.db();
    Transaction t(db);
    qint64 recNo = voucher.recNo;
    if (adding) {
        if (numberProposed)
            recNo = takeProposedNumber(session, journalSeries(session), voucher.recNo);
        else if (NumberSeries::inUse(db, journalSeries(session), recNo))
            throw KoviraError(QStringLiteral("The journal number %1 was given at another desk; nothing was saved.")
                                  .arg(recNo));
    } else {
        deleteLines(session, recNo);
    }
    const QVariant user = postingUser(session);
    for (const JournalLine& line : voucher.lines) {
        if (!journalLineWritten(line))
            continue;
        TranRow row;
        row.Rec_No = double(recNo);
        row.TranDate = voucher.date;
        row.TranType = QStringLiteral("");
        // A negative amount beside a positive one is no part of the voucher.
        row.Cr_Amt = std::max(0.0, roundPaise(line.credit));
        row.Dr_Amt = std::max(0.0, roundPaise(line.debit));
        row.Cr_Ac = line.head.trimmed();
        row.Narration = line.narration.isNull() ? QStringLiteral("") : line.narration;
        row.M_Type = AccountKind::JRNL;
        row.RptMod = AccountKind::JRNL;
        row.AddUser = user;
        insertTranRow(db, row);
    }
    t.commit();
    return recNo;
}

void RemoveJournalVoucher(Session& session, qint64 recNo)
{
    Transaction t(session.db());
    deleteLines(session, recNo);
    t.commit();
}

} // namespace kovira
