#include "stock/StockBills.h"

#include "core/StringHelpers.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "registers/TransactionTypes.h"

#include <cmath>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Sales/ Purchase");
const QString kBillRows = QStringLiteral("SalAcNo = ? AND RptMod = ?");

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A head a leg names must be a head of the chart: message 19, then where the
// head was to come from.
void requireHead(Session& session, const QString& head, const QString& where)
{
    if (!head.trimmed().isEmpty() && HeadExists(session, head.trimmed()))
        return;
    ShowMessage(session, 19, MsgOk, QStringLiteral("Error"), MsgCrit);
    refuseWithNotice(session, kTitle,
                     QStringLiteral("%1 (\"%2\") is not a head of the chart of accounts: nothing was saved.")
                         .arg(where, head.trimmed()));
}

// The member posting head of a kind and the key it is read from.
std::pair<QString, QString> memberHead(Session& session, const QString& kind)
{
    const QString key = kind == AccountKind::PIMA ? QStringLiteral("MonthlyPosting") : QStringLiteral("SavePosting");
    return {session.PolicyIni.GetValue(kind, key).trimmed(), QStringLiteral("Policy.ini [%1] %2").arg(kind, key)};
}

// The master of a kind a bill may be charged to, and its number column.
std::pair<QString, QString> masterOf(const QString& kind)
{
    if (kind == AccountKind::PIMA)
        return {QStringLiteral("PimaMast"), QStringLiteral("Num")};
    return {QStringLiteral("SaveMast"), QStringLiteral("Sno")};
}

} // namespace

bool isStockBillKind(const QString& kind)
{
    return kind == StockKind::Sale || kind == StockKind::Purchase || kind == StockKind::SaleReturn
           || kind == StockKind::PurchaseReturn;
}

bool creditsMainHead(const QString& kind)
{
    return kind == StockKind::Sale || kind == StockKind::PurchaseReturn;
}

double lineAmount(double rate, double qty)
{
    return roundPaise(qty * rate);
}

double lineDiscount(double amount, double discPer)
{
    return roundPaise(amount * discPer / 100);
}

double lineTax(double amount, double discount, double taxPer)
{
    return roundPaise((amount - discount) * taxPer / 100);
}

double lineTotal(double amount, double discount, double tax)
{
    return roundPaise(amount - discount + tax);
}

double defaultRoundUp(double billAmt)
{
    const double amount = roundPaise(billAmt);
    return roundPaise(amount - std::floor(amount));
}

QList<SalesType> LoadSalesTypes(Database& db)
{
    const QList<TransactionType> types = LoadTransactionTypes(db);
    QList<SalesType> list;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT name, SubM_Type FROM SalesTypeMast ORDER BY code")))
    {
        const QString name = textOf(r.value(0));
        const QString code = textOf(r.value(1)).trimmed();
        bool matched = false;
        for (const TransactionType& t : types) {
            if (!code.isEmpty() && SameName(t.policyCode, code)) {
                list.append({name, UpperKeyLetters(t.kind)});
                matched = true;
            }
        }
        if (!matched)
            list.append({name, QString()});
    }
    return list;
}

bool chargeableKind(const QString& kind)
{
    return kind.isEmpty() || kind == AccountKind::PIMA || kind == AccountKind::SAVE;
}

NumberSeriesDef stockBillSeries(const QString& kind)
{
    return {QStringLiteral("S_P_Mast:") + kind, QString(), QStringLiteral("S_P_Mast"), QStringLiteral("RefNo"),
            QStringLiteral("SPType = ?"), {kind}};
}

bool stockBillExists(Database& db, const QString& kind, qint64 refNo)
{
    return db.query(QStringLiteral("SELECT 1 FROM S_P_Mast WHERE SPType = ? AND RefNo = ?"), {kind, refNo}).next();
}

void CheckStockPosting(Session& session, const StockPosting& p)
{
    if (!p.date.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Type the date of the bill."));
    if (!CheckDayOpen(session, p.date))
        throw Refused(QStringLiteral("day not open"));
    if (session.WorkingDate.isValid() && p.date > session.WorkingDate)
        refuseWithMessage(session, 43);
    if (p.refNo <= 0)
        refuseWithNotice(session, kTitle, QStringLiteral("Type the bill number, a whole number above 0."));
    if (!chargeableKind(p.accountKind))
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The sales type \"%1\" charges %2 accounts, which a bill cannot post to. "
                                        "Choose another type.")
                             .arg(p.typeName, p.accountKind));
    requireHead(session, p.mainAc, QStringLiteral("Sales A/c"));
    if (p.accountKind.isEmpty()) {
        requireHead(session, p.otherAc, QStringLiteral("Cash/ Party"));
        return;
    }
    const QString acNo = p.trAcNo.trimmed();
    const auto [table, column] = masterOf(p.accountKind);
    QSqlQuery q = session.db().query(QStringLiteral("SELECT Cl_Dt FROM %1 WHERE %2 = ?").arg(table, column), {acNo});
    if (acNo.isEmpty() || !q.next())
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The bill is charged to a %1 account: type the number of an account of "
                                        "that kind (\"%2\" is none).")
                             .arg(p.accountKind, acNo));
    if (!q.value(0).isNull())
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The %1 account %2 is closed: a bill cannot be charged to it.")
                             .arg(p.accountKind, acNo));
    const auto [head, key] = memberHead(session, p.accountKind);
    requireHead(session, head, key);
}

QList<TranRow> stockLedgerRows(Session& session, const StockPosting& p)
{
    const double amount = roundPaise(p.finalAmt);
    const bool credit = creditsMainHead(p.kind);
    const QString number = QString::number(p.refNo);
    auto row = [&](const QString& kind) {
        TranRow r = postingRow(kind, p.kind);
        r.AcNo = QStringLiteral("");
        r.TranDate = p.date;
        r.TranType = QStringLiteral("");
        r.Narration = QStringLiteral("");
        r.SalAcNo = number;
        return r;
    };
    // The bill's row: the main head on the side of its kind.
    TranRow bill = row(p.kind);
    (credit ? bill.Cr_Amt : bill.Dr_Amt) = amount;
    bill.Cr_Ac = p.mainAc.trimmed();
    if (p.accountKind.isEmpty()) {
        bill.Dr_Ac = p.otherAc.trimmed();
        return {bill};
    }
    bill.Narration = p.typeName + QStringLiteral(" : ") + number;
    // The member's row: the other side, on the account's posting head.
    TranRow member = row(p.accountKind);
    member.AcNo = p.trAcNo.trimmed();
    (credit ? member.Dr_Amt : member.Cr_Amt) = amount;
    member.Cr_Ac = memberHead(session, p.accountKind).first;
    member.Narration = bill.Narration;
    return {bill, member};
}

void RemoveStockBillDetail(Database& db, const QString& kind, qint64 refNo)
{
    db.exec(QStringLiteral("DELETE FROM S_P_Tran WHERE SPType = ? AND RefNo = ?"), {kind, refNo});
    removeLedgerRows(db, kBillRows, {QString::number(refNo), kind});
}

void WriteStockBillDetail(Session& session, const StockPosting& p, const QList<StockLine>& lines,
                          qint64 earlierRefNo)
{
    Database& db = session.db();
    if (earlierRefNo > 0)
        RemoveStockBillDetail(db, p.kind, earlierRefNo);
    int lineNo = 0;
    for (const StockLine& l : lines)
        db.exec(QStringLiteral("INSERT INTO S_P_Tran (SPType, RefNo, LineNo, IName, Rate, Qty, Amount, Disc_Per, "
                               "Discount, Tax_Per, Tax, ItemAmount, MRP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {p.kind, p.refNo, ++lineNo, l.item.trimmed(), l.rate, l.qty, roundPaise(l.amount), l.discPer,
                 roundPaise(l.discount), l.taxPer, roundPaise(l.tax), roundPaise(l.itemAmount), l.mrp});
    for (const TranRow& r : stockLedgerRows(session, p))
        insertTranRow(db, r);
}

QList<StockLine> StockBillLines(Database& db, const QString& kind, qint64 refNo)
{
    QList<StockLine> lines;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT IName, Rate, Qty, Amount, Disc_Per, Discount, Tax_Per, Tax, ItemAmount, MRP "
                            "FROM S_P_Tran WHERE SPType = ? AND RefNo = ? ORDER BY LineNo"),
             {kind, refNo})) {
        StockLine l;
        l.item = textOf(r.value(0));
        l.rate = r.value(1).toDouble();
        l.qty = r.value(2).toDouble();
        l.amount = r.value(3).toDouble();
        l.discPer = r.value(4).toDouble();
        l.discount = r.value(5).toDouble();
        l.taxPer = r.value(6).toDouble();
        l.tax = r.value(7).toDouble();
        l.itemAmount = r.value(8).toDouble();
        l.mrp = r.value(9).toDouble();
        lines.append(l);
    }
    return lines;
}

} // namespace kovira
