#include "loans/LoanReceipts.h"
#include "loans/LoanAccounts.h"

#include "core/StringHelpers.h"
#include "core/AmountInWords.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/LedgerDoor.h"
#include "ledger/AccountLookups.h"
#include "ledger/Balances.h"
#include "ledger/CountedFigures.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/Interest.h"
#include "ledger/LoanProducts.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranMast.h"
#include "ledger/TranTypes.h"
#include "ledger/Validations.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"
#include "loans/ReceiptVouchers.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "printing/CounterReceipt.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Loan Transaction");
const QString kDate = QStringLiteral("dd/MM/yyyy");
const char* const kKinds[3] = {"LOAN", "LONI", "PENU"};
const QString kWriter = QStringLiteral("Split loan receipt");

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, kTitle, text);
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The first year of the financial year a date falls in (April to March).
int financialYearOf(const QDate& d)
{
    return d.month() >= 4 ? d.year() : d.year() - 1;
}

} // namespace

QList<double> LoanReceiptList(Session& session, qint64 rno)
{
    Database& db = session.db();
    QString sql = QStringLiteral("SELECT Rec_SrNo, MIN(TranDate) FROM TranMast WHERE RptMod = 'LMUL' "
                                 "AND Rec_SrNo IS NOT NULL");
    QVariantList params;
    if (rno != 0) {
        QSqlQuery q = db.query(QStringLiteral("SELECT Rec_SrNo FROM TranMast WHERE Rno = ?"), {rno});
        if (!q.next() || q.value(0).isNull())
            return {};
        sql += QStringLiteral(" AND Rec_SrNo = ?");
        params << q.value(0).toDouble();
    }
    sql += QStringLiteral(" GROUP BY Rec_SrNo ORDER BY MIN(TranDate), Rec_SrNo");
    QList<double> list;
    for (const QSqlRecord& r : db.records(sql, params))
        list.append(r.value(0).toDouble());
    return list;
}

std::optional<LoanReceipt> ReadLoanReceipt(Session& session, double serial)
{
    const QList<QSqlRecord> rows = session.db().records(
        QStringLiteral("SELECT Rec_No, AcNo, TranDate, Narration, Chq_No, BankName, BranchNm, Dr_Ac, Sid, Cr_Amt, "
                       "Cr_Ac, TranType FROM TranMast WHERE RptMod = 'LMUL' AND Rec_SrNo = ? ORDER BY Sid, Rno"),
        {serial});
    if (rows.isEmpty())
        return std::nullopt;
    LoanReceipt r;
    r.serial = serial;
    const QSqlRecord& f = rows.first();
    r.recNo = qint64(f.value(0).toDouble());
    r.lno = textOf(f.value(1));
    r.date = storedDate(f.value(2));
    r.narration = textOf(f.value(3));
    r.chqNo = textOf(f.value(4));
    r.bankName = textOf(f.value(5));
    r.branchNm = textOf(f.value(6));
    r.cashHead = textOf(f.value(7));
    for (const QSqlRecord& row : rows) {
        const int sid = int(row.value(8).toDouble());
        if (sid < 1 || sid > 3)
            continue;
        r.legs[sid - 1] = {textOf(row.value(11)), roundPaise(row.value(9).toDouble()), textOf(row.value(10))};
    }
    return r;
}

void CheckLoanReceipt(Session& session, const LoanReceipt& r, bool recNoProposed)
{
    if (!r.date.isValid())
        refuse(session, QStringLiteral("Type the date of the receipt."));
    if (r.date < session.FinYearStart || r.date > session.FinYearEnd)
        refuse(session, QStringLiteral("The date %1 is outside the financial year %2.")
                            .arg(r.date.toString(kDate), session.FinYear));
    if (!CheckDayOpen(session, r.date))
        throw Refused(QStringLiteral("day not open"));
    if (r.lno.trimmed().isEmpty()
        || !session.db().query(QStringLiteral("SELECT 1 FROM LoanMast WHERE Lno = ?"), {r.lno.trimmed()}).next())
        refuse(session, QStringLiteral("The loan \"%1\" does not exist.").arg(r.lno.trimmed()));
    if (const QString why = LoanNotDisbursedRefusal(session.db(), r.lno, r.date); !why.isEmpty())
        refuse(session, why);
    bool any = false;
    static const char* const names[3] = {"Installment", "Interest", "Penulty"};
    for (int i = 0; i < 3; ++i) {
        if (roundPaise(r.legs[i].amount) <= 0)
            continue;
        any = true;
        // Every leg is received: a payment type of the loans is not one of
        // its types (a type typed that the loans do not know stays as typed).
        const QString type = r.legs[i].tranType.trimmed();
        const QStringList receiptTypes = TranTypeNames(session.db(), QStringLiteral("LOAN"), TranTypeSide::Credit);
        if (!type.isEmpty() && !ContainsName(receiptTypes, type)
            && ContainsName(TranTypeNames(session.db(), QStringLiteral("LOAN")), type))
            refuse(session, QStringLiteral("%1: \"%2\" is a payment type of the loans; a receipt's legs take its "
                                           "receipt types (%3).")
                                .arg(QString::fromLatin1(names[i]), type, receiptTypes.join(QStringLiteral(", "))));
        if (!HeadExists(session, r.legs[i].head.trimmed()))
            refuse(session, QStringLiteral("%1: \"%2\" is not a ledger head.")
                                .arg(QString::fromLatin1(names[i]), r.legs[i].head.trimmed()));
    }
    if (!any)
        refuse(session, QStringLiteral("Type the principal, interest or penalty received: every amount is 0."));
    if (roundPaise(r.legs[1].amount) > 0) {
        const InterestCover cover = ReadInterestCover(session.db(), AccountKind::LOAN, r.lno);
        if (cover.closed)
            refuse(session, QStringLiteral("The loan %1 was closed on %2: its closing settled its interest, so a "
                                           "receipt takes no interest on it.")
                                .arg(r.lno.trimmed(), cover.closedOn.toString(kDate)));
    }
    // A closed loan, a closed year or a stored run's days take no entry.
    if (const QString why = entryRefusal(session.db(), AccountKind::LOAN, r.lno, r.date); !why.isEmpty())
        refuse(session, why);
    if (!HeadExists(session, r.cashHead.trimmed()))
        refuse(session, QStringLiteral("Cash/Bank A/c: \"%1\" is not a ledger head.").arg(r.cashHead.trimmed()));
    if (!recNoProposed && r.recNo > 0 && NumberSeries::inUse(session.db(), receiptSeries(session), r.recNo))
        refuse(session, QStringLiteral("The receipt number %1 is already in use in this financial year.").arg(r.recNo));
}

qint64 SaveLoanReceipt(Session& session, LoanReceipt& r, bool recNoProposed)
{
    Database& db = session.db();
    Transaction t(db);
    // The loan's row first: a closing of it at another desk is waited for
    // and seen, or waits for this receipt and counts it.
    if (holdAccountRow(db, AccountKind::LOAN, r.lno).closed())
        refuse(session, closedLoanWords(db, r.lno, r.date));
    // The interest leg pays the interest of the period it closes first (from
    // the first day the loan's interest record has not covered), charged by
    // the loan's own rule on the loan as it stood before this receipt; only
    // the rest settles (or, short, adds to) the dues. Interest up to a day
    // already charged closes no period and pays what is due.
    const QDate interestUpto = r.interestUpto.isValid() ? r.interestUpto : r.date;
    const bool interest = roundPaise(r.legs[1].amount) > 0;
    // A receipt whose figures counted its days and found them paid by what
    // the loan received ahead ("Loan Clear" of a loan paid ahead) takes no
    // interest leg, yet its days are paid all the same: they are its period,
    // charged on the loan as it stood before it, as its figures charged
    // them, and nothing charges them again on the balance it leaves.
    const bool paidAhead = !interest && r.interestShown && roundPaise(*r.interestShown) <= 0;
    std::optional<CoverPeriod> period;
    if (interest || paidAhead) {
        period = NextCharge(db, AccountKind::LOAN, r.lno, interestUpto, CoverBy::Receipt);
        if (period)
            period->interest = roundPaise(LoanPeriodCharge(session, r.lno, period->from, period->upto));
    }
    // The numbers last, just before the rows they number: another desk's
    // receipt waits on them for as short a while as it can.
    const NumberSeriesDef receipts = receiptSeries(session);
    r.serial = double(NumberSeries::take(db, receiptSerialSeries()));
    if (recNoProposed && r.recNo > 0)
        r.recNo = NumberSeries::take(db, receipts);
    else if (r.recNo > 0 && !NumberSeries::claim(db, receipts, r.recNo))
        throw KoviraError(
            QStringLiteral("The receipt number %1 was given at another desk; nothing was saved.").arg(r.recNo));
    if (interest) {
        if (period)
            period->ref = r.serial;
        // The dues the rest of the leg pays count the loan's runs stored and
        // not posted: the receipt pays them in their order, whole or the
        // last in part, and the transfer posts only what is left of them.
        SettleStoredRuns(db, kWriter, AccountKind::LOAN, r.lno, QDate(), r.storedShown, r.serial, r.date,
                         roundPaise(r.legs[1].amount - (period ? period->interest : 0)));
        // The interest of the days its figures counted, as the books bear it
        // now: another receipt of those days meanwhile refuses it, and an
        // interest typed without figures takes no more than the days owe.
        HoldReceiptInterest(db, r.lno, interestUpto, period ? period->interest : 0, r.interestShown,
                            r.legs[1].amount);
    } else if (paidAhead) {
        if (period)
            period->ref = r.serial;
        HoldReceiptInterest(db, r.lno, interestUpto, period ? period->interest : 0, r.interestShown);
    }
    for (int i = 0; i < 3; ++i) {
        const LoanReceiptLeg& leg = r.legs[i];
        if (roundPaise(leg.amount) <= 0)
            continue;
        TranRow row;
        row.Rec_No = double(r.recNo);
        row.AcNo = r.lno.trimmed();
        row.TranDate = r.date;
        row.TranType = leg.tranType.trimmed();
        row.Dr_Amt = 0;
        row.Cr_Amt = roundPaise(leg.amount);
        row.Dr_Ac = r.cashHead.trimmed();
        row.Cr_Ac = leg.head.trimmed();
        row.Narration = r.narration;
        row.Chq_No = r.chqNo;
        row.BankName = r.bankName;
        row.BranchNm = r.branchNm;
        row.Rec_SrNo = r.serial;
        row.Sid = i + 1;
        row.M_Type = QString::fromLatin1(kKinds[i]);
        row.RptMod = WriterCode::LMUL;
        row.Payment = QStringLiteral("");
        insertTranRow(db, row);
        if (i == 1 && period)
            RecordCover(db, *period);
    }
    if (paidAhead && period)
        RecordCover(db, *period);
    t.commit();
    return r.recNo;
}

void RemoveLoanReceipt(Session& session, double serial)
{
    Database& db = session.db();
    const QString where = QStringLiteral("RptMod = 'LMUL' AND Rec_SrNo = ?");
    if (db.query(QStringLiteral("SELECT 1 FROM TranMast WHERE ") + where +
                     QStringLiteral(" AND (TranDate < ? OR TranDate > ?)"),
                 {serial, dateParam(session.FinYearStart), dateParam(session.FinYearEnd)})
            .next())
        refuse(session, QStringLiteral("This receipt lies outside the financial year %1: it cannot be removed here.")
                            .arg(session.FinYear));
    if (const QString why = RemoveCoverRefusal(db, CoverBy::Receipt, serial); !why.isEmpty())
        refuse(session, why);
    if (const QString why = UnsettleRefusal(db, kWriter, serial); !why.isEmpty())
        refuse(session, why);
    Transaction t(db);
    // The loan's row first, then its rows, then the stored runs it gives
    // back: a run it settled on the run's last day was stored before it, and
    // reckoned without it, so its rows leave the run's days as they came.
    holdAccountsOfRows(db, where, {serial});
    if (const QString why = UnsettleRefusal(db, kWriter, serial); !why.isEmpty())
        refuse(session, why);
    RemoveCover(db, CoverBy::Receipt, serial);
    removeLedgerRows(db, where, {serial});
    UnsettleStoredRuns(db, kWriter, serial);
    t.commit();
}

LoanDues ReadLoanDues(Session& session, const QString& lno, const QDate& balanceAsOn)
{
    Database& db = session.db();
    LoanDues d;
    QString ac = lno.trimmed();
    d.balance = roundPaise(GetMemberBalances(session, QString(), LoanBalance, balanceAsOn, ac));
    d.name = GetAccountName(session, lno.trimmed(), AccountKind::LOAN);
    QSqlQuery q = db.query(QStringLiteral("SELECT l.LoanAmt, l.Roi, p.Code FROM LoanMast l "
                                          "LEFT JOIN Lo_Multi p ON p.Name = l.LoanType WHERE l.Lno = ?"),
                           {lno.trimmed()});
    if (!q.next())
        return d;
    d.found = true;
    d.loanAmt = q.value(0).toDouble();
    d.roi = q.value(1).toDouble();
    const bool hasProduct = !q.value(2).isNull();
    d.section = hasProduct ? QStringLiteral("LOAN") + q.value(2).toString().trimmed() : QStringLiteral("LOAN1");
    // Interest charged and not received, as every settlement of the loan
    // counts it (InterestOwed.h): its runs' rows stored and not posted, and
    // what the days its record covers carried.
    d.stored = StoredRunsOwed(db, AccountKind::LOAN, ac, QDate()).amount;
    d.dueInterest = roundPaise(d.stored + LoanInterestCarried(db, ac)) + 0.0;
    // The first day the loan's interest record has not covered.
    d.interestFrom = ReadInterestCover(db, AccountKind::LOAN, lno).start;
    if (hasProduct) {
        d.principalHead = session.PolicyIni.GetValue(d.section, QStringLiteral("LoanPosting"));
        d.interestHead = session.PolicyIni.GetValue(d.section, QStringLiteral("Inte_Posting"));
        d.penaltyHead = session.PolicyIni.GetValue(d.section, QStringLiteral("Penu_Posting"));
    }
    return d;
}

LoanSettlement ProposeLoanSettlement(Session& session, const QString& lno, const QDate& tranDate, const QDate& from,
                                     const QDate& upto, const LoanDues& dues)
{
    LoanSettlement s;
    if (tranDate.day() > 15)
        s.penalty = roundPaise(dues.loanAmt * 0.001);
    const double interest = roundPaise(roundPaise(LoanPeriodCharge(session, lno, from, upto)) + dues.dueInterest);
    // Interest received ahead of the days is the member's: no leg below 0,
    // it comes off the principal the clearing collects.
    s.owed = interest;
    s.interest = std::max(0.0, interest) + 0.0;
    s.principal = std::max(0.0, roundPaise(-dues.balance + std::min(0.0, interest))) + 0.0;
    return s;
}

namespace {

const QString kRegroupRows = QStringLiteral(
    "M_Type IN ('LOAN', 'LONI', 'PENU') AND TranType IS NOT NULL AND TranType <> '**' AND RptMod IS NOT NULL "
    "AND RptMod NOT IN ('NEWL', 'LMUL') AND (Payment IS NULL OR Payment <> 'NEWL') AND Rec_No IS NOT NULL "
    "AND Rec_No <> 0");

} // namespace

int LoanRowsToRegroup(Session& session)
{
    return session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE ") + kRegroupRows).toInt();
}

int RegroupLoanRows(Session& session)
{
    Database& db = session.db();
    Transaction t(db);
    const QList<QSqlRecord> rows = db.records(QStringLiteral("SELECT Rno, Rec_No, TranDate FROM TranMast WHERE ") +
                                              kRegroupRows + QStringLiteral(" ORDER BY TranDate, Rec_No, Rno"));
    QMap<QPair<int, double>, double> serials;
    for (const QSqlRecord& r : rows) {
        const QPair<int, double> key{financialYearOf(storedDate(r.value(2))), r.value(1).toDouble()};
        auto it = serials.find(key);
        if (it == serials.end())
            it = serials.insert(key, double(NumberSeries::take(db, receiptSerialSeries())));
        db.exec(QStringLiteral("UPDATE TranMast SET Rec_SrNo = ?, RptMod = 'LMUL' WHERE Rno = ?"),
                {it.value(), r.value(0)});
        noteLedgerRows(db, QStringLiteral("Rno = ?"), {r.value(0)});
    }
    t.commit();
    return int(serials.size());
}

Voucher BuildLoanReceipt(Session& session, qint64 recNo, double serial)
{
    const QList<QSqlRecord> legs = session.db().records(
        QStringLiteral("SELECT Rec_No, TranDate, AcNo, M_Type, Cr_Amt, Cr_Ac, RptMod, Rec_SrNo FROM TranMast "
                       "WHERE Rec_No = ? AND TranDate >= ? AND TranDate <= ? ORDER BY Sid, Rno"),
        {recNo, dateParam(session.FinYearStart), dateParam(session.FinYearEnd)});
    // The legs of one voucher: the writer and serial of the first leg, or for
    // rows kept without a serial, its writer, date and account.
    QList<QSqlRecord> own;
    if (!legs.isEmpty()) {
        QSqlRecord f = legs.first();
        for (const QSqlRecord& l : legs)
            if (serial != 0 && l.value(7).toDouble() == serial) {
                f = l;
                break;
            }
        for (const QSqlRecord& l : legs) {
            if (textOf(l.value(6)) != textOf(f.value(6)))
                continue;
            if (!f.value(7).isNull() && f.value(7).toDouble() != 0) {
                if (l.value(7).toDouble() != f.value(7).toDouble())
                    continue;
            } else if (!(l.value(7).isNull() || l.value(7).toDouble() == 0) || storedDate(l.value(1)) != storedDate(f.value(1))
                       || textOf(l.value(2)) != textOf(f.value(2))) {
                continue;
            }
            own.append(l);
        }
    }
    SavingReceiptEntry e;
    e.recNo = QString::number(recNo);
    Voucher v = buildSavingReceipt(session, e);
    const int lines = ReceiptLineCountSetting(session.CustReptIni, QStringLiteral("Receipt"));
    if (own.size() > lines)
        throw KoviraError(QStringLiteral("The receipt %1 has %2 lines; the receipt layout has room for %3.")
                              .arg(recNo)
                              .arg(own.size())
                              .arg(lines));
    v.record = receiptRecord(lines);
    VoucherRecord& rec = v.record;
    if (own.isEmpty())
        return v;
    const QSqlRecord& f = own.first();
    rec.setNumber(QStringLiteral("RecNo"), f.value(0).toDouble());
    rec.setText(QStringLiteral("RecDate"), storedDate(f.value(1)).toString(kDate));
    rec.setText(QStringLiteral("Mno"), textOf(f.value(2)));
    rec.setText(QStringLiteral("Name"), GetAccountName(session, textOf(f.value(2)), textOf(f.value(3))));
    rec.setText(QStringLiteral("OId1"), QStringLiteral(""));
    rec.setText(QStringLiteral("OId2"), QStringLiteral(""));
    rec.setText(QStringLiteral("Narration"), QStringLiteral(""));
    double total = 0;
    for (int i = 0; i < own.size(); ++i) {
        const QSqlRecord& l = own.at(i);
        const QString n = QString::number(i + 1);
        const double amount = roundPaise(l.value(4).toDouble());
        rec.setText(QStringLiteral("AcNo") + n, textOf(l.value(2)));
        rec.setNumber(QStringLiteral("Amt") + n, amount);
        rec.setText(QStringLiteral("Desc") + n, textOf(l.value(5)));
        total = roundPaise(total + amount);
    }
    rec.setNumber(QStringLiteral("TotalAmt"), total);
    rec.setText(QStringLiteral("AmtInWord"), AmountInWords(total, QString(), session.Language));
    for (const char* b : {"Share", "Csav", "SaveBal", "FDBal", "Nidhi", "PimaBal", "Loan1", "Loan2", "Loan3"})
        rec.setNumber(QString::fromLatin1(b), 0);
    return v;
}

} // namespace kovira
