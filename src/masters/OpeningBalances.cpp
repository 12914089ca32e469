#include "masters/OpeningBalances.h"

#include "ledger/HeadDayTotals.h"
#include "ledger/TranMast.h"
#include "platform/Errors.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "platform/db/Database.h"

namespace kovira {

namespace {

struct KindSql {
    const char* read;    // key, name, col2, col3, col5
    const char* write;   // the bound values: col2 [, col3 [, col5]], key
    int writeValues;     // how many of col2, col3, col5 the update takes
};

KindSql kindSql(OpeningKind kind)
{
    switch (kind) {
    case OpeningKind::Share:
        return {"SELECT Mno, Name, Op_Baldue, NULL, NULL FROM MMMember ORDER BY Mno",
                "UPDATE MMMember SET Op_Baldue = ? WHERE Mno = ?", 1};
    case OpeningKind::CompulsorySaving:
        return {"SELECT c.CsNo, m.Name, c.Op_Baldue, NULL, NULL FROM CsavMast c "
                "INNER JOIN MMMember m ON c.MemNo = m.Mno ORDER BY c.CsNo",
                "UPDATE CsavMast SET Op_Baldue = ? WHERE CsNo = ?", 1};
    case OpeningKind::Loan:
        return {"SELECT l.Lno, m.Name, l.Op_Baldue, l.Op_InsPaid, l.Op_Int FROM LoanMast l "
                "INNER JOIN MMMember m ON l.Mno = m.Mno ORDER BY l.Lno",
                "UPDATE LoanMast SET Op_Baldue = ?, Op_InsPaid = ?, Op_Int = ? WHERE Lno = ?", 3};
    case OpeningKind::Saving:
        return {"SELECT Sno, Name, Op_Baldue, NULL, NULL FROM SaveMast ORDER BY Sno",
                "UPDATE SaveMast SET Op_Baldue = ? WHERE Sno = ?", 1};
    case OpeningKind::FixDeposit:
        return {"SELECT f.FdrNo, h.Name, f.Op_Baldue, NULL, f.AcNo FROM FDMaster f "
                "INNER JOIN FDMember h ON f.AcNo = h.AcNo ORDER BY f.FdrNo",
                "UPDATE FDMaster SET Op_Baldue = ? WHERE FdrNo = ?", 1};
    case OpeningKind::DailyDeposit:
        return {"SELECT Num, Name, Op_Depo, NULL, NULL FROM PipdaMas ORDER BY Num",
                "UPDATE PipdaMas SET Op_Depo = ? WHERE Num = ?", 1};
    case OpeningKind::MonthlyDeposit:
        return {"SELECT Num, Name, Op_Depo, NULL, NULL FROM PimaMast ORDER BY Num",
                "UPDATE PimaMast SET Op_Depo = ? WHERE Num = ?", 1};
    case OpeningKind::Nidhi:
        return {"SELECT Mno, Name, Niddhi, NULL, NULL FROM MMMember ORDER BY Mno",
                "UPDATE MMMember SET Niddhi = ? WHERE Mno = ?", 1};
    case OpeningKind::OtherMiscSaving:
        return {"SELECT Sno, Name, Op_Baldue, Op_InsPaid, NULL FROM OMSaveMast ORDER BY Sno",
                "UPDATE OMSaveMast SET Op_Baldue = ?, Op_InsPaid = ? WHERE Sno = ?", 2};
    case OpeningKind::DividandSaving:
        return {"SELECT Sno, Name, Op_Baldue, NULL, NULL FROM DSaveMast ORDER BY Sno",
                "UPDATE DSaveMast SET Op_Baldue = ? WHERE Sno = ?", 1};
    case OpeningKind::BalanceSheet:
        return {"SELECT AType, Name, Op_Cr, Op_Dr, NULL FROM Acc_Mast ORDER BY AType, Name",
                "UPDATE Acc_Mast SET Op_Cr = ?, Op_Dr = ? WHERE Name = ?", 2};
    }
    return {"", "", 0};
}

} // namespace

const QStringList& openingKindTexts()
{
    static const QStringList texts{
        QStringLiteral("Share"),           QStringLiteral("Compulsory Saving"), QStringLiteral("Loan"),
        QStringLiteral("Saving"),          QStringLiteral("Fix Deposit"),       QStringLiteral("Daily Deposit"),
        QStringLiteral("Monthly Deposit"), QStringLiteral("Nidhi"),             QStringLiteral("Other Misc. Saving"),
        QStringLiteral("Dividand Saving"), QStringLiteral("Balance Sheet"),
    };
    return texts;
}

std::optional<OpeningKind> openingKindOf(const QString& text)
{
    const int at = int(openingKindTexts().indexOf(text));
    if (at < 0)
        return std::nullopt;
    return static_cast<OpeningKind>(at);
}

bool hasColumn3(OpeningKind kind)
{
    return kind == OpeningKind::Loan || kind == OpeningKind::OtherMiscSaving || kind == OpeningKind::BalanceSheet;
}

bool column5Typed(OpeningKind kind)
{
    return kind == OpeningKind::Loan;
}

bool column5Shown(OpeningKind kind)
{
    return kind == OpeningKind::Loan || kind == OpeningKind::FixDeposit;
}

bool writesOpeningRows(OpeningKind kind)
{
    return kind == OpeningKind::Nidhi || kind == OpeningKind::DailyDeposit;
}

QList<OpeningRow> readOpenings(Database& db, OpeningKind kind)
{
    QList<OpeningRow> rows;
    QSqlQuery q = db.query(QString::fromLatin1(kindSql(kind).read));
    while (q.next()) {
        OpeningRow r;
        r.key = q.value(0).isNull() ? QString() : q.value(0).toString();
        r.name = q.value(1).isNull() ? QString() : q.value(1).toString();
        r.col2 = q.value(2);
        r.col3 = q.value(3);
        r.col5 = q.value(4);
        rows << r;
    }
    return rows;
}

int writeOpenings(Session& session, OpeningKind kind, const QList<OpeningEntry>& entries, const QDate& rowDate,
                  const std::function<void(int)>& progress)
{
    Database& db = session.db();
    const KindSql sql = kindSql(kind);
    Transaction t(db);
    int written = 0;
    int done = 0;
    for (const OpeningEntry& e : entries) {
        if (progress)
            progress(done++);
        if (e.key.isEmpty())
            continue;
        const double v2 = roundPaise(e.col2);
        if (kind == OpeningKind::Nidhi) {
            if (v2 == 0)
                continue;
            if (!rowDate.isValid())
                throw KoviraError(QStringLiteral("The opening rows need a date."));
            removeLedgerRows(db, QStringLiteral("M_Type = 'NIDH' AND TranType = '**' AND AcNo = ?"), {e.key});
            db.exec(QString::fromLatin1(sql.write), {v2, e.key});
            // The opening row enters the books by their one door (no row in a
            // year the year end closed).
            TranRow opening = postingRow(QStringLiteral("NIDH"));
            opening.AcNo = e.key;
            opening.TranDate = rowDate;
            opening.TranType = QStringLiteral("**");
            opening.Cr_Amt = v2;
            opening.Cr_Ac = QStringLiteral("Nidhi A/c");
            opening.Narration = QStringLiteral("Opening Balance");
            opening.Payment = QStringLiteral("OpBalance");
            insertTranRow(db, opening);
            ++written;
            continue;
        }
        QVariantList params{v2};
        if (sql.writeValues >= 2)
            params << roundPaise(e.col3);
        if (sql.writeValues >= 3)
            params << roundPaise(e.col5);
        params << e.key;
        db.exec(QString::fromLatin1(sql.write), params);
        if (kind == OpeningKind::DailyDeposit) {
            db.exec(QStringLiteral("DELETE FROM PipgTran WHERE Num = ? AND TranType = '**'"), {e.key});
            if (v2 != 0) {
                if (!rowDate.isValid())
                    throw KoviraError(QStringLiteral("The opening rows need a date."));
                const QVariant agent = db.scalar(QStringLiteral("SELECT Ano FROM PipdaMas WHERE Num = ?"), {e.key});
                db.exec(QStringLiteral("INSERT INTO PipgTran (Rec_No, M_Type, Num, Ano, TranDate, TranType, Cr_Amt, "
                                       "Dr_Amt, Cr_Ac, Dr_Ac, Narration) "
                                       "VALUES (0, 'PIPG', ?, ?, ?, '**', ?, ?, '', '', 'Opening Balance')"),
                        {e.key, agent, rowDate, v2 > 0 ? v2 : 0.0, v2 < 0 ? -v2 : 0.0});
            }
        }
        ++written;
    }
    t.commit();
    return written;
}

} // namespace kovira
