#pragma once
// What the interest run tests share: a session on either engine in the year
// 2024-2025, the heads and settings of the kinds, and small writers of
// accounts and their rows.

#include "closing/DepositClosing.h"
#include "core/Session.h"
#include "interest/InterestRuns.h"
#include "ledger/DepositClosingInterest.h"
#include "ledger/TranMast.h"
#include "platform/db/StoredDate.h"
#include "support/TestSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>

namespace kovira::test {

class InterestRunTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        session().WorkingDate = QDate(2024, 9, 30);
        session().FinYear = QStringLiteral("2024-2025");
        session().FinYearStart = QDate(2024, 4, 1);
        session().FinYearEnd = QDate(2025, 3, 31);
        for (const char* head : {"CASH A/C", "SUSPENSE", "SAVING DEPOSIT", "COMPULSORY SAVING", "MONTHLY DEPOSIT",
                                 "DAILY DEPOSIT", "FIXED DEPOSIT", "PENSION DEPOSIT", "MEMBER LOAN", "NIDHI FUND",
                                 "INTEREST PAID", "INTEREST RECEIVED"})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, 'LIABILITY')", {QString::fromLatin1(head)});
        policy("GENERAL", "Cash", "CASH A/C");
        policy("GENERAL", "Suspense", "SUSPENSE");
        policy("SAVE", "Int_Type", "M");
        policy("SAVE", "ROI", "6");
        policy("SAVE", "SavePosting", "SAVING DEPOSIT");
        policy("SAVE", "Inte_Posting", "INTEREST PAID");
        // Every kind's rows name heads of the chart: a run refuses an empty one.
        for (const auto& [section, head] : {std::pair{"CSAV", "COMPULSORY SAVING"}, std::pair{"OMSV", "SAVING DEPOSIT"},
                                            std::pair{"DSAV", "SAVING DEPOSIT"}, std::pair{"NIDH", "NIDHI FUND"}})
            policy(section, "SavePosting", head);
        policy("PIMA", "MonthlyPosting", "MONTHLY DEPOSIT");
        policy("PIPG", "DailyPosting", "DAILY DEPOSIT");
        for (const char* section : {"CSAV", "OMSV", "DSAV", "NIDH", "PIMA", "PIPG", "FIXD"})
            policy(section, "Inte_Posting", "INTEREST PAID");
        for (int code = 1; code <= 9; ++code)
            policy(QStringLiteral("LOAN%1").arg(code), "Inte_Posting", "INTEREST RECEIVED");
    }

    // Interest by days, the member loan at 12 % and member 000001, on
    // 30/06/2024: what the tests of stored runs and of the writers' entries
    // on loans and savings stand on.
    void loansAndSavingsByDays()
    {
        session().WorkingDate = QDate(2024, 6, 30);
        policy("SAVE", "Int_Type", "D");
        policy("SAVE", "ClosingHawalaType", "0");
        loanType(1, "Member Loan", "MEMBER LOAN");
        policy("LOAN1", "Int_Type", "D");
        policy("LOAN1", "ROI", "12");
        db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Ramesh')");
    }
    Database& db() { return ts->db(); }
    Session& session() { return ts->session; }
    void policy(const QString& section, const QString& key, const QString& value)
    {
        session().PolicyIni.WriteValue(section, key, value);
    }

    void saving(const QString& sno, const QDate& opened, double roi = 0, const QString& table = "SaveMast",
                const QString& key = "Sno")
    {
        db().exec("INSERT INTO " + table + " (" + key + ", Op_Dt, Roi) VALUES (?, ?, ?)", {sno, opened, roi});
    }
    void row(const QString& kind, const QString& acNo, const QDate& date, double cr, double dr,
             const QString& type = "D", const QDate& returned = QDate())
    {
        TranRow r;
        r.M_Type = kind;
        r.AcNo = acNo;
        r.TranDate = date;
        r.TranType = type;
        r.Cr_Amt = cr;
        r.Dr_Amt = dr;
        r.Cr_Ac = QStringLiteral("SAVING DEPOSIT");
        r.Dr_Ac = QStringLiteral("CASH A/C");
        r.RptMod = kind;
        r.Retu_Date = returned;
        insertTranRow(db(), r);
    }
    void loanType(int code, const QString& name, const QString& head = {})
    {
        db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (?, ?, ?)",
                  {code, name, head.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(head)});
    }
    void loan(const QString& lno, const QString& type, const QDate& sanctioned, double amount, double roi,
              const QDate& instFrom = QDate(), double instAmt = 0)
    {
        db().exec("INSERT INTO LoanMast (Lno, LoanType, Mno, SecDate, LoanAmt, Roi, InstFrom, InstAmt) "
                  "VALUES (?, ?, '000001', ?, ?, ?, ?, ?)",
                  {lno, type, sanctioned, amount, roi, dateParam(instFrom), instAmt});
        row("LOAN", lno, sanctioned, 0, amount, "NL");
    }
    // The loans sanctioned by `day` without a last interest date, charged to it.
    void chargedTo(const QDate& day)
    {
        db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE LastIntDate IS NULL AND SecDate <= ?", {day, day});
    }
    // The open accounts of a deposit master opened by `day` without a last
    // interest date, their interest reckoned to it: a deposit's record starts
    // at its opening otherwise, and its first run pays every day since.
    void reckonedTo(const QDate& day, const QString& table = "SaveMast", const QString& opened = "Op_Dt")
    {
        db().exec("UPDATE " + table + " SET LastIntDate = ? WHERE LastIntDate IS NULL AND Cl_Dt IS NULL AND " + opened +
                      " <= ?",
                  {day, day});
    }
    InterestRunOutcome run(const QString& kind, const QDate& from, const QDate& upTo, const QString& product = {},
                           const QDate& intDate = QDate())
    {
        InterestRunRequest r;
        r.kind = kind;
        r.product = product;
        r.from = from;
        r.upTo = upTo;
        r.intDate = intDate.isValid() ? intDate : upTo;
        r.narration = QStringLiteral("Interest");
        return CalcInterestRun(session(), r);
    }
    // The closing of saving `sno` (at 6 %) on `on` as its screen fills it:
    // its deposit, the days' interest and the stored runs' rows worked out
    // for the day.
    DepositClosingEntry savingClosing(const QString& sno, const QDate& on)
    {
        const ClosingInterestResult r = CalcClosingInterest(session(), {"SAVE", sno, on, {}, 6});
        DepositClosingEntry e;
        e.kind = "SAVE";
        e.acNo = sno;
        e.closingDate = e.figuresDate = on;
        e.roi = e.figuresRoi = 6;
        e.interestFrom = r.startDate;
        e.interestTo = r.endDate;
        e.depositHead = "SAVING DEPOSIT";
        e.cashHead = "CASH A/C";
        e.interestHead = "INTEREST PAID";
        e.commissionHead = e.stationeryHead = "SUSPENSE";
        e.totalDeposit = LoadClosingAccount(session(), "SAVE", sno).totalDeposit;
        e.interest = r.interest;
        e.storedInterest = ClosingStoredInterest(session(), "SAVE", sno, on, r.endDate);
        return e;
    }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    qint64 count(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toLongLong(); }
    QDate lastIntDate(const QString& table, const QString& key, const QString& acNo)
    {
        return storedDate(value("SELECT LastIntDate FROM " + table + " WHERE " + key + " = ?", {acNo}));
    }
    double interest(const QString& kind, const QString& acNo, const char* column = "Int_Amt_Cr")
    {
        return value(QStringLiteral("SELECT SUM(%1) FROM All_Inte WHERE Int_Type = ? AND AcNo = ?")
                         .arg(QString::fromLatin1(column)),
                     {kind, acNo})
            .toDouble();
    }
    bool shown(const QString& text) const
    {
        for (const MessageRequest& m : ts->dialogs.messages)
            if (m.text.contains(text))
                return true;
        return false;
    }
    void failLedgerWritesOf(const QString& acNo)
    {
        if (db().engine() == Engine::SQLite) {
            db().exec("CREATE TRIGGER refuseRow BEFORE INSERT ON TranMast WHEN NEW.AcNo = '" + acNo
                      + "' BEGIN SELECT RAISE(ABORT, 'refused for the test'); END");
        } else {
            db().exec("CREATE OR REPLACE FUNCTION refuse_row() RETURNS trigger AS $$ BEGIN IF NEW.AcNo = '" + acNo
                      + "' THEN RAISE EXCEPTION 'refused for the test'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
            db().exec("CREATE TRIGGER refuseRow BEFORE INSERT ON TranMast FOR EACH ROW EXECUTE FUNCTION refuse_row()");
        }
    }
};

} // namespace kovira::test
