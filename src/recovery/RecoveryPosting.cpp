#include "recovery/RecoveryPosting.h"

#include "core/StringHelpers.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountBalance.h"
#include "ledger/CountedFigures.h"
#include "ledger/LoanProducts.h"
#include "ledger/NumberSeries.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"
#include "loans/ReceiptVouchers.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"
#include "recovery/RecoveryGeneration.h"
#include "recovery/RecoveryStatement.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Vasulat Patrak [ Vew/ Modify/ Print ]");

struct Leg {
    QString name;     // its name in the Sid list
    QString kind;     // M_Type
    QString acNo;
    double amount = 0;  // Cr_Amt
    QString crAc;
    QString drAc;
    bool cash = true; // debits the cash or bank head
    QString movesLoan;  // the loan whose LastIntDate moves after this leg
    QDate intFrom, intUpTo; // the days its interest covers, as the list made it
    double daysInterest = 0; // what the period of those days charged, apart from the loan's own rows
    double charged = 0; // Dr_Amt: the interest a capitalised leg charges to the loan
};

struct Receipt {
    QString mno;
    QString oid;
    QList<Leg> legs;
};

// A listed member's row of the month, as the posting reads it.
struct ListedRow {
    QString acNo, oid, csNo, sno;
    double csAmt = 0, snoAmt = 0, nidhi = 0;
    QString lno[5];
    double principal[5] = {};
    double interest[5] = {};
    // The days the loans' interest covers; invalid: a list of an older
    // version, which covers to the transfer date.
    QDate intFrom[5];
    QDate intUpTo;
    // What the interest of those days came to, the rest of the interest
    // being what the loan carried; none: a list of an older version, whose
    // interest was the days' alone.
    std::optional<double> days[5];
};

const QString kListedColumns = QStringLiteral(
    "AcNo, OID1, CsNo, CsAmt, Lno1, Lno1_Amt, Lno1_Int, Lno2, Lno2_Amt, Lno2_Int, Lno3, Lno3_Amt, Lno3_Int, "
    "Lno4, Lno4_Amt, Lno4_Int, Lno5, Lno5_Amt, Lno5_Int, Sno, Sno_Amt, Nidhi, IntUpTo, Lno1_IntFrom, Lno2_IntFrom, "
    "Lno3_IntFrom, Lno4_IntFrom, Lno5_IntFrom, Lno1_IntDays, Lno2_IntDays, Lno3_IntDays, Lno4_IntDays, Lno5_IntDays");

// Statements of many values: the marks of this many receipts, the dates of
// this many loans.
constexpr int kMarksPerStatement = 200;

// Why a loan's interest of the month's list, reckoned from `from` to
// `upto`, cannot be charged: the words naming what covered its days since
// the list was made.
QString coveredSince(Database& db, const QString& lno, const QDate& from, const QDate& upto, const QString& month)
{
    const StoredRunRows stored = StoredRunsOwed(db, AccountKind::LOAN, lno, upto);
    const InterestCover cover = ReadInterestCover(db, AccountKind::LOAN, lno);
    const QString what = stored.any()
        ? QStringLiteral("the interest run stored on %1, not posted").arg(stored.firstRun.toString(QStringLiteral("dd/MM/yyyy")))
        : cover.closed ? QStringLiteral("the loan's closing of %1").arg(cover.closedOn.toString(QStringLiteral("dd/MM/yyyy")))
                       : QStringLiteral("another entry");
    return QStringLiteral("The list of %1 charges loan %2 its interest from %3 to %4, but %5 has charged some of those "
                          "days since the list was made: they would be charged twice. Make the list of %1 again (the "
                          "rows not posted are made afresh from the books as they stand)%6. Nothing was posted.")
        .arg(month, lno.trimmed(), from.toString(QStringLiteral("dd/MM/yyyy")),
             upto.toString(QStringLiteral("dd/MM/yyyy")), what,
             stored.any() ? QStringLiteral(", or remove that run's rows of the loan") : QString());
}

} // namespace

int RecoveryLegSid(const QString& sidList, const QString& leg)
{
    // Only the names a comma closes count; the text after the last comma is none.
    QStringList names = sidList.split(QLatin1Char(','));
    names.removeLast();
    const int at = int(names.indexOf(leg));
    return at < 0 ? 0 : at + 1;
}

RecoveryPostingResult PostRecovery(Session& session, const RecoveryPostingRequest& request)
{
    if (request.drAc.isEmpty())
        refuseWithNotice(session, kTitle, QStringLiteral("Please give some CASH/ BANK a/c"));
    RequireRecoveryMonth(session, request.month, kTitle);
    if (!request.tranDate.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Enter the transfer date as dd/mm/yyyy."));
    Database& db = session.db();
    Transaction t(db);
    if (!CheckDayOpen(session, request.tranDate, true))
        throw Refused();
    const QString cash = RequireHead(session, request.drAc, QStringLiteral("Dr. Ac"));

    // The heads, each checked once when a leg first needs it.
    QHash<QString, QString> heads;
    auto settingHead = [&](const QString& section, const QString& key) {
        const QString id = section + QLatin1Char('/') + key;
        if (!heads.contains(id))
            heads.insert(id, SettingHead(session, section, key));
        return heads.value(id);
    };
    auto loanHead = [&](int k) {
        const QString id = QStringLiteral("loan/%1").arg(k);
        if (!heads.contains(id)) {
            const QString section = LoanProductSection(k);
            const QVariant product = db.scalar(QStringLiteral("SELECT Name FROM Lo_Multi WHERE Code = ?"), {k});
            const QString head = product.isNull()
                                     ? session.PolicyIni.GetValue(section, QStringLiteral("LoanPosting"))
                                     : ProductLoanHead(session, product.toString());
            heads.insert(id, RequireHead(session, head,
                                         QStringLiteral("The loan head of slot %1 (Lo_Multi LoanPost or the setting "
                                                        "[%2] LoanPosting)")
                                             .arg(k)
                                             .arg(section)));
        }
        return heads.value(id);
    };
    // A slot of type 2 receives its interest apart while the list carries
    // loan interest, and capitalises it otherwise.
    const bool interestOn = RecoverySettings::read(session).loanInterest;
    // Whether each slot capitalises its interest, read when a leg first needs it.
    std::optional<bool> slotCapitalises[5];
    auto capitalises = [&](int k) {
        std::optional<bool>& known = slotCapitalises[k - 1];
        if (!known) {
            const QString section = LoanProductSection(k);
            const QString hawala =
                session.PolicyIni.GetValue(section, QStringLiteral("ClosingHawalaType")).trimmed();
            if (hawala.isEmpty() || hawala == QLatin1String("0"))
                known = true;
            else if (hawala == QLatin1String("1"))
                known = false;
            else if (hawala == QLatin1String("2"))
                known = !interestOn;
            else
                refuseWithNotice(session, kTitle,
                                 QStringLiteral("The setting [%1] ClosingHawalaType is \"%2\"; it must be 0, 1 or 2. "
                                                "Nothing was posted.")
                                     .arg(section, hawala));
        }
        return *known;
    };

    // Every receipt is planned, and refused if need be, before a row is written.
    RecoveryPostingResult result;
    QList<Receipt> receipts;
    // The month's unposted rows that bring money, read once; on PostgreSQL
    // locked until the posting commits, so that a second desk posting them
    // waits and then finds them posted. A row of no money takes no receipt.
    QHash<QString, ListedRow> unposted;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM MM_Vasul WHERE MonthName = ? AND PDate IS NULL "
                                              "AND TotalAmt > 0%2")
                                   .arg(kListedColumns, db.engine() == Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE")
                                                                                          : QString()),
                               {request.month});
        auto text = [&](int c) { return q.value(c).isNull() ? QString() : q.value(c).toString(); };
        auto amount = [&](int c) { return roundPaise(q.value(c).toDouble()); };
        while (q.next()) {
            ListedRow r;
            r.acNo = text(0);
            r.oid = text(1);
            r.csNo = text(2);
            r.csAmt = amount(3);
            for (int k = 0; k < 5; ++k) {
                r.lno[k] = text(4 + 3 * k);
                r.principal[k] = amount(5 + 3 * k);
                r.interest[k] = amount(6 + 3 * k);
            }
            r.sno = text(19);
            r.snoAmt = amount(20);
            r.nidhi = amount(21);
            r.intUpTo = storedDate(q.value(22));
            for (int k = 0; k < 5; ++k) {
                r.intFrom[k] = storedDate(q.value(23 + k));
                if (!q.value(28 + k).isNull())
                    r.days[k] = amount(28 + k);
            }
            unposted.insert(NameKey(r.acNo.trimmed()), r);
        }
    }
    // What the loans whose interest the list asked with its days' own
    // carry now, as the books bear it inside this transaction, the loans
    // held first: a receipt at another desk either commits before (and is
    // counted) or waits for the posting. A list of an older version asked
    // the days alone and is taken as it stands.
    QHash<QString, double> carriedNow;
    {
        QList<QPair<QString, QString>> loans;
        for (const QString& member : request.members)
            if (const auto found = unposted.constFind(NameKey(member.trimmed())); found != unposted.cend())
                for (int k = 0; k < 5; ++k)
                    if (found->interest[k] > 0 && found->days[k] && !found->lno[k].trimmed().isEmpty())
                        loans << QPair<QString, QString>{AccountKind::LOAN, found->lno[k].trimmed()};
        if (!loans.isEmpty()) {
            holdAccountRows(db, loans);
            carriedNow = OpenLoansInterestCarried(db);
        }
    }
    for (const QString& member : request.members) {
        // A member listed twice is posted once.
        const auto found = unposted.constFind(NameKey(member.trimmed()));
        if (found == unposted.cend())
            continue;
        const ListedRow r = *found;
        unposted.erase(found);
        Receipt rc;
        rc.mno = r.acNo;
        rc.oid = r.oid;
        auto account = [&](const QString& no, const QString& column, const QString& leg) {
            if (no.trimmed().isEmpty())
                refuseWithNotice(session, kTitle,
                                 QStringLiteral("Member %1, %2: the amount of %3 has no account (%4 is empty). "
                                                "Nothing was posted.")
                                     .arg(rc.mno, request.month, leg, column));
            return no.trimmed();
        };
        if (r.csAmt > 0)
            rc.legs.append({"CsAmt", AccountKind::CSAV, account(r.csNo, "CsNo", "CsAmt"), r.csAmt,
                            settingHead("CSAV", "SavePosting"), cash});
        for (int k = 1; k <= 5; ++k) {
            const QString principalName = QStringLiteral("Lno%1_Amt").arg(k);
            const QString interestName = QStringLiteral("Lno%1_Int").arg(k);
            double principal = r.principal[k - 1];
            double interest = r.interest[k - 1];
            if (!(principal > 0) && !(interest > 0))
                continue;
            const QString section = LoanProductSection(k);
            const bool capitalised = capitalises(k);
            const QString lno = account(r.lno[k - 1], QStringLiteral("Lno%1").arg(k), principalName);
            // The interest the line takes is held to what the loan owes now:
            // the days the list reckoned and what it carries now. Past that
            // (a receipt paid the rest it carried since the list was made),
            // what the member paid goes to the loan's principal, as far as
            // it owes principal, rather than being interest received ahead.
            if (interest > 0 && r.days[k - 1]) {
                const double owed = LoanInterestAsked(
                    *r.days[k - 1], carriedNow.value(engineFoldedName(lno)));
                const double beyond = roundPaise(interest - owed);
                if (beyond > 0) {
                    const double principalOwed = roundPaise(-accountBalance(db, AccountKind::LOAN, lno, QDate()));
                    const double moved = std::min(beyond, std::max(0.0, roundPaise(principalOwed - principal)));
                    if (moved > 0) {
                        interest = roundPaise(interest - moved);
                        principal = roundPaise(principal + moved);
                        result.interestToPrincipal
                            << QStringLiteral("Member %1, loan %2: %3 of the interest listed was paid by another "
                                              "entry since the list was made; it is received as principal.")
                                   .arg(r.acNo.trimmed(), lno, moneyText(moved));
                    }
                }
            }
            // The interest of the loan's days the list reckoned, and what
            // the loan carried from days covered before (paid short or
            // ahead) making up the rest of what it asked. Capitalised, the
            // interest leg charges the loan the days' interest received (it
            // debits the loan account and its head and credits the interest
            // head) and the cash leg credits the loan with the principal and
            // that interest, so the loan moves by the principal alone; what
            // was paid short before is interest charged already, received
            // apart on "LONI". Apart, all the interest is a cash leg of its
            // own on "LONI". The period keeps what the days charged apart
            // from the loan's own rows: what was received beyond or short of
            // it stays carried.
            const double days = std::max(0.0, r.days[k - 1].value_or(interest));
            const double capitalisedPart = capitalised ? std::min(interest, days) : 0.0;
            const double receivedApart = capitalised ? std::max(0.0, roundPaise(interest - days)) : interest;
            const double received = roundPaise(principal + capitalisedPart);
            if (received > 0)
                rc.legs.append({principalName, AccountKind::LOAN, lno, received, loanHead(k), cash});
            const QString interestHead = interest > 0 ? settingHead(section, "Inte_Posting") : QString();
            if (capitalisedPart > 0) {
                Leg leg{interestName, AccountKind::LOAN, lno, 0, loanHead(k), interestHead, false};
                leg.charged = capitalisedPart;
                rc.legs.append(leg);
            }
            if (receivedApart > 0)
                rc.legs.append({interestName, QStringLiteral("LONI"), lno, receivedApart, interestHead, cash});
            if (interest > 0) {
                // The first of them moves the loan's interest date.
                for (Leg& leg : rc.legs)
                    if (leg.acNo == lno && leg.name == interestName) {
                        leg.movesLoan = lno;
                        leg.intFrom = r.intFrom[k - 1];
                        leg.intUpTo = r.intUpTo;
                        leg.daysInterest = roundPaise(days - capitalisedPart) + 0.0;
                        break;
                    }
            }
        }
        if (r.snoAmt > 0)
            rc.legs.append({"Sno_Amt", AccountKind::SAVE, account(r.sno, "Sno", "Sno_Amt"), r.snoAmt,
                            settingHead("SAVE", "SavePosting"), cash});
        if (r.nidhi > 0)
            rc.legs.append({"Nidhi", AccountKind::NIDH, rc.mno, r.nidhi, settingHead("GENERAL", "Nidhi"), cash});
        double received = 0;
        for (const Leg& l : rc.legs)
            if (l.cash)
                received = roundPaise(received + l.amount);
        // A row that brings no money takes no number and stays unposted.
        if (!(received > 0)) {
            result.leftUnposted << rc.mno;
            continue;
        }
        receipts.append(rc);
    }

    const QString sidList =
        session.settingsFile(QStringLiteral("Vasulat.ini")).GetValue(QStringLiteral("GENERAL"), QStringLiteral("Sid"));
    QHash<QString, int> sids;
    const QList<qint64> recNos = NumberSeries::take(db, receiptSeries(session), int(receipts.size()));
    const QList<qint64> serials = NumberSeries::take(db, receiptSerialSeries(), int(receipts.size()));
    QList<TranRow> rows;
    // The loans whose interest a receipt takes, each once: the receipt's
    // serial and the interest the loan's days charged (none when
    // capitalised: the loan's own row charges it).
    struct Moved {
        QString lno;
        double serial = 0;
        double interest = 0;
        QDate from, upto;
    };
    QList<Moved> movedLoans;
    QSet<QString> moved;
    for (qsizetype i = 0; i < receipts.size(); ++i) {
        const Receipt& rc = receipts[i];
        for (const Leg& l : rc.legs) {
            auto sid = sids.constFind(l.name);
            if (sid == sids.cend())
                sid = sids.insert(l.name, RecoveryLegSid(sidList, l.name));
            TranRow row;
            row.Rec_No = double(recNos[i]);
            row.Rec_SrNo = double(serials[i]);
            row.Sid = *sid;
            row.M_Type = l.kind;
            row.AcNo = l.acNo;
            row.Mno = rc.mno;
            row.Oid = rc.oid;
            row.TranDate = request.tranDate;
            row.Cr_Amt = l.amount;
            row.Dr_Amt = l.charged;
            row.Cr_Ac = l.crAc;
            row.Dr_Ac = l.drAc;
            row.Chq_No = request.chqNo;
            row.BankName = request.bankName;
            row.BranchNm = request.branchName;
            row.Narration = request.narration;
            row.RptMod = WriterCode::RCPT;
            rows << row;
            if (!l.movesLoan.isEmpty() && !moved.contains(engineFoldedName(l.movesLoan))) {
                moved.insert(engineFoldedName(l.movesLoan));
                movedLoans << Moved{l.movesLoan, double(serials[i]), l.daysInterest, l.intFrom,
                                    l.intUpTo.isValid() ? l.intUpTo : request.tranDate};
            }
        }
        result.receipts << recNos[i];
    }
    insertTranRows(db, rows);
    // The loans whose interest was posted are charged the days the list
    // reckoned it for, to its interest-upto date (a list of an older
    // version: to the transfer date), from the first day their interest
    // record has not covered, as a receipt's period
    // (ledger/InterestPeriods.h). Days the list reckoned that something
    // covered since (a run stored, a receipt) would be charged twice: the
    // posting is refused in words naming what covers them.
    {
        QStringList lnos;
        for (const Moved& m : movedLoans)
            lnos << m.lno;
        const QHash<QString, InterestCover> covers = ReadInterestCovers(db, AccountKind::LOAN, lnos);
        QList<CoverPeriod> periods;
        for (const Moved& m : movedLoans) {
            const InterestCover c = covers.value(engineFoldedName(m.lno.trimmed()));
            if (!c.found || !c.start.isValid())
                continue;
            if (m.from.isValid() && m.from != c.start)
                refuseWithNotice(session, kTitle, coveredSince(db, m.lno, m.from, m.upto, request.month));
            if (m.upto < c.start)
                continue;
            periods << CoverPeriod{AccountKind::LOAN, m.lno, c.start, m.upto, m.interest, CoverBy::Recovery, m.serial,
                                   {}};
        }
        RecordCovers(db, periods);
    }
    // Each posted row is marked with the date and its receipt.
    for (qsizetype start = 0; start < receipts.size(); start += kMarksPerStatement) {
        const qsizetype end = std::min<qsizetype>(receipts.size(), start + kMarksPerStatement);
        QStringList marks;
        QVariantList params{dateParam(request.tranDate)};
        for (qsizetype i = start; i < end; ++i) {
            marks << (i == start ? QStringLiteral("SELECT ? AS AcNo, CAST(? AS DOUBLE PRECISION) AS Rec_No")
                                 : QStringLiteral("SELECT ?, CAST(? AS DOUBLE PRECISION)"));
            params << receipts[i].mno << double(recNos[i]);
        }
        params << request.month;
        db.execAhead(QStringLiteral("UPDATE MM_Vasul SET PDate = ?, Rec_No = p.Rec_No FROM (%1) p "
                                    "WHERE MM_Vasul.AcNo = p.AcNo AND MM_Vasul.MonthName = ?")
                         .arg(marks.join(QStringLiteral(" UNION ALL "))),
                     params);
    }
    t.commit();
    return result;
}

RecoveryPostingResult SaveAndPostRecovery(Session& session, const QList<QStringList>& lines,
                                          const RecoveryPostingRequest& request)
{
    if (request.drAc.isEmpty())
        refuseWithNotice(session, kTitle, QStringLiteral("Please give some CASH/ BANK a/c"));
    Transaction t(session.db());
    SaveStatement(session, request.month, lines);
    RecoveryPostingResult result = PostRecovery(session, request);
    t.commit();
    return result;
}

} // namespace kovira
