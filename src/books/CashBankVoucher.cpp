#include "books/CashBankVoucher.h"

#include "core/StringHelpers.h"
#include "ledger/PostingChecks.h"
#include "books/VoucherPosting.h"
#include "core/Dialogs.h"
#include "platform/Errors.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <cmath>

namespace kovira {

QString CashHead(Database& db)
{
    const QVariant head = db.scalar(QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType = 'CASH' ORDER BY Name"));
    return head.isNull() ? QString() : head.toString();
}

QStringList BankHeads(Database& db)
{
    QStringList heads;
    QSqlQuery q = db.query(QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType = 'BANK' ORDER BY Name"));
    while (q.next())
        heads << q.value(0).toString();
    return heads;
}

NumberSeriesDef CashBankSeries(const Session& session, const QString& book)
{
    return voucherSeries(session, book);
}

qint64 NextChequeNo(Database& db)
{
    // Only the cheque numbers that are digits throughout count: a number
    // with letters says nothing of the society's cheque book.
    const QString sql =
        db.engine() == Engine::SQLite
            ? QStringLiteral("SELECT MAX(CAST(Chq_No AS REAL)) FROM TranMast "
                             "WHERE Chq_No <> '' AND Chq_No NOT GLOB '*[^0-9]*'")
            : QStringLiteral("SELECT MAX(CAST(CAST(Chq_No AS TEXT) AS DOUBLE PRECISION)) FROM TranMast "
                             "WHERE CAST(Chq_No AS TEXT) ~ '^[0-9]+$'");
    const QVariant greatest = db.scalar(sql);
    if (greatest.isNull())
        return 1;
    return std::llround(greatest.toDouble()) + 1;
}

bool IsReceived(const QSqlRecord& row)
{
    return row.value(QStringLiteral("Dr_Amt")).toDouble() > 0;
}

double VoucherAmount(const QSqlRecord& row)
{
    return IsReceived(row) ? row.value(QStringLiteral("Dr_Amt")).toDouble()
                           : row.value(QStringLiteral("Cr_Amt")).toDouble();
}

void SetVoucherAmount(QSqlRecord& row, bool received, double amount)
{
    const double a = roundPaise(amount);
    row.setValue(QStringLiteral("Dr_Amt"), received ? a : 0.0);
    row.setValue(QStringLiteral("Cr_Amt"), received ? 0.0 : a);
}

QStringList CashHeads(Database& db)
{
    QStringList heads;
    QSqlQuery q = db.query(QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType = 'CASH' ORDER BY Name"));
    while (q.next())
        heads << q.value(0).toString().trimmed();
    return heads;
}

CashHeadColumn CashHeadColumnOf(const QSqlRecord& row, const QStringList& cashHeads)
{
    const auto isCash = [&](const char* column) {
        return ContainsName(cashHeads, row.value(QLatin1String(column)).toString().trimmed());
    };
    return isCash("Dr_Ac") && !isCash("Cr_Ac") ? CashHeadColumn::Debit : CashHeadColumn::Credit;
}

CashVoucherView ReadCashVoucher(const QSqlRecord& row, CashHeadColumn column)
{
    const double cr = roundPaise(row.value(QStringLiteral("Cr_Amt")).toDouble());
    const double dr = roundPaise(row.value(QStringLiteral("Dr_Amt")).toDouble());
    const bool debitSide = column == CashHeadColumn::Debit;
    // A row's Cr_Amt debits its Dr_Ac head, its Dr_Amt debits its Cr_Ac head.
    const double in = debitSide ? cr : dr;
    const double out = debitSide ? dr : cr;
    CashVoucherView v;
    v.received = roundPaise(in - out) > 0;
    v.amount = std::abs(roundPaise(in - out));
    v.subHead = row.value(debitSide ? QStringLiteral("Cr_Ac") : QStringLiteral("Dr_Ac")).toString();
    return v;
}

void WriteCashVoucher(QSqlRecord& row, CashHeadColumn column, bool received, double amount)
{
    const double a = roundPaise(amount);
    const bool debitSide = column == CashHeadColumn::Debit;
    const bool inDr = debitSide ? !received : received;
    row.setValue(QStringLiteral("Dr_Amt"), inDr ? a : 0.0);
    row.setValue(QStringLiteral("Cr_Amt"), inDr ? 0.0 : a);
}

QSqlRecord InsertCashBankVoucher(Database& db, const QSqlRecord& row)
{
    const auto text = [&](const char* column) {
        const QVariant v = row.value(QLatin1String(column));
        return v.isNull() ? QString() : v.toString();
    };
    TranRow r;
    r.Rec_No = row.value(QStringLiteral("Rec_No")).toDouble();
    r.TranDate = storedDate(row.value(QStringLiteral("TranDate")));
    r.M_Type = text("M_Type");
    r.RptMod = text("RptMod");
    r.Cr_Ac = text("Cr_Ac");
    r.Dr_Ac = text("Dr_Ac");
    r.Cr_Amt = row.value(QStringLiteral("Cr_Amt")).toDouble();
    r.Dr_Amt = row.value(QStringLiteral("Dr_Amt")).toDouble();
    r.Narration = text("Narration");
    r.Payment = text("Payment");
    r.Chq_No = text("Chq_No");
    r.P_Chq_No = text("P_Chq_No");
    r.BankName = text("BankName");
    r.BranchNm = text("BranchNm");
    r.AddUser = row.value(QStringLiteral("AddUser"));
    const qint64 rno = insertTranRowNumbered(db, r);
    const auto stored = db.records(QStringLiteral("SELECT * FROM TranMast WHERE Rno = ?"), {rno});
    if (stored.isEmpty())
        throw KoviraError(QStringLiteral("The voucher written could not be read back; nothing was saved."));
    return stored.front();
}

void CheckCashBankVoucher(Session& session, const QSqlRecord& row, const QString& title)
{
    CheckVoucherDate(session, storedDate(row.value(QStringLiteral("TranDate"))), title);
    for (const char* column : {"Cr_Ac", "Dr_Ac"}) {
        RequireHead(session, row.value(QLatin1String(column)).toString(),
                    QLatin1String(column) == QLatin1String("Cr_Ac") ? QStringLiteral("The credit head (Cr_Ac)")
                                                                   : QStringLiteral("The debit head (Dr_Ac)"));
    }
    if (roundPaise(VoucherAmount(row)) <= 0) {
        refuseWithNotice(session, title, QStringLiteral("Type the amount of the voucher: an amount above 0."));
    }
}

} // namespace kovira
