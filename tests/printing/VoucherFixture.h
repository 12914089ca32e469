#pragma once
// Small fixtures for the voucher tests: master rows and ledger legs as the
// closing and payment screens post them.

#include "support/SocietyRows.h"
#include "support/TestSession.h"

#include "ledger/TranMast.h"

#include <QStringList>
#include <QVariantMap>

namespace kovira::test {

// Inserts one row of a master table; the column names are the test's own
// constants.
inline void insertRow(Database& db, const QString& table, const QVariantMap& values)
{
    QStringList columns;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        columns << it.key();
        params << it.value();
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(", "), QStringList(columns.size(), "?").join(", ")),
            params);
}

struct Leg {
    QString M_Type;
    QString AcNo;
    QDate TranDate;
    QString TranType;
    double Cr_Amt = 0;
    double Dr_Amt = 0;
    QString RptMod;
    QString Dr_Ac = QStringLiteral("Cash");
    QString Cr_Ac = QStringLiteral("Head");
    double Rec_No = 0;
    double Sid = 0;
    QString Mno;
    QString Ano;
    QString Narration;
    QString Chq_No;
    QVariant Rec_SrNo;
};

inline qint64 post(Database& db, const Leg& leg)
{
    TranRow r;
    r.M_Type = leg.M_Type;
    r.AcNo = leg.AcNo;
    r.TranDate = leg.TranDate;
    r.TranType = leg.TranType;
    r.Cr_Amt = leg.Cr_Amt;
    r.Dr_Amt = leg.Dr_Amt;
    r.RptMod = leg.RptMod;
    r.Dr_Ac = leg.Dr_Ac;
    r.Cr_Ac = leg.Cr_Ac;
    r.Rec_No = leg.Rec_No;
    r.Sid = leg.Sid;
    r.Mno = leg.Mno;
    r.Ano = leg.Ano;
    r.Narration = leg.Narration;
    r.Chq_No = leg.Chq_No;
    r.Rec_SrNo = leg.Rec_SrNo;
    // A voucher's leg as its writer wrote it: a closing's on the account it
    // closed too.
    return insertPastRow(db, r);
}

// The base of the voucher tests: a session on each engine.
class VoucherTest : public EngineTest {
protected:
    Database& db() { return ts->db(); }
    Session& session() { return ts->session; }

    void member(const QString& mno, const QString& name, const QVariant& closed = QVariant())
    {
        insertRow(db(), "MMMember", {{"Mno", mno}, {"Name", name}, {"cl_Dt", closed}});
    }
};

} // namespace kovira::test
