#include "closing/MemberClosing.h"

#include "core/StringHelpers.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/LedgerDoor.h"
#include "ledger/AccountLookups.h"
#include "ledger/CountedFigures.h"
#include "ledger/Balances.h"
#include "ledger/Interest.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"
#include "ledger/PostingChecks.h"
#include "ledger/Validations.h"
#include "loans/LoanClosing.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>

#include <cmath>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Message");
const QString kWriter = QStringLiteral("Member closing");
constexpr int kNetSid = 11;
constexpr int kFirstLoanSid = 12;

struct KindInfo {
    const char* code;
    const char* label;
    int balanceKind;      // GetMemberBalances
    const char* table;    // master closed by the voucher; nullptr: none
    const char* keyColumn;
    int interestSid;      // 0: no interest row
    int withdrawalSid;
};

// Share and Nidhi are keyed by the member number; the others by the member's
// open account of the kind.
constexpr std::array<KindInfo, kCreditKinds> kKinds{{
    {"MEMB", "Share", ShareCapital, nullptr, nullptr, 0, 1},
    {"CSAV", "Comp.Saving", CompulsorySaving, "CsavMast", "CsNo", 2, 3},
    {"NIDH", "Niddhi", NidhiFund, nullptr, nullptr, 0, 4},
    {"SAVE", "Saving", Saving, "SaveMast", "Sno", 5, 6},
    {"OMSV", "Special Saving", SpecialSaving, "OMSaveMast", "Sno", 7, 8},
    {"DSAV", "Dividand Saving", DividendSaving, "DSaveMast", "Sno", 9, 10},
}};

bool memberKeyed(int i)
{
    return i == int(CreditKind::Share) || i == int(CreditKind::Nidhi);
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

double lineTotal(const SettlementLine& l)
{
    return roundPaise(l.balance.value_or(0) + l.interest.value_or(0));
}

bool same(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

} // namespace

QString creditKindCode(CreditKind kind)
{
    return QString::fromLatin1(kKinds[size_t(kind)].code);
}

QString creditKindLabel(CreditKind kind)
{
    return QString::fromLatin1(kKinds[size_t(kind)].label);
}

MemberSettlement CalculateMemberSettlement(Session& session, const QString& mno, const QDate& closingDate)
{
    Database& db = session.db();
    MemberSettlement s;
    s.mno = mno;
    s.closingDate = closingDate;

    // Unpaid dividend is only told; it does not enter the settlement.
    s.pendingDividend = roundPaise(
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(Div_Amt), 0) FROM Dividand WHERE Mno = ? AND PDate IS NULL"),
                  {mno})
            .toDouble());

    for (int i = 0; i < kCreditKinds; ++i) {
        const KindInfo& k = kKinds[size_t(i)];
        SettlementLine& line = s.credits[size_t(i)];
        line.label = QString::fromLatin1(k.label);
        const QString code = QString::fromLatin1(k.code);
        line.key = mno.isEmpty() ? QString()
                   : memberKeyed(i) ? mno
                                    : GetMemberAccountNo(session, mno, code, QString()).trimmed();
        if (line.key.isEmpty())
            continue;
        QString acNo = memberKeyed(i) ? QString() : line.key;
        line.balance = roundPaise(GetMemberBalances(session, line.key, k.balanceKind, closingDate, acNo));
        if (memberKeyed(i))
            continue;

        // What the account has earned to the closing day, as every enquiry
        // shows it.
        const DepositInterest earned = DepositInterestToDate(session, code, line.key, closingDate);
        line.interestFrom = earned.from;
        if (!earned.problem.isEmpty()) {
            s.problems << earned.problem;
            continue;
        }
        line.interest = earned.interest;
    }

    QSqlQuery loans = db.query(
        QStringLiteral("SELECT Lno, LoanType FROM LoanMast WHERE Mno = ? AND cl_Dt IS NULL ORDER BY Lno"), {mno});
    while (loans.next()) {
        SettlementLine line;
        line.key = text(loans.value(0));
        line.label = loans.value(1).isNull() ? QString() : loans.value(1).toString();
        QString acNo = line.key;
        line.balance = roundPaise(-GetMemberBalances(session, line.key, LoanBalance, closingDate, acNo));
        s.loans << line;
    }
    for (SettlementLine& line : s.loans) {
        try {
            line.interestFrom = ReadInterestCover(db, AccountKind::LOAN, line.key).start;
            line.interest = roundPaise(LoanInterestToDate(session, line.key, closingDate));
        } catch (const DbError&) {
            throw;
        } catch (const KoviraError& e) {
            s.problems << e.description();
        }
    }
    return s;
}

double SettlementNet(const MemberSettlement& s)
{
    double net = 0;
    for (const SettlementLine& l : s.credits)
        net += lineTotal(l);
    for (const SettlementLine& l : s.loans)
        net -= lineTotal(l);
    return roundPaise(net);
}

qint64 PostMemberClosing(Session& session, const MemberClosingEntry& e)
{
    Database& db = session.db();
    const SettingsReadOnce settings(session.PolicyIni);
    const HeadsFoundOnce heads;
    const QString mno = e.mno.trimmed();
    const QDate date = e.closingDate;
    const MemberSettlement& shown = e.shown;

    if (e.mode != SettlementMode::CashBank && e.mode != SettlementMode::Saving &&
        e.mode != SettlementMode::SpecialSaving)
        refuseWithNotice(session, kTitle,
                         QStringLiteral("Choose how the net amount is settled (Bal.Transfer From): nothing was written."));
    if (mno.isEmpty())
        refuseWithNotice(session, kTitle, QStringLiteral("Type the member number: nothing was written."));
    if (!date.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Choose the closing date: nothing was written."));
    if (!SameName(shown.mno.trimmed(), mno) || shown.closingDate != date)
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The figures shown are not worked out for member %1 on %2: leave the closing "
                                        "date to work them out. Nothing was written.")
                             .arg(mno, date.toString(QStringLiteral("dd/MM/yyyy"))));
    if (!CheckDayOpen(session, date))
        throw Refused(QStringLiteral("day not open"));

    // The figures on the screen must be the member's ledger on the date: a
    // posting made meanwhile, or another member's figures, are not settled.
    // Worked out again inside the transaction, the member's accounts held;
    // until then the accounts are those shown, and a refusal of the figures
    // shown works them out first, so that figures no longer the ledger's are
    // told as such.
    const auto freshFigures = [&] {
        MemberSettlement fresh = CalculateMemberSettlement(session, mno, date);
        bool fits = fresh.loans.size() == shown.loans.size();
        for (int i = 0; fits && i < kCreditKinds; ++i) {
            const SettlementLine& a = fresh.credits[size_t(i)];
            const SettlementLine& b = shown.credits[size_t(i)];
            fits = SameName(a.key, b.key.trimmed()) &&
                   same(a.balance.value_or(0), b.balance.value_or(0)) && a.interestFrom == b.interestFrom;
        }
        for (int i = 0; fits && i < fresh.loans.size(); ++i)
            fits = SameName(fresh.loans[i].key, shown.loans[i].key.trimmed()) &&
                   same(fresh.loans[i].balance.value_or(0), shown.loans[i].balance.value_or(0)) &&
                   fresh.loans[i].interestFrom == shown.loans[i].interestFrom;
        if (!fits)
            refuseWithNotice(session, kTitle,
                             QStringLiteral("The balances of member %1, or the days their interest runs from, have "
                                            "changed since the settlement was worked out: leave the closing date to "
                                            "work it out again. Nothing was written.")
                                 .arg(mno));
        return fresh;
    };
    MemberSettlement fresh = shown;
    for (SettlementLine& l : fresh.credits)
        l.key = l.key.trimmed();
    for (SettlementLine& l : fresh.loans)
        l.key = l.key.trimmed();
    for (const SettlementLine& l : shown.credits)
        if (l.interest.value_or(0) < 0) {
            freshFigures();
            refuseWithNotice(session, kTitle,
                             QStringLiteral("The interest of %1 is below 0: nothing was written.").arg(l.label));
        }
    // A loan's interest is below 0 when it received interest ahead of its
    // days: its clearing gives that back.

    const double net = SettlementNet(shown);
    if (net < 0) {
        freshFigures();
        Notice(session, kTitle, QStringLiteral("Member Can not Resign"), MessageIcon::Information);
        throw Refused(QStringLiteral("member owes more than the settlement"));
    }

    // The head or account that takes the net amount.
    QString cashHead;
    QString netKind;
    QString netAcNo;
    QString netHead;
    if (e.mode == SettlementMode::CashBank) {
        const QString head = e.cashBankHead.trimmed();
        QSqlQuery h = db.query(QStringLiteral("SELECT Name, AType FROM Acc_Mast WHERE Name = ?"), {head});
        if (head.isEmpty() || !h.next())
            refuseWithNotice(session, kTitle,
                             QStringLiteral("\"%1\" is not a head of the chart of accounts: choose the cash or bank "
                                            "head. Nothing was written.")
                                 .arg(head));
        if (SameName(text(h.value(1)), QStringLiteral("CASH")))
            cashHead = text(h.value(0));
        netKind = AccountKind::BANK;
        netAcNo = QStringLiteral("");
        netHead = text(h.value(0));
    } else {
        const bool saving = e.mode == SettlementMode::Saving;
        netKind = saving ? AccountKind::SAVE : AccountKind::OMSV;
        netAcNo = e.transferAcNo.trimmed();
        const QString table = saving ? QStringLiteral("SaveMast") : QStringLiteral("OMSaveMast");
        const CreditKind closedHere = saving ? CreditKind::Saving : CreditKind::Special;
        QSqlQuery a = db.query(QStringLiteral("SELECT Cl_Dt FROM %1 WHERE Sno = ?").arg(table), {netAcNo});
        if (netAcNo.isEmpty() || !a.next() || storedDate(a.value(0)).isValid())
            refuseWithNotice(session, kTitle,
                             QStringLiteral("\"%1\" is not an open %2 account: type the account that takes the net "
                                            "amount. Nothing was written.")
                                 .arg(netAcNo, e.mode));
        if (SameName(netAcNo, fresh.credits[size_t(closedHere)].key))
            refuseWithNotice(session, kTitle,
                             QStringLiteral("The %1 account %2 is closed by this settlement: it cannot take the net "
                                            "amount. Nothing was written.")
                                 .arg(e.mode, netAcNo));
        netHead = SettingHead(session, netKind, QStringLiteral("SavePosting"));
    }

    // The accounts closed here may be the security of loans; the member's
    // own loans are repaid and closed by this voucher.
    QStringList repaid;
    for (const SettlementLine& l : fresh.loans)
        repaid << l.key;
    for (int i = 0; i < kCreditKinds; ++i)
        if (const QString key = fresh.credits[size_t(i)].key.trimmed(); !key.isEmpty())
            CheckPledgedPayout(session, key, creditKindCode(CreditKind(i)), repaid);

    if (Notice(session, QStringLiteral("Confirmation"), QStringLiteral("Are you sure to Close ? "),
               MessageIcon::Question, MessageButtons::YesNo)
        != Answer::Yes)
        throw Refused(QStringLiteral("not confirmed"));

    Transaction t(db);
    // Another desk may have closed the member meanwhile: held first, the
    // member is read as that desk left him.
    QSqlQuery m = db.query(QStringLiteral("SELECT cl_Dt FROM MMMember WHERE Mno = ?")
                               + HeldRowsSuffix(db, QStringLiteral("MMMember")),
                           {mno});
    // The closing's own rows stand on the member and the accounts it closes.
    letClosingRowsStand(db, AccountKind::MEMB, mno);
    for (int i = 0; i < kCreditKinds; ++i)
        if (!fresh.credits[size_t(i)].key.trimmed().isEmpty())
            letClosingRowsStand(db, QString::fromLatin1(kKinds[size_t(i)].code), fresh.credits[size_t(i)].key);
    if (!m.next())
        refuseWithNotice(session, kTitle, QStringLiteral("There is no member %1: nothing was written.").arg(mno));
    if (storedDate(m.value(0)).isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Member Already Closed, You can not close again"));
    // The accounts it settles and the loans it repays, held: a receipt or
    // a closing of one of them at another desk is waited for and seen.
    QList<QPair<QString, QString>> held;
    for (int i = 0; i < kCreditKinds; ++i)
        held.append({QString::fromLatin1(kKinds[size_t(i)].code), fresh.credits[size_t(i)].key});
    for (const SettlementLine& l : fresh.loans)
        held.append({AccountKind::LOAN, l.key});
    holdAccountRows(db, held);
    fresh = freshFigures();
    // None of the accounts it settles holds an entry after the closing's day
    // (nor do the loans it repays: ClearLoanAtClosing).
    for (int i = 0; i < kCreditKinds; ++i)
        if (const QString why = EntryAfterClosingRefusal(db, QString::fromLatin1(kKinds[size_t(i)].code),
                                                         fresh.credits[size_t(i)].key, date);
            !why.isEmpty())
            refuseWithNotice(session, kTitle, why);

    const qint64 recNo = NumberSeries::take(db, voucherSeries(session, WriterCode::MCLO, false));
    const QVariant user = postingUser(session);
    auto row = [&](int sid) {
        TranRow r;
        r.Rec_No = double(recNo);
        r.Sid = sid;
        r.TranDate = date;
        r.RptMod = WriterCode::MCLO;
        r.Mno = mno;
        r.Narration = e.narration;
        r.AddUser = user;
        return r;
    };
    const QVariant closed = dateParam(date);
    for (int i = 0; i < kCreditKinds; ++i) {
        const KindInfo& k = kKinds[size_t(i)];
        const SettlementLine& l = shown.credits[size_t(i)];
        const QString code = QString::fromLatin1(k.code);
        const QString key = fresh.credits[size_t(i)].key;
        const double total = lineTotal(l);
        const double interest = roundPaise(l.interest.value_or(0));
        const bool paysInterest = total > 0 && k.interestSid != 0 && interest > 0;
        if (total > 0) {
            const QString depositHead = i == int(CreditKind::Share)
                ? SettingHead(session, QStringLiteral("GENERAL"), QStringLiteral("Member"))
                : i == int(CreditKind::Nidhi) ? SettingHead(session, QStringLiteral("GENERAL"), QStringLiteral("Nidhi"))
                                              : SettingHead(session, code, QStringLiteral("SavePosting"));
            if (paysInterest) {
                TranRow r = row(k.interestSid);
                r.M_Type = code;
                r.AcNo = key;
                r.TranType = TranCode::ClosingInterest;
                r.Cr_Amt = interest;
                r.Cr_Ac = depositHead;
                r.Dr_Ac = SettingHead(session, code, QStringLiteral("Inte_Posting"));
                insertTranRow(db, r);
            }
            TranRow w = row(k.withdrawalSid);
            w.M_Type = code;
            w.AcNo = i == int(CreditKind::Share) ? mno : key;
            w.TranType = i == int(CreditKind::Share) ? QStringLiteral("") : TranCode::ClosingSettlement;
            w.Dr_Amt = total;
            w.Cr_Ac = depositHead;
            w.Dr_Ac = cashHead.isEmpty() ? QString() : cashHead;
            insertTranRow(db, w);
        }
        if (i == int(CreditKind::Share)) {
            db.exec(QStringLiteral("UPDATE MMMember SET cl_Dt = ? WHERE Mno = ? AND cl_Dt IS NULL"), {closed, mno});
            db.exec(QStringLiteral("UPDATE ShareReg SET Retu_Date = ? WHERE Mno = ? AND Retu_Date IS NULL"),
                    {closed, mno});
        } else if (k.table && !key.isEmpty()) {
            // The days to the closing date are the account's closing period,
            // paid the interest credited here less its stored runs' rows,
            // which are settled with it.
            if (const InterestCover c = ReadInterestCover(db, code, key); c.found && !c.closed)
                SettleOwedToDate(db, kWriter, code, key, date, paysInterest ? interest : 0, std::nullopt,
                                 double(recNo), date);
            db.exec(QStringLiteral("UPDATE %1 SET Cl_Dt = ? WHERE %2 = ? AND Cl_Dt IS NULL")
                        .arg(QString::fromLatin1(k.table), QString::fromLatin1(k.keyColumn)),
                    {closed, key});
        }
    }

    // The loans the net deducts are repaid in the same voucher, one Sid
    // per loan after the net payment's.
    int sid = kFirstLoanSid;
    for (const SettlementLine& l : shown.loans) {
        LoanClearing c;
        c.lno = l.key.trimmed();
        c.date = date;
        c.recNo = double(recNo);
        c.sid = sid++;
        c.rptMod = WriterCode::MCLO;
        c.mno = mno;
        c.addUser = user;
        c.principal = l.balance.value_or(0);
        c.interest = l.interest.value_or(0);
        c.closingCounterHead = cashHead.isEmpty() ? QString() : cashHead;
        c.narration = e.narration;
        // The loan's days to the day before the closing are its closing's
        // period, charged the interest taken here less its stored runs'
        // rows, which are settled with it.
        SettleOwedToDate(db, kWriter, AccountKind::LOAN, c.lno, date.addDays(-1), c.interest, std::nullopt, c.recNo,
                         date);
        ClearLoanAtClosing(session, c);
    }

    if (net > 0 && cashHead.isEmpty()) {
        TranRow r = row(kNetSid);
        r.M_Type = netKind;
        r.AcNo = netAcNo;
        r.TranType = QStringLiteral("");
        r.Cr_Amt = net;
        r.Cr_Ac = netHead;
        r.Chq_No = e.chqNo.trimmed();
        insertTranRow(db, r);
    }
    t.commit();
    return recNo;
}

} // namespace kovira
