#include "recovery/RecoveryLists.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "platform/db/StoredDate.h"
#include "recovery/RecoveryGeneration.h"

#include <QSqlRecord>

namespace kovira {

namespace {

const QString kOrderTitle = QStringLiteral("Arrange Recovery Statement");
const QString kIdTitle = QStringLiteral("ID Change");

QString orderBy(const QString& column)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1").arg(column);
}

QString valueText(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return numberText(v.toDouble());
    return v.toString();
}

QList<MemberListLine> lines(const QList<QSqlRecord>& rows)
{
    QList<MemberListLine> out;
    for (const QSqlRecord& r : rows)
        out.append({r.value(0).toString(), r.value(1).toString(), valueText(r.value(2))});
    return out;
}

// The lines whose typed value differs from the one shown, by member.
QList<MemberListLine> changedLines(const QList<MemberListLine>& shown, const QList<MemberListLine>& typed)
{
    QHash<QString, QString> before;
    for (const MemberListLine& l : shown)
        before.insert(l.mno.trimmed(), l.value);
    QList<MemberListLine> changed;
    for (const MemberListLine& l : typed) {
        const QString mno = l.mno.trimmed();
        if (!mno.isEmpty() && before.contains(mno) && before.value(mno).trimmed() != l.value.trimmed())
            changed.append({mno, l.name, l.value.trimmed()});
    }
    return changed;
}

} // namespace

QList<MemberListLine> MembersForOrder(Session& session, const QString& officeId, bool byId1)
{
    const QString id = byId1 ? QStringLiteral("OID1") : QStringLiteral("OID2");
    const QString order = byId1 ? QStringLiteral("OrderID1") : QStringLiteral("OrderID2");
    return lines(session.db().records(QStringLiteral("SELECT Mno, Name, %2 FROM MMMember WHERE %1 = ? ORDER BY %3, Mno")
                                          .arg(id, order, orderBy(order)),
                                      {officeId}));
}

int SaveMemberOrder(Session& session, bool byId1, const QList<MemberListLine>& shown,
                    const QList<MemberListLine>& typed)
{
    const QString order = byId1 ? QStringLiteral("OrderID1") : QStringLiteral("OrderID2");
    QList<std::pair<QString, qint64>> writes;
    for (const MemberListLine& l : changedLines(shown, typed)) {
        qint64 number = 0;
        if (!l.value.isEmpty()) {
            const auto typedNumber = parseTypedInteger(l.value);
            if (!typedNumber)
                refuseWithNotice(session, kOrderTitle,
                                 QStringLiteral("Member %1: \"%2\" is not an order number. Nothing was saved.")
                                     .arg(l.mno, l.value));
            number = *typedNumber;
        }
        writes.append({l.mno, number});
    }
    Database& db = session.db();
    Transaction t(db);
    for (const auto& [mno, number] : writes)
        db.exec(QStringLiteral("UPDATE MMMember SET %1 = ? WHERE Mno = ?").arg(order), {number, mno});
    t.commit();
    return int(writes.size());
}

QList<MemberListLine> MembersForIdChange(Session& session, const IdChangeList& list, const QString& officeId)
{
    const QString id = list.byId1 ? QStringLiteral("OID1") : QStringLiteral("OID2");
    const QString order = list.byId1 ? QStringLiteral("OrderID1") : QStringLiteral("OrderID2");
    if (list.permanent)
        return lines(session.db().records(
            QStringLiteral("SELECT Mno, Name, %1 FROM MMMember WHERE %1 = ? ORDER BY %2, Mno").arg(id, orderBy(order)),
            {officeId}));
    RequireRecoveryMonth(session, list.month, kIdTitle);
    return lines(session.db().records(
        QStringLiteral("SELECT AcNo, Name, %1 FROM MM_Vasul WHERE %1 = ? AND MonthName = ? ORDER BY %2, AcNo")
            .arg(id, orderBy(order)),
        {officeId, list.month}));
}

int SaveIdChange(Session& session, const IdChangeList& list, const QList<MemberListLine>& shown,
                 const QList<MemberListLine>& typed)
{
    Database& db = session.db();
    const QList<MemberListLine> changed = changedLines(shown, typed);
    for (const MemberListLine& l : changed) {
        if (l.value.isEmpty())
            continue;
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM MMFirmms WHERE OfficeID = ?"), {l.value}).toInt() == 0)
            refuseWithNotice(session, kIdTitle,
                             QStringLiteral("Member %1: no office has the ID \"%2\". Nothing was saved.")
                                 .arg(l.mno, l.value));
    }
    const QString id = list.byId1 ? QStringLiteral("OID1") : QStringLiteral("OID2");
    Transaction t(db);
    for (const MemberListLine& l : changed) {
        if (list.permanent)
            db.exec(QStringLiteral("UPDATE MMMember SET %1 = ? WHERE Mno = ?").arg(id), {l.value, l.mno});
        else
            db.exec(QStringLiteral("UPDATE MM_Vasul SET %1 = ? WHERE AcNo = ? AND MonthName = ?").arg(id),
                    {l.value, l.mno, list.month});
    }
    t.commit();
    return int(changed.size());
}

QStringList RecoveryMonths(Session& session)
{
    QStringList months;
    for (const QSqlRecord& r : session.db().records(
             QStringLiteral("SELECT DISTINCT COALESCE(MonthName, '') FROM MM_Vasul ORDER BY 1")))
        months << r.value(0).toString();
    return months;
}

QStringList BankHeads(Session& session)
{
    QStringList heads;
    for (const QSqlRecord& r :
         session.db().records(QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType = 'BANK' ORDER BY Name")))
        heads << r.value(0).toString();
    return heads;
}

QList<OfficeRecoveryLine> MonthByOffice(Session& session, const QString& month)
{
    QList<OfficeRecoveryLine> out;
    for (const QSqlRecord& r : session.db().records(
             QStringLiteral("SELECT f.Name, SUM(v.CsAmt), SUM(v.Lno1_Amt + v.Lno1_Int) FROM MM_Vasul v "
                            "INNER JOIN MMFirmms f ON f.OfficeID = v.OID1 WHERE v.MonthName = ? "
                            "GROUP BY f.Name ORDER BY f.Name"),
             {month})) {
        OfficeRecoveryLine l;
        l.office = r.value(0).toString();
        l.csAmt = r.value(1).isNull() ? QString() : numberText(roundPaise(r.value(1).toDouble()));
        l.loanAmt = r.value(2).isNull() ? QString() : numberText(roundPaise(r.value(2).toDouble()));
        l.total = numberText(roundPaise(r.value(1).toDouble() + r.value(2).toDouble()));
        out.append(l);
    }
    return out;
}

std::pair<QDate, QDate> ReceiptPeriodOf(const QString& month)
{
    if (!IsRecoveryMonth(month))
        return {};
    const QDate first = QDate(month.right(4).toInt(), month.left(2).toInt(), 1).addMonths(1);
    return {first, QDate(first.year(), first.month(), first.daysInMonth())};
}

QList<BankReceiptLine> BankReceipts(Session& session, const QString& month, const QString& bankHead)
{
    const auto [from, to] = ReceiptPeriodOf(month);
    QList<BankReceiptLine> out;
    if (!from.isValid())
        return out;
    for (const QSqlRecord& r : session.db().records(
             QStringLiteral("SELECT TranDate, Name, Chq_No, SUM(Cr_Amt) FROM vwBankR WHERE Dr_Ac = ? AND "
                            "TranDate >= ? AND TranDate <= ? GROUP BY TranDate, Dr_Ac, Chq_No, Name "
                            "ORDER BY TranDate, Name"),
             {bankHead, dateParam(from), dateParam(to)}))
        out.append({storedDate(r.value(0)), r.value(1).toString(), r.value(2).toString(),
                    roundPaise(r.value(3).toDouble())});
    return out;
}

} // namespace kovira
