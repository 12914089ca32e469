#include "fixed_deposits/FdReports.h"

#include "core/StringHelpers.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountLookups.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"
#include "platform/Errors.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

enum class Cell { Text, Date, Number };

QString cellText(const QVariant& v, Cell kind)
{
    if (v.isNull())
        return QString();
    switch (kind) {
    case Cell::Date: {
        const QDate d = storedDate(v);
        return d.isValid() ? d.toString(kDate) : QString();
    }
    case Cell::Number:
        return numberText(v.toDouble());
    case Cell::Text:
        break;
    }
    return v.toString().trimmed();
}

// A number at the start of a cell's text; 0 when it has none.
double leadingNumberOf(const QString& text)
{
    bool ok = false;
    const double n = text.trimmed().toDouble(&ok);
    if (ok)
        return n;
    QString digits;
    for (const QChar c : text.trimmed()) {
        if (c.isDigit() || c == QLatin1Char('.') || (digits.isEmpty() && c == QLatin1Char('-')))
            digits += c;
        else
            break;
    }
    return digits.toDouble();
}

QString positive(double value)
{
    return value > 0 ? numberText(roundPaise(value)) : QStringLiteral("");
}

struct Entry {
    QString acNo, name, crAc;
    QDate date;
    double cr = 0, dr = 0, recNo = 0;
};

class Builder {
public:
    Builder()
    {
        rows.addField(QStringLiteral("LoanType"), FieldType::Text, 50);
        rows.addField(QStringLiteral("AcNo"), FieldType::Text, 6);
        rows.addField(QStringLiteral("Name"), FieldType::Text, 50);
        rows.addField(QStringLiteral("TranDate"), FieldType::Date, 8);
        rows.addField(QStringLiteral("Cr_Amt"), FieldType::Text, 15);
        rows.addField(QStringLiteral("Dr_Amt"), FieldType::Text, 15);
        rows.addField(QStringLiteral("Rec_No"), FieldType::Text, 10);
        rows.addField(QStringLiteral("JU"), FieldType::Text, 1);
    }
    void blank() { rows.addRow(); }
    void heading(const QString& head)
    {
        const int r = rows.addRow();
        rows.setValue(r, 0, head);
        rows.setValue(r, 2, head);
    }
    void entry(const QString& head, const Entry& e)
    {
        const int r = rows.addRow();
        rows.setValue(r, 0, head);
        rows.setValue(r, 1, e.acNo);
        rows.setValue(r, 2, e.name);
        rows.setValue(r, 3, e.date);
        rows.setValue(r, 4, positive(e.cr));
        rows.setValue(r, 5, positive(e.dr));
        rows.setValue(r, 6, e.recNo > 0 ? numberText(e.recNo) : QStringLiteral(""));
        cr += e.cr;
        dr += e.dr;
    }
    void totals(const QString& head)
    {
        const int r = rows.addRow();
        rows.setValue(r, 0, head);
        rows.setValue(r, 2, head);
        rows.setValue(r, 4, positive(cr));
        rows.setValue(r, 5, positive(dr));
    }
    ReportRows rows;
    double cr = 0, dr = 0;
};

QList<Entry> readEntries(Session& session, const QString& sql, const QDate& from, const QDate& to, bool fixedDeposit)
{
    QList<Entry> list;
    QSqlQuery q = session.db().query(sql, {from, to});
    while (q.next()) {
        Entry e;
        e.acNo = q.value(0).toString().trimmed();
        e.recNo = q.value(1).toDouble();
        e.date = storedDate(q.value(2));
        e.cr = q.value(3).toDouble();
        e.dr = q.value(4).toDouble();
        e.crAc = q.value(5).isNull() ? QString() : q.value(5).toString().trimmed();
        e.name = fixedDeposit ? GetAccountName(session, e.acNo, QStringLiteral("FIXD"))
                              : (q.value(6).isNull() ? QString() : q.value(6).toString());
        list << e;
    }
    return list;
}

// One group under the head of its first entry (the credit entries come first).
void oneHeadGroup(Builder& b, const QList<Entry>& entries)
{
    b.cr = b.dr = 0;
    if (entries.isEmpty())
        return;
    const QString head = entries.first().crAc;
    b.blank();
    b.heading(head);
    b.blank();
    for (const Entry& e : entries)
        b.entry(head, e);
    b.blank();
    b.totals(head);
    b.blank();
}

const char* const kAmountCondition = "(t.Cr_Amt > 0 OR t.Dr_Amt > 0)";

} // namespace

QList<QStringList> FdHolderReceipts(Session& session, const QString& acNo)
{
    QList<QStringList> list;
    QSqlQuery q = session.db().query(QStringLiteral("SELECT FdrNo, Fd_Date, Matu_Date, PMonth, PDay, Scheme, Fd_Amt, "
                                                    "Matu_Amt, Mont_Amt FROM FDMaster WHERE AcNo = ? AND Cl_Dt IS NULL "
                                                    "ORDER BY FdrNo"),
                                     {acNo.trimmed()});
    while (q.next()) {
        QStringList row;
        static const Cell kinds[] = {Cell::Text,   Cell::Date,   Cell::Date,   Cell::Number, Cell::Number,
                                     Cell::Text,   Cell::Number, Cell::Number, Cell::Number};
        for (int i = 0; i < 9; ++i)
            row << cellText(q.value(i), kinds[i]);
        list << row;
    }
    return list;
}

QStringList FdHolderReceiptTotals(const QList<QStringList>& receipts)
{
    QStringList totals;
    for (int c = 6; c <= 8; ++c) {
        double sum = 0;
        for (const QStringList& r : receipts)
            sum += leadingNumberOf(r.value(c));
        totals << numberText(roundPaise(sum));
    }
    return totals;
}

QList<QPair<QString, double>> FdOutstandingByType(Session& session, const QDate& asOn)
{
    const SqlFragment balances = accountBalancesSql(QStringLiteral("FIXD"), asOn);
    QVariantList params = balances.params;
    params << asOn << asOn;
    QSqlQuery q = session.db().query(
        QStringLiteral("SELECT f.FD_Type, COALESCE(b.Balance, 0) FROM FDMaster f "
                       "INNER JOIN FDMember h ON h.AcNo = f.AcNo "
                       "LEFT JOIN (%1) b ON b.AcNo = f.FdrNo "
                       "WHERE f.Fd_Date <= ? AND (f.Cl_Dt IS NULL OR f.Cl_Dt > ?)")
            .arg(balances.sql),
        params);
    QMap<QString, double> byType;
    QMap<QString, QString> shown;  // one spelling per type, as the books compare names
    while (q.next()) {
        const QString type = q.value(0).isNull() ? QString() : q.value(0).toString().trimmed();
        const QString key = NameKey(type);
        shown.insert(key, shown.value(key, type));
        byType[key] += std::fabs(roundPaise(q.value(1).toDouble()));
    }
    QList<QPair<QString, double>> result;
    for (auto it = byType.cbegin(); it != byType.cend(); ++it) {
        const double total = roundPaise(it.value());
        if (total > 0)
            result << qMakePair(shown.value(it.key()), total);
    }
    return result;
}

ReportRows FdSupplementaryRows(Session& session, const QDate& from, const QDate& to)
{
    Builder b;
    const QString order = QStringLiteral(" ORDER BY CASE WHEN t.Cr_Amt > 0 THEN 0 ELSE 1 END, t.Rec_No, t.Rno");

    // Monthly deposits, under the head of the first entry.
    oneHeadGroup(b, readEntries(session,
                                QStringLiteral("SELECT t.AcNo, t.Rec_No, t.TranDate, t.Cr_Amt, t.Dr_Amt, t.Cr_Ac, m.Name "
                                               "FROM TranMast t INNER JOIN PimaMast m ON m.Num = t.AcNo "
                                               "WHERE t.M_Type = 'PIMA' AND t.TranDate >= ? AND t.TranDate <= ? AND ") +
                                    QString::fromLatin1(kAmountCondition) + order,
                                from, to, false));

    // Fixed deposits, one group per credit head.
    const QList<Entry> fd = readEntries(
        session,
        QStringLiteral("SELECT t.AcNo, t.Rec_No, t.TranDate, t.Cr_Amt, t.Dr_Amt, t.Cr_Ac FROM TranMast t "
                       "WHERE t.M_Type = 'FIXD' AND t.TranDate >= ? AND t.TranDate <= ? AND ") +
            QString::fromLatin1(kAmountCondition) +
            QStringLiteral(" ORDER BY COALESCE(t.Cr_Ac, ''), CASE WHEN t.Cr_Amt > 0 THEN 0 ELSE 1 END, t.Rec_No, t.Rno"),
        from, to, true);
    b.cr = b.dr = 0;
    if (!fd.isEmpty()) {
        QString head = fd.first().crAc;
        b.blank();
        b.heading(head);
        b.blank();
        for (const Entry& e : fd) {
            if (!sameEngineName(e.crAc, head)) {
                b.blank();
                b.totals(head);
                b.blank();
                b.blank();
                head = e.crAc;
                b.heading(head);
                b.blank();
                b.cr = b.dr = 0;
            }
            b.entry(head, e);
        }
        b.blank();
        b.totals(head);
        b.blank();
        b.blank();
    }

    // Shares, under the head of the first entry.
    oneHeadGroup(b, readEntries(session,
                                QStringLiteral("SELECT t.AcNo, t.Rec_No, t.TranDate, t.Cr_Amt, t.Dr_Amt, t.Cr_Ac, m.Name "
                                               "FROM TranMast t INNER JOIN MMMember m ON m.Mno = t.AcNo "
                                               "WHERE t.M_Type = 'MEMB' AND t.TranDate >= ? AND t.TranDate <= ? AND ") +
                                    QString::fromLatin1(kAmountCondition) + order,
                                from, to, false));
    return b.rows;
}

} // namespace kovira
