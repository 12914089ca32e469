#include "recovery/RecoveryGeneration.h"

#include "core/StringHelpers.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountBalance.h"
#include "ledger/Interest.h"
#include "ledger/InterestOwed.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "loans/ReceiptVouchers.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <array>
#include <algorithm>
#include <optional>
#include <cmath>

namespace kovira {

namespace {

// An amount of one member that cannot be computed: the member gets no row
// and is named at the end of the run.
class MemberFault : public KoviraError {
public:
    using KoviraError::KoviraError;
};

double wholeHalfEven(double x)
{
    return std::nearbyint(x);
}

} // namespace

bool IsRecoveryMonth(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(0[1-9]|1[0-2])/\\d{4}$"));
    return form.match(text).hasMatch();
}

QString RecoveryMonthOf(const QDate& day)
{
    return day.isValid() ? day.toString(QStringLiteral("MM/yyyy")) : QString();
}

QDate InterestUptoFor(const QDate& recoveryDate)
{
    if (!recoveryDate.isValid())
        return {};
    const QDate next = recoveryDate.addMonths(1);
    return QDate(next.year(), next.month(), 10);
}

void RequireRecoveryMonth(Session& session, const QString& month, const QString& title)
{
    if (!IsRecoveryMonth(month))
        refuseWithNotice(session, title,
                         QStringLiteral("Enter the month as MM/YYYY, with a month from 01 to 12 (\"%1\" is not such a "
                                        "month).")
                             .arg(month));
}

double LoanBalanceOn(Database& db, const QString& lno, const QDate& day)
{
    return accountBalance(db, AccountKind::LOAN, lno, day);
}

QDate InterestStartDate(Database& db, const QString& lno)
{
    const QDate last = storedDate(db.scalar(QStringLiteral("SELECT LastIntDate FROM LoanMast WHERE Lno = ?"), {lno}));
    return last.isValid() ? last.addDays(1) : QDate();
}

RecoverySettings RecoverySettings::read(Session& session)
{
    RecoverySettings s;
    s.maxCsAmt = LeadingNumber(session.PolicyIni.GetValue(QStringLiteral("CSAV"), QStringLiteral("MaxCsAmt"),
                                                          QStringLiteral("6000")));
    s.loanInterest = session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("VasuLoanInt")) ==
                     QLatin1String("0");
    s.roundIn = int(wholeHalfEven(LeadingNumber(session.PolicyIni.GetValue(QStringLiteral("GENERAL"),
                                                                           QStringLiteral("RoundIn")))));
    return s;
}

double LoanInterestDue(Database& db, const QString& lno, double roi, int productDay, const QString& mode,
                       const QDate& upto, int roundIn)
{
    const QDate from = InterestStartDate(db, lno);
    if (!from.isValid())
        throw MemberFault(QStringLiteral("the loan %1 has no last interest date").arg(lno));
    const double interest = CalcInterest(db, lno, AccountKind::LOAN, mode, productDay, roi, from, upto);
    return RoundToStep(std::abs(interest), roundIn);
}

namespace {

// The slot rule on a loan's balance (negative while owed) and the interest
// due on it.
LoanSlot loanSlotFor(const QString& lno, double balance, double instAmt, double interestDue,
                     const RecoverySettings& settings)
{
    LoanSlot slot;
    slot.lno = lno;
    if (balance >= 0)
        return slot;
    const double owed = roundPaise(-balance);
    if (settings.loanInterest) {
        slot.interest = interestDue;
        slot.principal = owed > instAmt ? instAmt : owed;
    } else if (owed > instAmt) {
        slot.principal = instAmt;
    } else {
        slot.nearToClose = true;
    }
    return slot;
}

QString folded(const QString& key)
{
    return NameKey(key.trimmed());
}

struct CsavAccount {
    QString csNo;
    double monthly = 0;
    double balance = 0;
};

struct LoanAccount {
    QString lno;
    QVariant instAmt;
    double roi = 0;
    QDate lastInt;
    double balance = 0;
};

} // namespace

double LoanInterestAsked(double days, double carried)
{
    return std::max(0.0, roundPaise(days + carried)) + 0.0;
}

LoanSlot LoanSlotAmounts(Database& db, const QString& lno, double instAmt, double roi, int productDay,
                         const QString& mode, const QDate& upto, const RecoverySettings& settings)
{
    const double balance = LoanBalanceOn(db, lno, upto);
    const double interest = settings.loanInterest && balance < 0
                                ? LoanInterestAsked(LoanInterestDue(db, lno, roi, productDay, mode, upto, settings.roundIn),
                                                    LoanInterestCarried(db, lno))
                                : 0;
    return loanSlotFor(lno, balance, instAmt, interest, settings);
}

GenerationResult GenerateRecoveryList(Session& session, const GenerationRequest& request,
                                      const std::function<void(const GenerationProgress&)>& progress)
{
    const QString title = QStringLiteral("Vasulat Patrak");
    if (!request.recoveryDate.isValid() || !request.interestUpto.isValid())
        refuseWithNotice(session, title, QStringLiteral("Enter the generate date and the interest upto date as "
                                                        "dd/mm/yyyy."));
    RequireRecoveryMonth(session, request.month, title);
    Database& db = session.db();
    Transaction t(db);
    if (!CheckDayOpen(session, request.recoveryDate, true))
        throw Refused();

    const RecoverySettings settings = RecoverySettings::read(session);
    struct SlotSetting {
        int productDay = 0;
        QString mode;
    };
    SlotSetting slotSettings[6];
    for (int k = 1; k <= 5; ++k) {
        const QString section = QStringLiteral("LOAN%1").arg(k);
        slotSettings[k].productDay = PolicyProductDay(session, section);
        slotSettings[k].mode = session.PolicyIni.GetValue(section, QStringLiteral("Int_Type"));
    }

    // The members of the offices, in each office's order; members without
    // an order number first, on both engines.
    const QString idCol = request.byId1 ? QStringLiteral("OID1") : QStringLiteral("OID2");
    const QString orderCol = request.byId1 ? QStringLiteral("OrderID1") : QStringLiteral("OrderID2");
    QList<QList<QSqlRecord>> offices;
    GenerationProgress p;
    for (const QString& office : request.offices) {
        offices << db.records(QStringLiteral("SELECT Mno, Name, OID1, OID2, OrderID1, OrderID2 FROM MMMember WHERE "
                                             "%1 = ? ORDER BY CASE WHEN %2 IS NULL THEN 0 ELSE 1 END, %2, Mno")
                                  .arg(idCol, orderCol),
                              {office});
        p.allTotal += int(offices.last().size());
    }

    // What the rows are made of, each read in one pass: the members listed
    // already, the open compulsory-saving accounts and loans of slots 1 to 5
    // with their balances, and the loans' interest.
    // A member whose row of the month is posted keeps it; one whose row is
    // not posted yet is listed afresh, his row replaced by what the books
    // hold now (a run stored, a loan closed since the list was made).
    QSet<QString> listed;
    QSet<QString> unposted;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT AcNo, PDate FROM MM_Vasul WHERE MonthName = ?"),
                                          {request.month}))
        (r.value(1).isNull() ? unposted : listed).insert(folded(r.value(0).toString()));
    QHash<QString, CsavAccount> csavOf;
    {
        const SqlFragment balances = accountBalancesSql(AccountKind::CSAV, request.recoveryDate);
        for (const QSqlRecord& r : db.records(
                 QStringLiteral("SELECT c.MemNo, c.CsNo, c.MonthlyAmt, COALESCE(b.Balance, 0) FROM CsavMast c "
                                "LEFT JOIN (%1) b ON b.AcNo = c.CsNo WHERE c.Cl_Dt IS NULL ORDER BY c.MemNo, c.CsNo")
                     .arg(balances.sql),
                 balances.params)) {
            const QString mno = folded(r.value(0).toString());
            if (!csavOf.contains(mno))
                csavOf.insert(mno, {r.value(1).toString(), r.value(2).toDouble(), r.value(3).toDouble()});
        }
    }
    QHash<QString, std::array<std::optional<LoanAccount>, 6>> loansOf;
    {
        const SqlFragment balances = accountBalancesSql(AccountKind::LOAN, request.interestUpto);
        for (const QSqlRecord& r : db.records(
                 QStringLiteral("SELECT l.Mno, p.Code, l.Lno, l.InstAmt, l.Roi, l.LastIntDate, COALESCE(b.Balance, 0) "
                                "FROM LoanMast l INNER JOIN Lo_Multi p ON p.Name = l.LoanType LEFT JOIN (%1) b ON "
                                "b.AcNo = l.Lno WHERE p.Code >= 1 AND p.Code <= 5 AND l.cl_Dt IS NULL "
                                "ORDER BY l.Mno, p.Code, l.Lno")
                     .arg(balances.sql),
                 balances.params)) {
            auto& byCode = loansOf[folded(r.value(0).toString())];
            const int k = r.value(1).toInt();
            if (!byCode[k])
                byCode[k] = LoanAccount{r.value(2).toString(), r.value(3), r.value(4).toDouble(),
                                       storedDate(r.value(5)), r.value(6).toDouble()};
        }
    }
    // The interest of the owed loans of the members to be listed, one pass
    // for the loans of a slot that start on one day.
    QHash<QString, double> interestOf;
    if (settings.loanInterest) {
        QMap<std::pair<int, QDate>, QHash<QString, double>> groups;
        for (const QList<QSqlRecord>& members : offices)
            for (const QSqlRecord& m : members) {
                const auto it = loansOf.constFind(folded(m.value(0).toString()));
                if (it == loansOf.cend() || listed.contains(folded(m.value(0).toString())))
                    continue;
                for (int k = 1; k <= 5; ++k) {
                    const auto& loan = (*it)[k];
                    if (loan && loan->balance < 0 && loan->lastInt.isValid())
                        groups[{k, loan->lastInt.addDays(1)}].insert(loan->lno, loan->roi);
                }
            }
        for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
            const int k = g.key().first;
            const AccountFigures figures =
                CalcKindInterest(db, AccountKind::LOAN, slotSettings[k].mode, slotSettings[k].productDay, g.value(),
                                 g.key().second, request.interestUpto);
            for (auto l = g.value().cbegin(); l != g.value().cend(); ++l)
                interestOf.insert(folded(l.key()), RoundToStep(std::abs(figures.of(l.key())), settings.roundIn));
        }
    }
    // What the open loans carry from the days their records covered already
    // (InterestOwed.h): a receipt that paid short of its days is asked the
    // rest, one that paid ahead is asked that much less. Its runs stored and
    // not posted are not asked: the transfer posts them onto the loan.
    const QHash<QString, double> carriedOf =
        settings.loanInterest ? OpenLoansInterestCarried(db) : QHash<QString, double>();

    GenerationResult result;
    for (qsizetype o = 0; o < offices.size(); ++o) {
        const QList<QSqlRecord>& members = offices[o];
        p.office = request.offices[o];
        p.officeDone = 0;
        p.officeTotal = qMax<int>(1, int(members.size()));
        for (const QSqlRecord& m : members) {
            const QString mno = m.value(0).toString();
            ++p.officeDone;
            ++p.allDone;
            p.mno = mno;
            p.name = m.value(1).toString();
            if (progress)
                progress(p);
            if (listed.contains(folded(mno))) {
                ++result.skipped;
                continue;
            }
            if (unposted.remove(folded(mno))) {
                db.exec(QStringLiteral("DELETE FROM MM_Vasul WHERE AcNo = ? AND MonthName = ? AND PDate IS NULL"),
                        {mno, request.month});
                ++result.replaced;
            }

            QVariantList row;
            QVariant from[5];
            QVariant daysOf[5];
            try {
                QString csNo;
                double csAmt = 0;
                if (const auto cs = csavOf.constFind(folded(mno)); cs != csavOf.cend()) {
                    csNo = cs->csNo;
                    csAmt = wholeHalfEven(cs->monthly);
                    if (settings.maxCsAmt <= cs->balance)
                        csAmt = 0;
                }
                double total = csAmt;
                row << mno << m.value(1) << csNo << csAmt;
                const auto loans = loansOf.value(folded(mno));
                for (int k = 1; k <= 5; ++k) {
                    LoanSlot slot;
                    double days = 0;
                    if (const auto& loan = loans[k]) {
                        if (loan->balance < 0 && loan->instAmt.isNull())
                            throw MemberFault(QStringLiteral("the loan %1 has no instalment").arg(loan->lno));
                        if (settings.loanInterest && loan->balance < 0 && !loan->lastInt.isValid())
                            throw MemberFault(QStringLiteral("the loan %1 has no last interest date").arg(loan->lno));
                        days = interestOf.value(folded(loan->lno));
                        slot = loanSlotFor(
                            loan->lno, loan->balance, loan->instAmt.toDouble(),
                            LoanInterestAsked(days, carriedOf.value(engineFoldedName(loan->lno.trimmed()))), settings);
                    }
                    if (slot.nearToClose)
                        result.nearToClose << slot.lno;
                    total += slot.principal + slot.interest;
                    row << slot.lno << slot.principal << slot.interest;
                    const bool asked = slot.interest > 0 && loans[k];
                    from[k - 1] = asked ? dateParam(loans[k]->lastInt.addDays(1)) : QVariant(QMetaType(QMetaType::QDate));
                    daysOf[k - 1] = asked ? QVariant(days) : QVariant(QMetaType(QMetaType::Double));
                }
                const QVariant none{QMetaType(QMetaType::Int)};
                row << QString() << 0.0 << roundPaise(total) << dateParam(request.recoveryDate) << request.month
                    << m.value(2).toString() << m.value(3).toString() << m.value(4) << m.value(5)
                    << (m.value(4).isNull() ? none : m.value(4)) << dateParam(request.interestUpto);
                for (const QVariant& f : from)
                    row << f;
                for (const QVariant& d : daysOf)
                    row << d;
            } catch (const MemberFault& e) {
                result.notGenerated << QStringLiteral("%1: %2").arg(mno, e.description());
                continue;
            }
            // A second desk that listed the member meanwhile: the key makes it a skip.
            const int added = db.exec(
                QStringLiteral("INSERT INTO MM_Vasul (AcNo, Name, CsNo, CsAmt, Lno1, Lno1_Amt, Lno1_Int, Lno2, Lno2_Amt, "
                               "Lno2_Int, Lno3, Lno3_Amt, Lno3_Int, Lno4, Lno4_Amt, Lno4_Int, Lno5, Lno5_Amt, Lno5_Int, "
                               "Sno, Sno_Amt, TotalAmt, VasulDate, MonthName, OID1, OID2, OrderID1, OrderID2, VasuID, "
                               "IntUpTo, Lno1_IntFrom, Lno2_IntFrom, Lno3_IntFrom, Lno4_IntFrom, Lno5_IntFrom, Lno1_IntDays, "
                               "Lno2_IntDays, Lno3_IntDays, Lno4_IntDays, Lno5_IntDays) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (AcNo, MonthName) DO NOTHING"),
                row);
            listed.insert(folded(mno));
            if (added > 0)
                ++result.written;
            else
                ++result.skipped;
        }
    }
    t.commit();
    return result;
}

QString GenerationNotice(const GenerationResult& result)
{
    QStringList parts;
    if (!result.nearToClose.isEmpty())
        parts << QStringLiteral("These loans are near to close, please note them (no instalment listed):\n%1")
                     .arg(result.nearToClose.join(QStringLiteral(", ")));
    if (!result.notGenerated.isEmpty())
        parts << QStringLiteral("These members got no row; correct them and generate the month again:\n%1")
                     .arg(result.notGenerated.join(QLatin1Char('\n')));
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace kovira
