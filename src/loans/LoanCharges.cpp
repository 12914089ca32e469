#include "loans/LoanCharges.h"

#include "core/MasterLists.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/clsINI.h"
#include "ledger/AccountNo.h"
#include "ledger/LoanProducts.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>

namespace kovira {

bool loanChargedFor(Session& session, const QString& lno, const QString& kind, const QString& tranType,
                    const QStringList& periods)
{
    for (const QString& period : periods)
        if (!session.db()
                 .scalar(QStringLiteral("SELECT 1 FROM LoanCharges WHERE Lno = ? AND Kind = ? AND TranType = ? "
                                        "AND Period = ?"),
                         {lno.trimmed(), kind, tranType.trimmed(), period})
                 .isNull())
            return true;
    return false;
}

namespace {

// The charge head, or message 19 naming where it comes from and how the
// clerk or an administrator sets it (Refused).
QString chargeHeadOf(Session& session, const LoanChargePosting& p)
{
    const bool fromSetting = !p.chargeHeadSection.isEmpty() && !p.chargeHeadKey.isEmpty();
    QStringList howTo;
    if (!p.chargeHeadField.isEmpty())
        howTo << QStringLiteral("Type a head of the chart in %1, or choose one (Page Down).").arg(p.chargeHeadField);
    if (fromSetting)
        howTo << policySettingHowTo(p.chargeHeadSection, p.chargeHeadKey);
    const QString source =
        !p.chargeHeadField.isEmpty()
            ? QStringLiteral("The charge head (%1)").arg(p.chargeHeadField)
            : fromSetting ? QStringLiteral("The setting [%1] %2").arg(p.chargeHeadSection, p.chargeHeadKey)
                          : QStringLiteral("The charge head");
    return RequireHead(session, p.chargeHead, source, howTo.join(QLatin1Char(' ')));
}

} // namespace

LoanChargeOutcome postLoanCharges(Session& session, const LoanChargePosting& p)
{
    const QString title = p.title.isEmpty() ? QStringLiteral("Error") : p.title;
    if (!p.tranDate.isValid())
        refuseWithNotice(session, title, QStringLiteral("Type the transaction date as dd/mm/yyyy."));
    if (!CheckDayOpen(session, p.tranDate))
        throw Refused(QStringLiteral("day not open"));
    if (session.WorkingDate.isValid() && p.tranDate > session.WorkingDate)
        refuseWithNotice(session, title,
                         QStringLiteral("The transaction date %1 is after the working date %2.")
                             .arg(p.tranDate.toString(QStringLiteral("dd/MM/yyyy")),
                                  session.WorkingDate.toString(QStringLiteral("dd/MM/yyyy"))));
    const QString chargeHead = chargeHeadOf(session, p);
    Database& db = session.db();
    Transaction t(db);
    LockNumbering(db, QStringLiteral("LoanCharges:") + p.kind);
    // Read once for the run: the periods of the run charged before (of its
    // kind and type, by loan), the loans' types and each type's head.
    QSet<QString> periods;
    for (const LoanCharge& c : p.charges)
        for (const QString& period : c.periods)
            periods.insert(period);
    QSet<QString> chargedBefore;  // loan (case-blind) and period
    const auto chargedKey = [](const QString& lno, const QString& period) {
        return engineFoldedName(lno.trimmed()) + QChar(0) + engineFoldedName(period);
    };
    if (!periods.isEmpty()) {
        QVariantList params{p.kind, p.tranType.trimmed()};
        for (const QString& period : periods)
            params << period;
        QSqlQuery q = db.query(QStringLiteral("SELECT Lno, Period FROM LoanCharges WHERE Kind = ? AND TranType = ? "
                                              "AND Period IN (%1)")
                                   .arg(QStringList(periods.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                               params);
        while (q.next())
            chargedBefore.insert(chargedKey(q.value(0).toString(), q.value(1).toString()));
    }
    QHash<QString, QVariant> loanTypes;  // by loan number, case-blind
    {
        QStringList lnos;
        for (const LoanCharge& c : p.charges)
            if (roundPaise(c.amount) > 0)
                lnos << c.lno;
        constexpr qsizetype kLoansAQuery = 500;
        for (qsizetype i = 0; i < lnos.size(); i += kLoansAQuery) {
            const qsizetype n = std::min(kLoansAQuery, lnos.size() - i);
            QVariantList params;
            for (qsizetype k = i; k < i + n; ++k)
                params << lnos[k];
            QSqlQuery q = db.query(QStringLiteral("SELECT Lno, LoanType FROM LoanMast WHERE Lno IN (%1)")
                                       .arg(QStringList(n, QStringLiteral("?")).join(QLatin1Char(','))),
                                   params);
            while (q.next())
                loanTypes.insert(engineFoldedName(q.value(0).toString()), q.value(1));
        }
    }
    // A type's head, and whether it is a ledger head.
    QHash<QString, std::pair<QString, bool>> typeHeads;
    // Each loan's product head, checked before anything is written.
    QHash<QString, QString> heads;
    QList<const LoanCharge*> due;
    LoanChargeOutcome out;
    for (const LoanCharge& c : p.charges) {
        if (!(roundPaise(c.amount) > 0))
            continue;
        const bool charged = std::any_of(c.periods.begin(), c.periods.end(), [&](const QString& period) {
            return chargedBefore.contains(chargedKey(c.lno, period));
        });
        if (charged) {
            ++out.leftOut;
            continue;
        }
        const QVariant type = loanTypes.value(engineFoldedName(c.lno));
        QString head;
        bool headExists = false;
        if (!type.isNull()) {
            const QString typeKey = engineFoldedName(type.toString().trimmed());
            auto known = typeHeads.constFind(typeKey);
            if (known == typeHeads.constEnd()) {
                const QString h = ProductLoanHead(session, type.toString());
                known = typeHeads.insert(typeKey, {h, !h.isEmpty() && HeadExists(session, h)});
            }
            std::tie(head, headExists) = *known;
        }
        if (!headExists)
            refuseWithNotice(session, title,
                             QStringLiteral("The loan %1 has no ledger head: its loan type \"%2\" names %3. "
                                            "Nothing is posted. Set the loan type's head in %4.")
                                 .arg(c.lno, type.toString(),
                                      head.isEmpty() ? QStringLiteral("none") : QStringLiteral("\"%1\", which is not "
                                                                                                "a ledger head")
                                                                                    .arg(head),
                                      MasterListPath(MasterList::LoanTypes)));
        heads.insert(c.lno, head);
        due << &c;
    }
    const QVariant user = postingUser(session);
    QList<TranRow> rows;
    rows.reserve(due.size());
    for (const LoanCharge* c : due) {
        TranRow r;
        r.M_Type = AccountKind::LOAN;
        r.RptMod = AccountKind::LOAN;
        r.AcNo = c->lno.trimmed();
        r.TranDate = p.tranDate;
        r.TranType = p.tranType;
        r.Dr_Amt = roundPaise(c->amount);
        r.Cr_Ac = heads.value(c->lno);
        r.Dr_Ac = chargeHead;
        r.Narration = p.narration.isNull() ? QStringLiteral("") : p.narration;
        r.Payment = QStringLiteral("");
        r.AddUser = user;
        rows << r;
        ++out.posted;
        out.total = roundPaise(out.total + r.Dr_Amt);
    }
    // The rows many to a statement; each charge's periods recorded against
    // its row, many to a statement too.
    const QList<qint64> rnos = insertTranRowsNumbered(db, rows);
    QVariantList charges;
    int chargeRows = 0;
    const auto writeCharges = [&] {
        if (chargeRows == 0)
            return;
        db.exec(QStringLiteral("INSERT INTO LoanCharges (Lno, Kind, TranType, Period, Rno) VALUES ")
                    + QStringList(chargeRows, QStringLiteral("(?, ?, ?, ?, ?)")).join(QStringLiteral(", ")),
                charges);
        charges.clear();
        chargeRows = 0;
    };
    for (qsizetype i = 0; i < due.size(); ++i)
        for (const QString& period : due[i]->periods) {
            charges << rows[i].AcNo << p.kind << p.tranType.trimmed() << period << rnos[i];
            if (++chargeRows == 500)
                writeCharges();
        }
    writeCharges();
    t.commit();
    return out;
}

} // namespace kovira
