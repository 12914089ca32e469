#pragma once
// Small helpers that put the rows of a test's society into its database:
// members, accounts, loans and their transaction rows. Only the columns a
// test cares about are given; the rest stay empty.

#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "ledger/LedgerDoor.h"
#include "ledger/TranMast.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <cmath>
#include <string>

namespace kovira::test {

// A row of the society's past: written as its account's closing writes its
// own rows, so that it stands on an account the test has closed already.
inline qint64 insertPastRow(Database& db, const TranRow& r)
{
    Transaction t(db);
    letClosingRowsStand(db, r.M_Type, r.AcNo);
    const qint64 rno = insertTranRowNumbered(db, r);
    t.commit();
    return rno;
}

// One TranMast row of an account, written by the screen of its kind (the
// account may be closed since: a row of its past).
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
    return insertPastRow(db, r);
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

// The interest of `days` days of a balance at a rate by the day, in whole
// rupees with halves up: balance x rate x days / 36500.
inline double dayInterest(double balance, double rate, int days)
{
    return std::floor(balance * rate * days / 36500 + 0.5);
}

// The periods of an account's record of interest days in the order of their
// days, each as "dd/MM/yy-dd/MM/yy interest WRITER", joined by "; " (as
// text a failed comparison shows).
inline std::string interestPeriods(Database& db, const QString& kind, const QString& acNo)
{
    QStringList out;
    QSqlQuery q = db.query(QStringLiteral("SELECT FromDate, UpToDate, Interest, WrittenBy FROM InterestPeriod WHERE "
                                          "M_Type = ? AND AcNo = ? ORDER BY FromDate"),
                           {kind, acNo});
    const QString shown = QStringLiteral("dd/MM/yy");
    while (q.next())
        out << QStringLiteral("%1-%2 %3 %4")
                   .arg(storedDate(q.value(0)).toString(shown), storedDate(q.value(1)).toString(shown),
                        QString::number(q.value(2).toDouble()), q.value(3).toString().trimmed());
    return out.join(QStringLiteral("; ")).toStdString();
}

} // namespace kovira::test
