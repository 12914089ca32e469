#include "finals/ProfitLossTransfer.h"

#include "finals/FinalStatements.h"
#include "core/StringHelpers.h"
#include "core/Dialogs.h"
#include "platform/Errors.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"

#include <QSet>
#include <QSqlQuery>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

[[noreturn]] void refuse(Session& session, const QString& text)
{
    Notice(session, QStringLiteral("Year End"), text, MessageIcon::Critical);
    throw Refused(text);
}

// The voucher numbers of the transfers dated `to`: the "PNDL" rows of that
// day that debit a year-end head (AType "PROFIT"). Other "PNDL" rows of the
// day are not the transfer's.
QList<qint64> transferVouchers(Database& db, const QDate& to)
{
    QList<qint64> vouchers;
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT t.Rec_No FROM TranMast t WHERE t.RptMod = ? AND "
                                          "t.TranDate = ? AND EXISTS (SELECT 1 FROM Acc_Mast a WHERE a.Name = "
                                          "t.Dr_Ac AND UPPER(TRIM(a.AType)) = 'PROFIT') ORDER BY t.Rec_No"),
                           {AccountKind::PNDL, to});
    while (q.next())
        vouchers << q.value(0).toLongLong();
    return vouchers;
}

} // namespace

QString yearEndHeadName(const Session& session)
{
    if (session.isEnglish())
        return QStringLiteral("PROFIT AND LOSS ") + session.FinYear + QStringLiteral(" A/C");
    return QStringLiteral("NFa-NUKsaN ") + session.FinYear + QStringLiteral(" kaTE");
}

QString yearEndHeadAlias(const Session& session)
{
    return session.isEnglish() ? QStringLiteral("Profit & Loss") : QStringLiteral("NFa-NUKsaN");
}

QString yearEndNarration(const Session& session)
{
    if (session.isEnglish())
        return QStringLiteral("Profit-Loss Hawala Year ") + session.FinYear;
    return QStringLiteral("NFa-NUKsaN HVaLO VfÀ ") + session.FinYear;
}

bool yearEndTransferMade(Database& db, const QDate& to)
{
    return !transferVouchers(db, to).isEmpty();
}

QList<YearEndLine> yearEndLines(Database& db, const QDate& to)
{
    QList<YearEndLine> lines;
    for (const TrialTarijRow& r : getTrialTarij(db, to, to)) {
        const double balance = r.closing();
        if (!isProfitAndLossType(r.AType) || balance == 0)
            continue;
        lines.append({r.Name, std::abs(balance), balance > 0});
    }
    return lines;
}

YearEndTransfer makeYearEndTransfer(Session& session, const QDate& to)
{
    Database& db = session.db();
    if (!to.isValid() || to != session.FinYearEnd)
        refuse(session, QStringLiteral("The year-end transfer is made on the last day of the financial year, %1.")
                            .arg(session.FinYearEnd.toString(kDate)));
    YearEndTransfer result;
    result.head = yearEndHeadName(session);

    Transaction t(db);
    // The transfer's voucher number; taking it also makes a second desk
    // wait here until this transfer has committed, and then find it.
    const qint64 recNo = NumberSeries::take(db, voucherSeries(session, AccountKind::PNDL));
    if (!transferVouchers(db, to).isEmpty())
        refuse(session, QStringLiteral("The year-end transfer of %1 has already been made. Remove it before making "
                                       "it again.")
                            .arg(to.toString(kDate)));
    const QList<QSqlRecord> existing =
        db.records(QStringLiteral("SELECT Name, AType FROM Acc_Mast WHERE Name = ?"), {result.head});
    if (existing.isEmpty()) {
        db.exec(QStringLiteral("INSERT INTO Acc_Mast (Name, AType, AliasName, Op_Cr, Op_Dr) VALUES (?, ?, ?, 0, 0)"),
                {result.head, QStringLiteral("PROFIT"), yearEndHeadAlias(session)});
    } else if (!SameName(existing.first().value(1).toString().trimmed(), u"PROFIT")) {
        refuse(session, QStringLiteral("The head \"%1\" already stands in the chart as a head of type %2; the "
                                       "year-end transfer needs it as the year's profit-and-loss head.")
                            .arg(result.head, existing.first().value(1).toString().trimmed()));
    }

    const QString narration = yearEndNarration(session);
    for (const YearEndLine& line : yearEndLines(db, to)) {
        TranRow row = postingRow(AccountKind::PNDL);
        row.Rec_No = double(recNo);
        row.AcNo = QStringLiteral("");
        row.TranDate = to;
        row.TranType = QStringLiteral("");
        row.Dr_Amt = line.creditSide ? line.amount : 0;
        row.Cr_Amt = line.creditSide ? 0 : line.amount;
        row.Dr_Ac = result.head;
        row.Cr_Ac = line.head;
        row.Narration = narration;
        insertTranRow(db, row);
        result.net = roundPaise(result.net + (line.creditSide ? line.amount : -line.amount));
        ++result.rows;
    }
    t.commit();
    return result;
}

YearEndTransfer removeYearEndTransfer(Session& session, const QDate& to)
{
    Database& db = session.db();
    YearEndTransfer result;
    result.head = yearEndHeadName(session);

    Transaction t(db);
    QStringList heads{result.head};
    QSet<QString> seen{engineFoldedName(result.head)};
    const QList<qint64> vouchers = transferVouchers(db, to);
    for (const qint64 recNo : vouchers) {
        QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT Dr_Ac FROM TranMast WHERE RptMod = ? AND TranDate = ? "
                                              "AND Rec_No = ?"),
                               {AccountKind::PNDL, to, recNo});
        while (q.next()) {
            const QString h = q.value(0).toString();
            if (!h.isEmpty() && !seen.contains(engineFoldedName(h))) {
                seen.insert(engineFoldedName(h));
                heads << h;
            }
        }
    }
    result.net = headBalance(db, result.head, to);
    for (const qint64 recNo : vouchers)
        result.rows += removeLedgerRows(db, QStringLiteral("RptMod = ? AND TranDate = ? AND Rec_No = ?"),
                                        {AccountKind::PNDL, to, recNo});
    // A year-end head goes with its transfer unless other rows still name it
    // (a distribution of the profit posted since, say).
    for (const QString& head : heads) {
        const int uses = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE Cr_Ac = ? OR Dr_Ac = ?"),
                                   {head, head})
                             .toInt();
        if (uses == 0)
            db.exec(QStringLiteral("DELETE FROM Acc_Mast WHERE Name = ? AND AType = 'PROFIT'"), {head});
    }
    t.commit();
    return result;
}

} // namespace kovira
