#include "interest/InterestPosting.h"

#include "ledger/CountedFigures.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"

#include "books/InterestDateLock.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountLookups.h"
#include "ledger/TranMast.h"
#include "ledger/PostingChecks.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/SqlFragment.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QSqlQuery>
#include <QSet>
#include <QSqlRecord>

#include <cmath>
#include <map>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Interest Transfer");
const QString kDate = QStringLiteral("dd/MM/yyyy");

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The accounts given in a statement at most.
constexpr qsizetype kAccountsPerStatement = 500;

// The accounts of a kind that keeps a master that are there, open (or
// closed), of those given, trimmed and case-folded, with their closing
// dates: a statement for every few hundred.
QHash<QString, QDate> accountsOf(Database& db, const QString& kind, const QStringList& acNos, bool closed)
{
    QHash<QString, QDate> found;
    const InterestMaster* m = InterestMasterOf(kind);
    if (!m)
        return found;
    const QString state = closed ? QStringLiteral("Cl_Dt IS NOT NULL") : QStringLiteral("Cl_Dt IS NULL");
    for (qsizetype at = 0; at < acNos.size(); at += kAccountsPerStatement) {
        const QStringList some = acNos.mid(at, kAccountsPerStatement);
        QSqlQuery q = db.query(QStringLiteral("SELECT %2, Cl_Dt FROM %1 WHERE %2 IN (%3) AND %4")
                                   .arg(m->table, m->key, valueMarks(some.size()), state),
                               boundValues(some));
        while (q.next())
            found.insert(engineFoldedName(q.value(0).toString().trimmed()), storedDate(q.value(1)));
    }
    return found;
}

// A "SAME" row of a saving or loan transfer goes to the account it names;
// any other "SAME" row is booked onto its own account.
bool transfersToAnotherAccount(const InterestPostLine& l)
{
    return PostsToAnotherAccount(l.destination, l.trType);
}

// Of the rows given, those settled by a writer (a closing, a clearing, a
// recovery): the writer's name and day.
QHash<qint64, SettledRun> settledRows(Database& db, const QList<qint64>& tnkNos)
{
    QHash<qint64, SettledRun> settled = SettledRunRows(db, tnkNos);
    for (SettledRun& r : settled)
        for (const SettlingWriter& w : SettlingWriters())
            if (!w.code.isEmpty() && w.code == r.writer)
                r.writer = w.name.toLower();
    return settled;
}

// What is left to post of a row: its amounts less what receipts paid of it.
struct LeftToPost {
    double cr = 0;
    double dr = 0;
};

// Marks the interest rows given posted (where no other posting marked them
// first) with one destination: a statement for every few hundred rows.
// Gives the rows it marked, each with what is left of it to post.
QHash<qint64, LeftToPost> markPosted(Database& db, const QString& kind, const QString& destination, const QDate& date,
                                     const QList<qint64>& tnkNos)
{
    QHash<qint64, LeftToPost> marked;
    for (qsizetype at = 0; at < tnkNos.size(); at += kAccountsPerStatement) {
        const QList<qint64> some = tnkNos.mid(at, kAccountsPerStatement);
        QVariantList params{destination, date};
        for (qint64 n : some)
            params << n;
        QSqlQuery q = db.query(QStringLiteral("UPDATE All_Inte SET Int_CashBkAc = ?, Int_PDate = ? "
                                              "WHERE TnkNo IN (%1) AND %2 RETURNING TnkNo, Int_Amt_Cr, Int_Amt_Dr")
                                   .arg(valueMarks(some.size()), UnpostedRunRow()),
                               params);
        QList<qint64> rows;
        while (q.next()) {
            rows << q.value(0).toLongLong();
            marked.insert(rows.last(), {roundPaise(q.value(1).toDouble()), roundPaise(q.value(2).toDouble())});
        }
        if (rows.isEmpty())
            continue;
        // A row a receipt paid in part posts the rest.
        QVariantList marks;
        for (qint64 n : rows)
            marks << n;
        QSqlQuery paid = db.query(QStringLiteral("SELECT i.TnkNo, %1 FROM All_Inte i WHERE i.TnkNo IN (%2)")
                                      .arg(RunRowPaidSql(QStringLiteral("i")), valueMarks(rows.size())),
                                  marks);
        while (paid.next())
            if (const double part = paid.value(1).toDouble(); part != 0) {
                LeftToPost& l = marked[paid.value(0).toLongLong()];
                TakePaidPart(kind, part, l.cr, l.dr);
            }
    }
    return marked;
}

} // namespace

QList<InterestListRow> UnpostedInterest(Session& session, const QString& kind, const QString& loanType,
                                        const QDate& intDate)
{
    QString sql = QStringLiteral("SELECT i.TnkNo, i.AcNo, %1, i.Int_Rate, i.Int_Amt_Cr, i.Int_Amt_Dr, "
                                 "i.Int_InterestAc, i.Int_OtherAc, i.Int_TrAcNo, i.Int_TrType, %2 FROM All_Inte i ")
                      .arg(accountNameSql(QStringLiteral("i.Int_Type"), QStringLiteral("i.AcNo")),
                           RunRowPaidSql(QStringLiteral("i")));
    QVariantList params;
    if (kind == QLatin1String("LOAN")) {
        sql += QStringLiteral("INNER JOIN LoanMast l ON l.Lno = i.AcNo ");
        if (!loanType.trimmed().isEmpty()) {
            sql += QStringLiteral("AND l.LoanType = ? ");
            params << loanType.trimmed();
        }
    }
    // A row a closing, clearing or recovery settled was paid with it.
    sql += QStringLiteral("WHERE i.Int_Type = ? AND i.Int_Date = ? AND %1 ORDER BY i.AcNo, i.TnkNo")
               .arg(UnpostedRunRow(QStringLiteral("i")));
    params << kind << intDate;
    QList<InterestListRow> rows;
    QSqlQuery q = session.db().query(sql, params);
    while (q.next()) {
        InterestListRow r;
        r.tnkNo = q.value(0).toLongLong();
        r.acNo = text(q.value(1));
        r.name = text(q.value(2));
        r.rate = q.value(3).toDouble();
        r.cr = q.value(4).toDouble();
        r.dr = q.value(5).toDouble();
        r.interestAc = text(q.value(6));
        r.otherAc = text(q.value(7));
        r.trAcNo = text(q.value(8));
        r.trType = text(q.value(9));
        // What a receipt paid of the row is not posted again.
        TakePaidPart(kind, q.value(10).toDouble(), r.cr, r.dr);
        rows << r;
    }
    return rows;
}

QList<InterestAmountRow> InterestAmounts(Session& session, const QString& kind, const QDate& intDate)
{
    QList<InterestAmountRow> rows;
    // A row a receipt paid in part is kept as it stands, as a posted one.
    QSqlQuery q = session.db().query(QStringLiteral("SELECT TnkNo, AcNo, Int_Amt_Cr, Int_Amt_Dr, "
                                                    "CASE WHEN %1 THEN 0 ELSE 1 END FROM All_Inte "
                                                    "WHERE Int_Type = ? AND Int_Date = ? ORDER BY AcNo, TnkNo")
                                         .arg(UntouchedRunRow()),
                                     {kind, intDate});
    while (q.next())
        rows << InterestAmountRow{q.value(0).toLongLong(), text(q.value(1)), q.value(2).toDouble(),
                                  q.value(3).toDouble(), q.value(4).toInt() != 0};
    return rows;
}

void SetInterestAmount(Session& session, qint64 tnkNo, double cr, double dr)
{
    if (!std::isfinite(cr) || !std::isfinite(dr) || cr < 0 || dr < 0)
        refuseWithNotice(session, kTitle, QStringLiteral("Type the interest as an amount of 0 or more."));
    const int changed = session.db().exec(QStringLiteral("UPDATE All_Inte SET Int_Amt_Cr = ?, Int_Amt_Dr = ? "
                                                         "WHERE TnkNo = ? AND %1")
                                              .arg(UntouchedRunRow()),
                                          {roundPaise(cr), roundPaise(dr), tnkNo});
    if (changed == 0)
        refuseWithNotice(session, kTitle,
                         QStringLiteral("This interest has been posted, settled or paid in part by a receipt; its "
                                        "amount can no longer be changed."));
}

int RemoveUnpostedInterest(Session& session, const QString& kind, const QDate& intDate)
{
    if (!CheckDayOpen(session, intDate, true))
        throw Refused(QStringLiteral("day not open"));
    Database& db = session.db();
    // The run's periods go with its rows, but those of the accounts whose
    // interest of the run is posted; refused when days after them have been
    // reckoned since (a later run, a receipt, a closing): without the run
    // those days before would be charged by nothing.
    const InterestMaster* m = InterestMasterOf(kind);
    // A row a receipt paid part of stays with its run's days, as a posted one.
    const KeepAccounts posted{QStringLiteral("SELECT AcNo FROM All_Inte WHERE Int_Type = ? AND Int_Date = ? "
                                             "AND NOT (%1) AND AcNo IS NOT NULL")
                                  .arg(UntouchedRunRow()),
                              {kind, dateParam(intDate)}};
    if (m) {
        if (const QString why = RemoveRunCoverRefusal(db, kind, intDate, posted); !why.isEmpty())
            refuseWithNotice(session, kTitle, why);
    }
    Transaction t(db);
    if (m)
        RemoveRunCover(db, kind, intDate, posted);
    const int removed = db.exec(QStringLiteral("DELETE FROM All_Inte WHERE Int_Type = ? AND Int_Date = ? AND %1")
                                    .arg(UntouchedRunRow()),
                                {kind, intDate});
    t.commit();
    return removed;
}

InterestPostOutcome PostInterest(Session& session, const InterestPosting& posting)
{
    if (!posting.date.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Enter the transaction date as dd/mm/yyyy."));
    if (!CheckDayOpen(session, posting.date, true))
        throw Refused(QStringLiteral("day not open"));
    Database& db = session.db();
    bool cash = false;
    bool other = false;
    for (const InterestPostLine& l : posting.lines) {
        const QString& d = l.destination;
        if (d != InterestDestination::Same && d != InterestDestination::Cash && d != InterestDestination::Other)
            refuseWithNotice(session, kTitle,
                             QStringLiteral("Account %1 is marked but has no destination: give it SAME, CASH or "
                                            "OTHER, or unmark it. Nothing was posted.")
                                 .arg(l.acNo));
        cash = cash || d == InterestDestination::Cash;
        other = other || d == InterestDestination::Other;
    }
    // Interest that goes to the same kind's account goes to an open one.
    std::map<QString, QStringList> toAccounts;
    for (const InterestPostLine& l : posting.lines)
        if (transfersToAnotherAccount(l) && !l.trAcNo.trimmed().isEmpty())
            toAccounts[l.trType] << l.trAcNo.trimmed();
    std::map<QString, QHash<QString, QDate>> open;
    for (auto& [kind, acNos] : toAccounts) {
        acNos.removeDuplicates();
        open[kind] = accountsOf(db, kind, acNos, false);
    }
    for (const InterestPostLine& l : posting.lines)
        if (transfersToAnotherAccount(l) && !open[l.trType].contains(engineFoldedName(l.trAcNo.trimmed())))
            refuseWithNotice(session, kTitle,
                             QStringLiteral("The interest of %1 goes to %2 account %3, which is not an open account. "
                                            "Nothing was posted.")
                                 .arg(l.acNo, l.trType, l.trAcNo.isEmpty() ? QStringLiteral("(none)") : l.trAcNo));
    // A closed account takes no more rows. A row of it that a closing (or
    // a clearing, a recovery) settled was paid with it, and pays nothing
    // more; a row that no closing settled (an older program's closing left
    // it as it was) is paid through the cash head or the other head, or to
    // the open account its interest goes to.
    if (InterestMasterOf(posting.kind)) {
        QStringList own;
        for (const InterestPostLine& l : posting.lines)
            own << l.acNo.trimmed();
        own.removeDuplicates();
        const QHash<QString, QDate> closed = accountsOf(db, posting.kind, own, true);
        QList<qint64> ofClosed;
        for (const InterestPostLine& l : posting.lines)
            if (closed.contains(engineFoldedName(l.acNo.trimmed())))
                ofClosed << l.tnkNo;
        const QHash<qint64, SettledRun> settled = settledRows(db, ofClosed);
        for (const InterestPostLine& l : posting.lines) {
            const auto at = closed.constFind(engineFoldedName(l.acNo.trimmed()));
            if (at == closed.cend())
                continue;
            const QString account = QStringLiteral("%1 %2 was closed on %3")
                                        .arg(posting.kind, l.acNo.trimmed(), at.value().toString(kDate));
            if (const auto s = settled.constFind(l.tnkNo); s != settled.cend())
                refuseWithNotice(session, kTitle,
                                 QStringLiteral("%1, and the %2 of %3 settled this interest: unmark its row. "
                                                "Nothing was posted.")
                                     .arg(account, s->writer, s->on.toString(kDate)));
            if (l.destination == InterestDestination::Same && !transfersToAnotherAccount(l))
                refuseWithNotice(session, kTitle,
                                 QStringLiteral("%1, and no closing settled this interest of %2: the closed account "
                                                "takes no more rows. Give its row CASH to pay it through the cash "
                                                "head, or OTHER to book it to the other head. Nothing was posted.")
                                     .arg(account, moneyText(roundPaise(l.cr + l.dr))));
        }
    }
    if (cash && (posting.cashHead.trimmed().isEmpty() || !HeadExists(session, posting.cashHead.trimmed())))
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The cash head \"%1\" is not in the chart of accounts. Nothing was posted.")
                             .arg(posting.cashHead.trimmed()));
    if (other && (posting.otherHead.trimmed().isEmpty() || !HeadExists(session, posting.otherHead.trimmed())))
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The other head \"%1\" is not in the chart of accounts. Nothing was posted.")
                             .arg(posting.otherHead.trimmed()));

    InterestPostOutcome outcome;
    Transaction t(db);
    // The accounts the rows post to are held before the runs' rows are
    // marked, as every writer holds them (a closing holds its account, then
    // settles its runs): a closing of one of them at another desk waits for
    // the transfer, or is waited for, never in a circle.
    QList<QPair<QString, QString>> accounts;
    for (const InterestPostLine& l : posting.lines) {
        accounts.append({posting.kind, l.acNo.trimmed()});
        if (transfersToAnotherAccount(l) && !l.trAcNo.trimmed().isEmpty())
            accounts.append({l.trType, l.trAcNo.trimmed()});
    }
    holdAccountRows(db, accounts);
    const QVariant user = postingUser(session);
    // The totals of the rows booked against a panel head, by destination and
    // interest head, in paise.
    std::map<std::pair<QString, QString>, std::pair<qint64, qint64>> totals;
    qint64 postedPaise = 0;
    // The rows are marked posted a few hundred a statement, a destination at
    // a time; a row another posting marked first is left out.
    // (A row given twice is marked by its first line.)
    std::map<QString, QList<qint64>> byDestination;
    QSet<qint64> given;
    for (const InterestPostLine& l : posting.lines)
        if (!given.contains(l.tnkNo)) {
            given.insert(l.tnkNo);
            byDestination[l.destination] << l.tnkNo;
        }
    QHash<qint64, LeftToPost> marked;
    for (const auto& [destination, tnkNos] : byDestination)
        marked.insert(markPosted(db, posting.kind, destination, posting.date, tnkNos));
    // The posting heads of the kinds, read once.
    std::map<QString, QString> postingHeads;
    const auto postingHead = [&](const QString& section, const QString& key) {
        const QString at = section + QLatin1Char('\x1f') + key;
        auto it = postingHeads.find(at);
        if (it == postingHeads.end())
            it = postingHeads.emplace(at, SettingHead(session, section, key)).first;
        return it->second;
    };
    QList<TranRow> rows;
    for (InterestPostLine l : posting.lines) {
        const auto left = marked.constFind(l.tnkNo);
        if (left == marked.cend()) {
            ++outcome.alreadyPosted;
            continue;
        }
        // The row is posted at what is left of it, as it stands now.
        l.cr = left->cr;
        l.dr = left->dr;
        marked.erase(left);
        ++outcome.posted;
        postedPaise += std::llround(l.cr * 100.0) + std::llround(l.dr * 100.0);
        if (l.destination != InterestDestination::Same) {
            auto& sums = totals[{l.destination, l.interestAc}];
            sums.first += std::llround(l.cr * 100.0);
            sums.second += std::llround(l.dr * 100.0);
            continue;
        }
        TranRow r;
        r.TranDate = posting.date;
        r.Cr_Amt = l.cr;
        r.Dr_Amt = l.dr;
        r.Dr_Ac = l.interestAc;
        r.Narration = posting.narration;
        r.AddUser = user;
        if (transfersToAnotherAccount(l)) {
            r.M_Type = l.trType;
            r.RptMod = l.trType;
            r.AcNo = l.trAcNo;
            r.TranType = TranCode::InterestTransfer;
            r.Cr_Ac = l.trType == QLatin1String("SAVE")
                ? postingHead(QStringLiteral("SAVE"), QStringLiteral("SavePosting"))
                : postingHead(GetLoanSection(session, l.trAcNo), QStringLiteral("LoanPosting"));
        } else {
            r.M_Type = posting.kind;
            r.RptMod = posting.kind;
            r.AcNo = l.acNo;
            r.TranType = TranCode::Interest;
            r.Cr_Ac = l.otherAc;
        }
        rows << r;
    }
    for (const auto& [key, sums] : totals) {
        if (sums.first == 0 && sums.second == 0)
            continue;
        TranRow r;
        const bool toCash = key.first == InterestDestination::Cash;
        r.M_Type = toCash ? AccountKind::CASH : AccountKind::JRNL;
        r.RptMod = posting.kind;
        r.TranDate = posting.date;
        r.TranType = TranCode::Interest;
        r.Cr_Amt = double(sums.first) / 100.0;
        r.Dr_Amt = double(sums.second) / 100.0;
        r.Cr_Ac = (toCash ? posting.cashHead : posting.otherHead).trimmed();
        r.Dr_Ac = key.second;
        r.Narration = posting.narration;
        r.AddUser = user;
        rows << r;
    }
    // Many rows to a statement.
    insertTranRows(db, rows);
    outcome.ledgerRows = int(rows.size());
    t.commit();
    outcome.total = double(postedPaise) / 100.0;
    return outcome;
}

QString InterestPostSummary(const InterestPostOutcome& outcome)
{
    QStringList lines{QStringLiteral("Process Over")};
    lines << QStringLiteral("%1 account(s) posted, %2 in all, in %3 ledger row(s).")
                 .arg(outcome.posted)
                 .arg(moneyText(outcome.total))
                 .arg(outcome.ledgerRows);
    if (outcome.alreadyPosted > 0)
        lines << QStringLiteral("%1 row(s) left out: they had been posted meanwhile, and were left as they were.")
                     .arg(outcome.alreadyPosted);
    return lines.join(QLatin1Char('\n'));
}

} // namespace kovira
