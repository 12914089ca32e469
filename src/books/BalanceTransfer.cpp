#include "books/BalanceTransfer.h"

#include "books/ScrollRegister.h"
#include "core/StringHelpers.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountLookups.h"
#include "ledger/Balances.h"
#include "ledger/CountedFigures.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/LoanProducts.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranMast.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <algorithm>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmBalanceTransfer");
const QString kTitle = QStringLiteral("Balance Transfer");
const QString kOldTitle = QStringLiteral("Balance Transfer");

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, kTitle, text);
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A text written as it stands, an empty one as NULL.
QString orNull(const QString& text)
{
    return text.trimmed().isEmpty() ? QString() : text.trimmed();
}

NumberSeriesDef transferSeries(const Session& session)
{
    return voucherSeries(session, WriterCode::BENT);
}

// The rows of voucher `recNo` of the financial year: the condition and its values.
const QString kVoucherRows = QStringLiteral("RptMod = ? AND Rec_No = ? AND TranDate >= ? AND TranDate <= ?");
QVariantList voucherParams(const Session& session, qint64 recNo)
{
    return {WriterCode::BENT, double(recNo), dateParam(session.FinYearStart), dateParam(session.FinYearEnd)};
}

// An authorised row (AuditStatus other than NULL or "A") keeps its voucher as it is.
void refuseAuthorised(Session& session, qint64 recNo)
{
    for (const QSqlRecord& r : session.db().records(
             QStringLiteral("SELECT AuditStatus FROM TranMast WHERE ") + kVoucherRows, voucherParams(session, recNo)))
        if (!auditStatusAllowsChange(r.value(0))) {
            ShowMessage(session, 22, MsgOk, QString(), MsgCrit);
            throw Refused(QStringLiteral("voucher %1 is authorised").arg(recNo));
        }
}

void removeVoucherRows(Session& session, qint64 recNo)
{
    const QVariantList params = voucherParams(session, recNo);
    removeLedgerRows(session.db(), kVoucherRows, params);
    session.db().exec(QStringLiteral("DELETE FROM PipgTran WHERE ") + kVoucherRows, params);
}

// A daily deposit's movement, beside its ledger row: its balance is summed
// over PipgTran.
void insertDailyRow(Session& session, double recNo, const QDate& date, const QString& num, double cr, double dr,
                    const QString& narration, const QString& rptMod)
{
    session.db().exec(QStringLiteral("INSERT INTO PipgTran (Rec_No, TranDate, TranType, Num, Cr_Amt, Dr_Amt, "
                                     "Narration, RptMod, AddUser) VALUES (?, ?, '', ?, ?, ?, ?, ?, ?)"),
                      {recNo, dateParam(date), num, roundPaise(cr), roundPaise(dr),
                       narration.isNull() ? QStringLiteral("") : narration, rptMod,
                       postingUser(session)});
}

// Whether the master of the kind holds the account (nidhi is a member's).
bool accountKnown(Session& session, const QString& code, const QString& acNo)
{
    if (acNo.trimmed().isEmpty())
        return false;
    return ScrollAccountExists(session.db(), code == AccountKind::NIDH ? AccountKind::MEMB : code, acNo);
}

double written(double amount)
{
    return std::max(0.0, roundPaise(amount));
}

QString loanProductOf(Session& session, const QString& lno)
{
    return textOf(session.db().scalar(QStringLiteral("SELECT LoanType FROM LoanMast WHERE Lno = ?"), {lno.trimmed()}))
        .trimmed();
}

// The Policy.ini section and key of a kind whose head is one setting.
std::pair<QString, QString> headSetting(const QString& code)
{
    if (code == AccountKind::PIPG)
        return {code, QStringLiteral("DailyPosting")};
    if (code == AccountKind::PIMA)
        return {code, QStringLiteral("MonthlyPosting")};
    if (code == AccountKind::MEMB)
        return {QStringLiteral("GENERAL"), QStringLiteral("Member")};
    if (code == AccountKind::NIDH || code == AccountKind::CSAV || code == AccountKind::SAVE
        || code == AccountKind::OMSV || code == AccountKind::DSAV)
        return {code, QStringLiteral("SavePosting")};
    return {};
}

} // namespace

const QList<TransferKind>& balanceTransferKinds()
{
    static const QList<TransferKind> kinds{
        {QStringLiteral("Daily Deposit"), AccountKind::PIPG, DailyDeposit},
        {QStringLiteral("Monthly Deposit"), AccountKind::PIMA, MonthlyDeposit},
        {QStringLiteral("Share"), AccountKind::MEMB, ShareCapital},
        {QStringLiteral("Niddhi"), AccountKind::NIDH, NidhiFund},
        {QStringLiteral("Loans"), AccountKind::LOAN, LoanBalance},
        {QStringLiteral("Comp.Saving"), AccountKind::CSAV, CompulsorySaving},
        {QStringLiteral("Saving"), AccountKind::SAVE, Saving},
        {QStringLiteral("Fix Deposit"), AccountKind::FIXD, FixedDeposit},
        {QStringLiteral("Other Misc.Saving"), AccountKind::OMSV, SpecialSaving},
        {QStringLiteral("Dividend Saving"), AccountKind::DSAV, DividendSaving},
        {kHeadLineKind, QStringLiteral(""), -1},
    };
    return kinds;
}

const TransferKind* transferKindByName(const QString& name)
{
    for (const TransferKind& k : balanceTransferKinds())
        if (k.name == name)
            return &k;
    return nullptr;
}

QString transferKindName(const QString& code)
{
    const QString c = code.trimmed();
    for (const TransferKind& k : balanceTransferKinds())
        if (k.code == c)
            return k.name;
    return QString();
}

QString TransferPostingHead(Session& session, const QString& code, const QString& acNo)
{
    if (code == AccountKind::LOAN) {
        const QString product = loanProductOf(session, acNo);
        return product.isEmpty() ? QString() : ProductLoanHead(session, product);
    }
    if (code == AccountKind::FIXD) {
        const QString scheme = GetFdScheme(session, acNo.trimmed()).trimmed();
        return scheme.isEmpty() ? QString() : session.PolicyIni.GetValue(AccountKind::FIXD, scheme).trimmed();
    }
    const auto [section, key] = headSetting(code);
    return section.isEmpty() ? QString() : session.PolicyIni.GetValue(section, key).trimmed();
}

QString TransferPostingSource(Session& session, const QString& code, const QString& acNo)
{
    if (code == AccountKind::LOAN)
        return QStringLiteral("The loan head of the product of loan %1").arg(acNo.trimmed());
    if (code == AccountKind::FIXD) {
        const QString scheme = GetFdScheme(session, acNo.trimmed()).trimmed();
        if (scheme.isEmpty())
            return QStringLiteral("The scheme of fixed deposit %1").arg(acNo.trimmed());
        return QStringLiteral("The setting [FIXD] %1").arg(scheme);
    }
    const auto [section, key] = headSetting(code);
    return QStringLiteral("The setting [%1] %2").arg(section, key);
}

double TransferAccountBalance(Session& session, const QString& code, const QString& acNo, const QDate& asOf)
{
    for (const TransferKind& k : balanceTransferKinds())
        if (k.balanceKind >= 0 && k.code == code) {
            QString account = acNo;
            return roundPaise(GetMemberBalances(session, acNo, k.balanceKind, asOf, account));
        }
    return 0;
}

QStringList TransferHeads(Database& db)
{
    QStringList heads;
    QSqlQuery q = db.query(QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType IS NULL OR AType <> ? ORDER BY Name"),
                           {AccountKind::CASH});
    while (q.next())
        heads << q.value(0).toString();
    return heads;
}

QList<BalanceTransferKey> BalanceTransferVouchers(Session& session, double recNo)
{
    QString sql = QStringLiteral("SELECT DISTINCT Rec_No, TranDate FROM TranMast WHERE RptMod = ? "
                                 "AND TranDate >= ? AND TranDate <= ?");
    QVariantList params{WriterCode::BENT, dateParam(session.FinYearStart), dateParam(session.FinYearEnd)};
    if (recNo != 0) {
        sql += QStringLiteral(" AND Rec_No = ?");
        params << recNo;
    }
    sql += QStringLiteral(" ORDER BY TranDate, Rec_No");
    QList<BalanceTransferKey> keys;
    for (const QSqlRecord& r : session.db().records(sql, params))
        keys.append({qint64(r.value(0).toDouble()), storedDate(r.value(1))});
    return keys;
}

bool transferLineWritten(const BalanceTransferLine& line)
{
    return written(line.credit) > 0 || written(line.debit) > 0;
}

QList<BalanceTransferLine> BalanceTransferLines(Session& session, qint64 recNo)
{
    QList<BalanceTransferLine> lines;
    for (const QSqlRecord& r : session.db().records(
             QStringLiteral("SELECT Sid, M_Type, AcNo, Cr_Amt, Dr_Amt, Narration, Cr_Ac, Dr_Ac, Chq_No FROM TranMast "
                            "WHERE ") + kVoucherRows + QStringLiteral(" ORDER BY Sid, Rno"),
             voucherParams(session, recNo))) {
        BalanceTransferLine l;
        l.sid = r.value(0).toInt();
        l.code = textOf(r.value(1)).trimmed();
        l.acNo = textOf(r.value(2)).trimmed();
        l.credit = r.value(3).toDouble();
        l.debit = r.value(4).toDouble();
        l.narration = textOf(r.value(5));
        l.head = textOf(r.value(6)).trimmed();
        l.drAc = textOf(r.value(7)).trimmed();
        l.chqNo = textOf(r.value(8));
        lines.append(l);
    }
    return lines;
}

void CheckBalanceTransfer(Session& session, const BalanceTransferVoucher& voucher, bool adding,
                          const VoucherNumber& number)
{
    CheckVoucherDate(session, voucher.date, kTitle);
    if (adding)
        CheckVoucherNumber(session, transferSeries(session), number, kTitle);
    else
        refuseAuthorised(session, voucher.recNo);

    int lines = 0;
    double credits = 0, debits = 0;
    // What the lines move on the heads: a line posts its net amount to its
    // head (Cr_Ac) and the other way to a counter head (Dr_Ac) it keeps.
    double headSides = 0;
    for (const BalanceTransferLine& line : voucher.lines) {
        const bool named = !line.code.trimmed().isEmpty() || !line.acNo.trimmed().isEmpty() || !line.head.trimmed().isEmpty();
        if (!CheckVoucherLine(session, line.sid, line.credit, line.debit, named, kTitle))
            continue;
        ++lines;
        const QString code = line.code.trimmed();
        if (code.isEmpty()) {
            RequireHead(session, line.head, QStringLiteral("The head of line %1").arg(line.sid));
        } else {
            const QString kind = transferKindName(code);
            if (kind.isEmpty())
                refuse(session, QStringLiteral("Line %1 is of the kind \"%2\", which a balance transfer does not move. "
                                               "Choose the kind of the line again.")
                                    .arg(line.sid)
                                    .arg(code));
            if (line.acNo.trimmed().isEmpty())
                refuse(session, QStringLiteral("Line %1 (%2) has an amount but no account number.").arg(line.sid).arg(kind));
            if (!accountKnown(session, code, line.acNo))
                refuse(session, QStringLiteral("Line %1: there is no %2 account %3.").arg(line.sid).arg(kind, line.acNo.trimmed()));
            if (!line.head.trimmed().isEmpty() || line.drAc.trimmed().isEmpty())
                RequireHead(session, line.head,
                            QStringLiteral("The posting head of line %1 (%2)")
                                .arg(line.sid)
                                .arg(TransferPostingSource(session, code, line.acNo)));
        }
        if (!line.drAc.trimmed().isEmpty())
            RequireHead(session, line.drAc, QStringLiteral("The counter head of line %1").arg(line.sid));
        const double cr = written(line.credit), dr = written(line.debit);
        credits = roundPaise(credits + cr);
        debits = roundPaise(debits + dr);
        const int sides = int(!line.head.trimmed().isEmpty()) - int(!line.drAc.trimmed().isEmpty());
        headSides = roundPaise(headSides + sides * (cr - dr));
    }
    if (lines == 0)
        refuse(session, QStringLiteral("The voucher has no line with an amount above 0."));
    if (credits != debits)
        refuse(session, QStringLiteral("The voucher does not balance: credits %1, debits %2.")
                            .arg(FormatRupeesPaise(credits, QStringLiteral(".")),
                                 FormatRupeesPaise(debits, QStringLiteral("."))));
    if (headSides != 0)
        refuse(session, QStringLiteral("The heads of the voucher do not balance: lines of the agents' commission "
                                       "transfer post to their counter heads, and a line whose account was looked "
                                       "up again posts to its own head. Cancel and change those lines alike."));
}

qint64 SaveBalanceTransfer(Session& session, const BalanceTransferVoucher& voucher, bool adding,
                           const VoucherNumber& number)
{
    Database& db = session.db();
    Transaction t(db);
    qint64 recNo = voucher.recNo;
    // The accounts it posts to (and a stored voucher's, whose rows it
    // replaces) are held before its number is taken, as every writer holds
    // them.
    QList<QPair<QString, QString>> accounts;
    for (const BalanceTransferLine& line : voucher.lines)
        if (transferLineWritten(line) && !line.code.trimmed().isEmpty())
            accounts.append({line.code.trimmed(), line.acNo.trimmed()});
    holdAccountsOfRows(db, adding ? QString() : kVoucherRows,
                       adding ? QVariantList() : voucherParams(session, recNo), accounts);
    if (adding) {
        recNo = TakeVoucherNumber(session, transferSeries(session), number);
    } else {
        refuseAuthorised(session, recNo);
        removeVoucherRows(session, recNo);
        LogVoucherChange(session, kScreen, QStringLiteral("cmdUpdate"), QStringLiteral("changed"), WriterCode::BENT,
                         double(recNo), 0);
    }
    const QVariant user = postingUser(session);
    for (const BalanceTransferLine& line : voucher.lines) {
        if (!transferLineWritten(line))
            continue;
        TranRow row;
        row.Rec_No = double(recNo);
        row.Sid = line.sid;
        row.TranDate = voucher.date;
        row.TranType = QStringLiteral("");
        row.M_Type = line.code.trimmed().isEmpty() ? QStringLiteral("") : line.code.trimmed();
        row.AcNo = line.code.trimmed().isEmpty() ? QStringLiteral("") : line.acNo.trimmed();
        row.Cr_Amt = written(line.credit);
        row.Dr_Amt = written(line.debit);
        row.Narration = line.narration.isNull() ? QStringLiteral("") : line.narration;
        row.Cr_Ac = orNull(line.head);
        row.Dr_Ac = orNull(line.drAc);
        row.Chq_No = line.chqNo.isEmpty() ? QString() : line.chqNo;
        row.RptMod = WriterCode::BENT;
        row.AddUser = user;
        insertTranRow(db, row);
        if (row.M_Type == AccountKind::PIPG)
            insertDailyRow(session, row.Rec_No, voucher.date, row.AcNo, row.Cr_Amt, row.Dr_Amt, row.Narration,
                           WriterCode::BENT);
    }
    t.commit();
    return recNo;
}

void RemoveBalanceTransfer(Session& session, qint64 recNo)
{
    Transaction t(session.db());
    holdAccountsOfRows(session.db(), kVoucherRows, voucherParams(session, recNo));
    refuseAuthorised(session, recNo);
    removeVoucherRows(session, recNo);
    LogVoucherChange(session, kScreen, QStringLiteral("cmdRemove"), QStringLiteral("removed"), WriterCode::BENT,
                     double(recNo), 0);
    t.commit();
}

const QList<OldTransferKind>& oldTransferKinds()
{
    static const QList<OldTransferKind> kinds{
        {QStringLiteral("Daily Saving"), AccountKind::PIPG, QStringLiteral("PipdaMas"), QStringLiteral("Num")},
        {QStringLiteral("Monthly Saving"), AccountKind::PIMA, QStringLiteral("PimaMast"), QStringLiteral("Num")},
        {QStringLiteral("Member / Share"), AccountKind::MEMB, QStringLiteral("MMMember"), QStringLiteral("Mno")},
        // The compulsory saving accounts carry their holder's name in the view.
        {QStringLiteral("Compulsory Saving"), AccountKind::CSAV, QStringLiteral("vwCsDetail"), QStringLiteral("CsNo")},
        {QStringLiteral("Loan"), AccountKind::LOAN, QStringLiteral("vwLoanIndex"), QStringLiteral("Lno")},
        {QStringLiteral("Saving"), AccountKind::SAVE, QStringLiteral("SaveMast"), QStringLiteral("Sno")},
        {QStringLiteral("Special Saving"), AccountKind::OMSV, QStringLiteral("OMSaveMast"), QStringLiteral("Sno")},
        {QStringLiteral("Fix Deposit"), AccountKind::FIXD, QStringLiteral("vwFDList"), QStringLiteral("FdrNo")},
        {QStringLiteral("Other Gen. Balance"), kOldHeadKind, QStringLiteral("Acc_Mast"), QStringLiteral("Name")},
    };
    return kinds;
}

const OldTransferKind* oldTransferKindByName(const QString& name)
{
    for (const OldTransferKind& k : oldTransferKinds())
        if (k.name == name)
            return &k;
    return nullptr;
}

namespace {

void checkSide(Session& session, const OldTransferSide& side, const QString& what)
{
    if (side.code == kOldHeadKind) {
        RequireHead(session, side.head.trimmed().isEmpty() ? side.acNo : side.head,
                    QStringLiteral("The %1 head").arg(what));
        return;
    }
    if (side.acNo.trimmed().isEmpty())
        refuseWithNotice(session, kOldTitle, QStringLiteral("Type the %1 account number.").arg(what));
    if (!accountKnown(session, side.code, side.acNo))
        refuseWithNotice(session, kOldTitle,
                         QStringLiteral("There is no %1 account %2 of the kind %3.")
                             .arg(what, side.acNo.trimmed(), side.code));
    RequireHead(session, side.head,
                QStringLiteral("The %1 posting head (%2)").arg(what, TransferPostingSource(session, side.code, side.acNo)));
}

// The head a side posts under: its head box, or on a head side the head typed.
QString sideHead(const OldTransferSide& side)
{
    return side.head.trimmed().isEmpty() && side.code == kOldHeadKind ? side.acNo.trimmed() : side.head.trimmed();
}

} // namespace

void CheckOldBalanceTransfer(Session& session, const OldTransfer& transfer)
{
    if (transfer.from.code.isEmpty())
        refuseWithNotice(session, kOldTitle, QStringLiteral("Choose the kind of the debit side (Debit From Type)."));
    if (transfer.into.code.isEmpty())
        refuseWithNotice(session, kOldTitle, QStringLiteral("Choose the kind of the credit side (Credit Into Type)."));
    if (transfer.from.code == kOldHeadKind && transfer.into.code == kOldHeadKind)
        refuseWithNotice(session, kOldTitle,
                         QStringLiteral("Both sides are ledger heads: a transfer between two heads is entered as a "
                                        "journal voucher."));
    if (transfer.from.code == transfer.into.code
        && SameName(transfer.from.acNo.trimmed(), transfer.into.acNo.trimmed()))
        refuseWithNotice(session, kOldTitle,
                         QStringLiteral("The debit side and the credit side are the same account; choose two."));
    if (roundPaise(transfer.amount) <= 0)
        refuseWithNotice(session, kOldTitle, QStringLiteral("Type the amount to transfer, above 0."));
    CheckVoucherDate(session, transfer.date, kOldTitle);
    checkSide(session, transfer.from, QStringLiteral("debit"));
    checkSide(session, transfer.into, QStringLiteral("credit"));
}

void SaveOldBalanceTransfer(Session& session, const OldTransfer& transfer)
{
    Database& db = session.db();
    Transaction t(db);
    const double amount = roundPaise(transfer.amount);
    const QVariant user = postingUser(session);
    auto write = [&](const OldTransferSide& side, const OldTransferSide& other, double cr, double dr) {
        if (side.code == kOldHeadKind)
            return;
        TranRow row;
        row.Rec_No = 0;
        row.Sid = 0;
        row.AcNo = side.acNo.trimmed();
        row.TranDate = transfer.date;
        row.TranType = QStringLiteral("");
        row.Cr_Amt = cr;
        row.Dr_Amt = dr;
        row.Cr_Ac = sideHead(side);
        if (other.code == kOldHeadKind)
            row.Dr_Ac = sideHead(other);
        row.Narration = transfer.narration.isNull() ? QStringLiteral("") : transfer.narration;
        row.Chq_No = row.BankName = row.BranchNm = QStringLiteral("");
        row.M_Type = row.RptMod = side.code;
        row.AddUser = user;
        insertTranRow(db, row);
        if (side.code == AccountKind::PIPG)
            insertDailyRow(session, 0, transfer.date, row.AcNo, cr, dr, row.Narration, AccountKind::PIPG);
    };
    write(transfer.from, transfer.into, 0, amount);
    write(transfer.into, transfer.from, amount, 0);
    t.commit();
}

} // namespace kovira
