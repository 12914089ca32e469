#include "books/ScrollRegister.h"

#include "core/StringHelpers.h"
#include "ledger/PostingChecks.h"
#include "core/Dialogs.h"
#include "platform/Errors.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/Balances.h"
#include "ledger/Validations.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSqlRecord>

#include <optional>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Scroll Register");

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, kTitle, text);
}

QString text(const QSqlRecord& r, const char* column)
{
    const QVariant v = r.value(QLatin1String(column));
    return v.isNull() ? QString() : v.toString().trimmed();
}

ScrollLine lineOf(const QSqlRecord& r)
{
    ScrollLine l;
    l.rno = r.value(QStringLiteral("Rno")).toLongLong();
    l.tranDate = storedDate(r.value(QStringLiteral("TranDate")));
    l.scrollType = text(r, "ScrollType");
    l.scrollNo = r.value(QStringLiteral("ScrollNo")).toLongLong();
    l.recNo = r.value(QStringLiteral("Rec_No")).toDouble();
    l.mType = text(r, "M_Type");
    l.acNo = text(r, "AcNo");
    l.ano = text(r, "Ano");
    l.crAmt = r.value(QStringLiteral("Cr_Amt")).toDouble();
    l.drAmt = r.value(QStringLiteral("Dr_Amt")).toDouble();
    l.crAc = text(r, "Cr_Ac");
    l.drAc = text(r, "Dr_Ac");
    l.narration = text(r, "Narration");
    l.authorisedStat = text(r, "Authorisedstat");
    return l;
}

const QString kColumns = QStringLiteral(
    "Rno, TranDate, ScrollType, ScrollNo, Rec_No, M_Type, AcNo, Ano, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Narration, "
    "Authorisedstat");

} // namespace

const QStringList& ScrollKindList()
{
    // The special and dividend saving kinds stand last: their lines come from
    // the closings of those accounts.
    static const QStringList kinds{"BANK", "PIPG", "PIMA", "LOAN", "SAVE", "MEMB", "CSAV", "FIXD", "DIVD", "OTHR",
                                   "OMSV", "DSAV"};
    return kinds;
}

const QStringList& ScrollTotalKinds()
{
    static const QStringList kinds{"PIPG", "PIMA", "LOAN", "MEMB", "CSAV", "SAVE", "FIXD", "DIVD", "OTHR", "BANK"};
    return kinds;
}

const ScrollKind& scrollKind(const QString& kind)
{
    static const QList<ScrollKind> kinds{
        {"BANK", -1, "", "", "", "", ""},
        {"PIPG", DailyDeposit, "PipdaMas", "Num", "Num", "PipdaMas", "Num"},
        {"PIMA", MonthlyDeposit, "PimaMast", "Num", "Num", "PimaMast", "Num"},
        {"LOAN", LoanBalance, "LoanIndex", "Name", "Lno", "LoanMast", "Lno"},
        {"SAVE", Saving, "SaveMast", "Name", "Sno", "SaveMast", "Sno"},
        {"MEMB", ShareCapital, "MMMember", "Name", "Mno", "MMMember", "Mno"},
        {"CSAV", CompulsorySaving, "CsavMast", "CsNo", "CsNo", "CsavMast", "CsNo"},
        {"FIXD", FixedDeposit, "vwFDBalance", "Name", "FdrNo", "FDMaster", "FdrNo"},
        {"DIVD", -1, "MMMember", "Name", "Mno", "MMMember", "Mno"},
        {"OTHR", -1, "", "", "", "", ""},
        {"OMSV", SpecialSaving, "OMSaveMast", "Name", "Sno", "OMSaveMast", "Sno"},
        {"DSAV", DividendSaving, "DSaveMast", "Name", "Sno", "DSaveMast", "Sno"},
    };
    const QString k = UpperKeyLetters(kind.trimmed());
    for (const ScrollKind& s : kinds)
        if (s.kind == k)
            return s;
    return kinds.front();
}

NumberSeriesDef scrollSeries(const QString& scrollType, const QDate& date)
{
    return {QStringLiteral("SCROLL:") + scrollType.trimmed(), date.toString(Qt::ISODate),
            QStringLiteral("ScrollMast"), QStringLiteral("ScrollNo"),
            QStringLiteral("ScrollType = ? AND TranDate = ?"), {scrollType.trimmed(), date}};
}

qint64 NextScrollNo(Database& db, const QString& scrollType, const QDate& date)
{
    return NumberSeries::propose(db, scrollSeries(scrollType, date));
}

QString ScrollCashHead(Database& db)
{
    const QList<QSqlRecord> heads = db.records(QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType = 'CASH'"));
    return heads.isEmpty() ? QString() : heads.front().value(0).toString().trimmed();
}

QList<ScrollListRow> ScrollDayList(Session& session, const QDate& date)
{
    Database& db = session.db();
    QList<ScrollListRow> rows;
    const QList<QSqlRecord> records = db.records(
        QStringLiteral("SELECT ") + kColumns
            + QStringLiteral(" FROM ScrollMast WHERE TranDate = ? ORDER BY ScrollType, ScrollNo, Rno"),
        {date});
    for (const QSqlRecord& r : records) {
        ScrollListRow row{lineOf(r), {}};
        const ScrollLine& l = row.line;
        if (!l.ano.isEmpty())
            row.name = db.scalar(QStringLiteral("SELECT AName FROM Pipagent WHERE Ano = ?"), {l.ano})
                           .toString()
                           .trimmed();
        else if (!l.acNo.isEmpty())
            row.name = GetAccountName(session, l.acNo, l.mType).trimmed();
        else
            row.name = l.crAc.isEmpty() ? l.narration : l.crAc;
        rows << row;
    }
    return rows;
}

std::optional<ScrollLine> ReadScrollLine(Database& db, qint64 rno)
{
    const QList<QSqlRecord> r =
        db.records(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM ScrollMast WHERE Rno = ?"), {rno});
    if (r.isEmpty())
        return std::nullopt;
    return lineOf(r.front());
}

QList<ScrollKindTotal> ScrollDayTotals(Database& db, const QDate& date)
{
    QList<ScrollKindTotal> totals;
    const QList<QSqlRecord> groups = db.records(
        QStringLiteral("SELECT M_Type, SUM(Cr_Amt), SUM(Dr_Amt) FROM ScrollMast WHERE TranDate = ? GROUP BY M_Type"),
        {date});
    for (const QSqlRecord& g : groups)
        totals << ScrollKindTotal{g.value(0).toString().trimmed(), roundPaise(g.value(1).toDouble()),
                                  roundPaise(g.value(2).toDouble())};
    return totals;
}

QString CompleteScrollAccountNo(Session& session, const QString& typed)
{
    QString number = typed.trimmed();
    if (number.isEmpty())
        return number;  // no number is made up from the series letter alone
    const QString prefix =
        session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("AutoChar")).trimmed();
    // A number that already carries its series letter keeps it alone: the
    // prefix is not put in front of a second letter.
    if (!prefix.isEmpty() && number.front().isDigit())
        number = prefix + number;
    return PadAccountNo(session, number, 6);
}

bool ScrollAccountExists(Database& db, const QString& kind, const QString& acNo)
{
    const ScrollKind& k = scrollKind(kind);
    if (acNo.trimmed().isEmpty())
        return true;  // a head line, or an agent's hand-in without an account
    if (k.masterTable.isEmpty())
        return false;
    // Table and column come from the fixed list above, never from a person.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(k.masterTable, k.masterKey),
                     {acNo.trimmed()})
               .toLongLong()
        > 0;
}

double ScrollAccountBalance(Session& session, const QString& kind, const QString& acNo, const QDate& date,
                            bool* shown)
{
    const ScrollKind& k = scrollKind(kind);
    if (shown)
        *shown = k.balanceKind >= 0;
    if (k.balanceKind < 0)
        return 0;
    QString account = acNo;
    return roundPaise(GetMemberBalances(session, acNo, k.balanceKind, date, account));
}

std::optional<double> ScrollLoanInstalment(Database& db, const QString& lno)
{
    const QList<QSqlRecord> r = db.records(QStringLiteral("SELECT InstAmt FROM LoanMast WHERE Lno = ?"), {lno.trimmed()});
    if (r.isEmpty())
        return std::nullopt;
    return r.front().value(0).toDouble();
}

ScrollLine SaveScrollLine(Session& session, ScrollLine line, qint64 proposedNo)
{
    Database& db = session.db();
    if (!CheckDayOpen(session, line.tranDate, true))
        throw Refused(QStringLiteral("day not open"));

    line.scrollType = line.scrollType.trimmed();
    if (!QStringList{"Receive", "Payment", "Exchange"}.contains(line.scrollType))
        refuse(session, QStringLiteral("Choose the scroll type: Receive, Payment or Exchange."));
    line.mType = UpperKeyLetters(line.mType.trimmed());
    if (!ScrollKindList().contains(line.mType))
        refuse(session, QStringLiteral("Choose the type of the transaction from the list."));
    line.crAmt = roundPaise(line.crAmt);
    line.drAmt = roundPaise(line.drAmt);
    if (line.crAmt < 0 || line.drAmt < 0)
        refuse(session, QStringLiteral("An amount cannot be below 0."));
    if (line.scrollNo < 0)
        refuse(session, QStringLiteral("The scroll number cannot be below 0."));
    if (!line.crAc.trimmed().isEmpty())
        RequireHead(session, line.crAc, QStringLiteral("The scroll line's Cr A/c"));
    if (!ScrollAccountExists(db, line.mType, line.acNo)) {
        if (scrollKind(line.mType).masterTable.isEmpty())
            refuse(session, QStringLiteral("A %1 line takes no account number.").arg(line.mType));
        refuse(session, QStringLiteral("Account No %1 of type %2 is not found.").arg(line.acNo, line.mType));
    }
    if (!line.ano.trimmed().isEmpty()
        && db.scalar(QStringLiteral("SELECT COUNT(*) FROM Pipagent WHERE Ano = ?"), {line.ano.trimmed()}).toLongLong()
               == 0)
        refuse(session, QStringLiteral("Agent No %1 is not found.").arg(line.ano));
    if (line.mType == QLatin1String("SAVE") && line.scrollType == QLatin1String("Payment")
        && !line.acNo.trimmed().isEmpty() && !line.paidByLedger) {
        const double balance = ScrollAccountBalance(session, line.mType, line.acNo, line.tranDate, nullptr);
        if (line.drAmt > balance)
            refuse(session, QStringLiteral("The payment of %1 is more than the balance %2 of the account.")
                                .arg(numberText(line.drAmt), numberText(balance)));
    }

    Transaction t(db);
    std::optional<ScrollLine> stored;
    if (line.rno > 0) {
        stored = ReadScrollLine(db, line.rno);
        if (!stored)
            refuse(session, QStringLiteral("This scroll entry is no longer in the register; nothing was saved."));
        if (stored->authorised())
            refuse(session, QStringLiteral("This scroll entry is authorised; it can no longer be changed."));
        // The line keeps the head it was stored with when the field is empty.
        if (line.drAc.trimmed().isEmpty())
            line.drAc = stored->drAc;
    } else {
        const QString cash = ScrollCashHead(db);
        if (cash.isEmpty())
            refuse(session, QStringLiteral("Please Opened CASH A/C first"));
        line.drAc = cash;
    }

    const NumberSeriesDef series = scrollSeries(line.scrollType, line.tranDate);
    const bool sameNumber = stored && stored->scrollNo == line.scrollNo && stored->scrollType == line.scrollType
        && stored->tranDate == line.tranDate;
    if (line.scrollNo == 0) {
        line.scrollNo = NumberSeries::take(db, series);
    } else if (!sameNumber) {
        const qint64 users =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM ScrollMast WHERE ScrollType = ? AND TranDate = ? "
                                     "AND ScrollNo = ? AND Rno <> ?"),
                      {line.scrollType, line.tranDate, line.scrollNo, line.rno})
                .toLongLong();
        if (users > 0) {
            if (line.scrollNo == proposedNo && !stored)
                line.scrollNo = NumberSeries::take(db, series);
            else
                refuse(session, QStringLiteral("Scroll No %1 of %2 is already in use on this date.")
                                    .arg(line.scrollNo)
                                    .arg(line.scrollType));
        }
    }

    const QVariantList values{line.tranDate,  line.scrollType, line.scrollNo,     line.recNo,
                              line.mType,     line.acNo.trimmed(), line.ano.trimmed(), line.crAmt,
                              line.drAmt,     line.crAc.trimmed(), line.drAc.trimmed(), line.narration.trimmed()};
    if (stored) {
        QVariantList params = values;
        params << line.rno;
        db.exec(QStringLiteral("UPDATE ScrollMast SET TranDate = ?, ScrollType = ?, ScrollNo = ?, Rec_No = ?, "
                               "M_Type = ?, AcNo = ?, Ano = ?, Cr_Amt = ?, Dr_Amt = ?, Cr_Ac = ?, Dr_Ac = ?, "
                               "Narration = ? WHERE Rno = ?"),
                params);
    } else {
        line.rno = db.insert(QStringLiteral("INSERT INTO ScrollMast (TranDate, ScrollType, ScrollNo, Rec_No, M_Type, "
                                            "AcNo, Ano, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Narration) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             values, QStringLiteral("Rno"));
    }
    t.commit();
    const std::optional<ScrollLine> saved = ReadScrollLine(db, line.rno);
    if (!saved)
        throw KoviraError(QStringLiteral("The scroll entry written could not be read back."));
    return *saved;
}

void RemoveScrollLine(Session& session, qint64 rno)
{
    Database& db = session.db();
    Transaction t(db);
    const std::optional<ScrollLine> stored = ReadScrollLine(db, rno);
    if (!stored)
        refuse(session, QStringLiteral("Choose the scroll entry to remove from the day's list."));
    if (stored->authorised())
        refuse(session, QStringLiteral("This scroll entry is authorised; it can no longer be removed."));
    db.exec(QStringLiteral("DELETE FROM ScrollMast WHERE Rno = ?"), {rno});
    t.commit();
}

} // namespace kovira
