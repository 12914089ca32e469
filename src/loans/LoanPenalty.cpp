#include "loans/LoanPenalty.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/LoanOverdue.h"
#include "loans/InstalmentDues.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

#include <cmath>

namespace kovira {

namespace {

double halfEven(double x)
{
    return std::nearbyint(std::round(x * 1e9) / 1e9) + 0.0;
}

struct DueFigures {
    double dueAmt = 0;
    double balance = 0;
};

} // namespace

const QStringList& penaltyModeItems()
{
    static const QStringList items{QStringLiteral("Fixed Charges"), QStringLiteral("% of Overdue Amount"),
                                   QStringLiteral("% of O/s Amount"), QStringLiteral("% of Installment")};
    return items;
}

PenaltyMode penaltyModeOf(const QString& text)
{
    switch (penaltyModeItems().indexOf(text)) {
    case 0: return PenaltyMode::Fixed;
    case 1: return PenaltyMode::Overdue;
    case 2: return PenaltyMode::Outstanding;
    case 3: return PenaltyMode::Instalment;
    default: return PenaltyMode::None;
    }
}

double CalcCharge(PenaltyMode mode, double amount, double overdue, double balance, double instalment)
{
    switch (mode) {
    case PenaltyMode::Fixed: return amount;
    case PenaltyMode::Overdue: return halfEven(amount * overdue / 100.0);
    case PenaltyMode::Outstanding: return halfEven(amount * balance / 100.0);
    case PenaltyMode::Instalment: return halfEven(amount * instalment / 100.0);
    case PenaltyMode::None: break;
    }
    return 0;
}

std::optional<QDate> penaltyMonth(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QList<PenaltyLine> calcPenalties(Session& session, const PenaltyRequest& req)
{
    Database& db = session.db();
    // The dues on the day, every loan's, without the end of the term.
    InstalmentDueOptions options;
    options.everyLoan = true;
    options.termRule = false;
    options.dueDay = LoanDueDay(session);
    QHash<QString, DueFigures> dues;
    for (const InstalmentDueRow& r : readInstalmentDues(db, {req.paidUpTo, true, false}, options))
        dues.insert(engineFoldedName(r.LNO.trimmed()), {r.DUEAMT.toDouble(), r.LASTDUE});

    // The credits of the month up to the day, loan by loan.
    QHash<QString, double> credits;
    QSqlQuery c = db.query(QStringLiteral("SELECT t.AcNo, SUM(t.Cr_Amt) FROM TranMast t INNER JOIN LoanMast l "
                                          "ON l.Lno = t.AcNo WHERE t.M_Type = 'LOAN' AND l.LoanType = ? "
                                          "AND t.Cr_Amt > 0 AND t.TranDate >= ? AND t.TranDate <= ? GROUP BY t.AcNo"),
                           {req.loanType, req.month, req.paidUpTo});
    while (c.next())
        credits.insert(engineFoldedName(c.value(0).toString().trimmed()), roundPaise(c.value(1).toDouble()));

    QList<PenaltyLine> lines;
    QSqlQuery q = db.query(QStringLiteral("SELECT l.Lno, l.InstAmt, m.Name FROM LoanMast l "
                                          "LEFT JOIN MMMember m ON m.Mno = l.Mno "
                                          "WHERE l.LoanType = ? AND l.cl_Dt IS NULL AND l.InstFrom <= ? ORDER BY l.Lno"),
                           {req.loanType, req.month});
    while (q.next()) {
        const QString lno = q.value(0).toString();
        const QString key = engineFoldedName(lno.trimmed());
        const double I = q.value(1).toDouble();
        const double R = halfEven(I);
        const auto row = dues.constFind(key);
        const bool hasRow = row != dues.cend();
        const double dueAmt = hasRow ? row->dueAmt : 0;
        double V = 0;
        double B = 0;
        if (hasRow && dueAmt > I) {
            V = row->dueAmt;
            B = row->balance;
        }
        const double C = credits.value(key);
        double charge = 0;
        const auto calc = [&](double overdue) { return CalcCharge(req.mode, req.amount, overdue, B, I); };
        if (C > 0) {
            if (C < I / 2)
                charge = calc(V);
            if (C >= I / 2 && C < I && req.halfIns)
                charge = calc(V);
            if (req.currentDue && hasRow && dueAmt > I)
                charge = calc(V);
            if (req.currentDue && !req.halfIns && hasRow && dueAmt > 0)
                charge = dueAmt >= R / 2 ? calc(V) : 0;
        } else {
            if (hasRow && dueAmt > 0 && (req.halfIns || dueAmt >= R / 2))
                charge = calc(0);
            if (!req.advanceIns && hasRow && dueAmt < 0 && -dueAmt >= I)
                charge = 0;
        }
        charge = roundPaise(charge);
        if (charge > 0)
            lines << PenaltyLine{lno, q.value(2).toString().trimmed(), charge};
    }
    return lines;
}

LoanChargePosting penaltyCharges(const QDate& month, const QString& tranType, const QDate& tranDate,
                                 const QString& debitHead, const QString& narration,
                                 const QList<PenaltyLine>& chosen)
{
    LoanChargePosting p;
    p.kind = QStringLiteral("P");
    p.tranType = tranType.trimmed();
    p.tranDate = tranDate;
    p.chargeHead = debitHead.trimmed();
    p.chargeHeadField = QStringLiteral("DR A/c");
    p.narration = narration;
    p.title = QStringLiteral("Recovery Charge");
    for (const PenaltyLine& l : chosen)
        p.charges << LoanCharge{l.lno, l.charge, {month.toString(QStringLiteral("yyyy-MM"))}};
    return p;
}

} // namespace kovira
