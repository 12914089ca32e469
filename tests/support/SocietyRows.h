#pragma once
// Small helpers that put the rows of a test's society into its database:
// members, accounts, loans and their transaction rows. Only the columns a
// test cares about are given; the rest stay empty.

#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "ledger/TranMast.h"

#include <QDate>
#include <QString>

namespace kovira::test {

// One TranMast row of an account, written by the screen of its kind.
inline qint64 postRow(Database& db, const QString& kind, const QString& acNo, const QDate& date, double cr,
                      double dr, const QString& type = QString(), const QString& rptMod = QString(),
                      double recNo = 0)
{
    TranRow r;
    r.M_Type = kind;
    r.AcNo = acNo;
    r.TranDate = date;
    r.TranType = type;
    r.Cr_Amt = cr;
    r.Dr_Amt = dr;
    r.Cr_Ac = QStringLiteral("Head");
    r.Dr_Ac = QStringLiteral("Cash");
    r.RptMod = rptMod.isNull() ? kind : rptMod;
    r.Rec_No = recNo;
    return insertTranRowNumbered(db, r);
}

inline void addMember(Database& db, const QString& mno, const QString& name, const QDate& closed = QDate(),
                      const QString& office = QString())
{
    db.exec(QStringLiteral("INSERT INTO MMMember (Mno, Name, RAddress, OID1, cl_Dt) VALUES (?, ?, ?, ?, ?)"),
            {mno, name, name + QStringLiteral(", Main Road"), office.isNull() ? QVariant() : QVariant(office),
             dateParam(closed)});
}

struct LoanRow {
    QString lno;
    QString mno;
    QDate secDate;
    double loanAmt = 0;
    double instAmt = 0;
    QDate instFrom;
    double limitMonth = 0;
    QVariant opInsPaid;        // NULL unless given
    QDate closed;
    QString frmType;
    QString frmAcNo;
    QString loanType;
    QString jamin1;
    QString jamin2;
};

inline void addLoan(Database& db, const LoanRow& l)
{
    auto text = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    db.exec(QStringLiteral("INSERT INTO LoanMast (Lno, Mno, SecDate, LoanAmt, InstAmt, InstFrom, LimitMonth, "
                           "Op_InsPaid, cl_Dt, FrmType, FrmAcNo, LoanType, Jamin1, Jamin2, Roi) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 12)"),
            {l.lno, l.mno, dateParam(l.secDate), l.loanAmt, l.instAmt, dateParam(l.instFrom), l.limitMonth,
             l.opInsPaid.isValid() ? l.opInsPaid : QVariant(QMetaType(QMetaType::Double)), dateParam(l.closed),
             text(l.frmType), text(l.frmAcNo), text(l.loanType), text(l.jamin1), text(l.jamin2)});
}

} // namespace kovira::test
