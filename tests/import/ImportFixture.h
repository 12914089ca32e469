#pragma once
// A folder of former tables for the import tests, on both engines.

#include "core/NumberFormat.h"
#include "ledger/Balances.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/TranMast.h"
#include "masters/YearEnd.h"
#include "support/DbaseFiles.h"
#include "support/TestSession.h"

#include <QTemporaryDir>

namespace kovira::test {

class ImportTest : public EngineTest {
protected:
    Session& session() { return ts->session; }
    Database& db() { return ts->db(); }
    ScriptedDialogs& dialogs() { return ts->dialogs; }
    QString folder() const { return m_former.path(); }
    // Writes NAME.DBF into the folder of former tables.
    void table(const char* name, const QList<DbaseField>& fields, const QList<DbaseRecord>& records,
               DbaseKind kind = DbaseKind::FoxPro2)
    {
        ASSERT_TRUE(writeDbaseTable(m_former.filePath(QString::fromLatin1(name) + QStringLiteral(".DBF")), fields,
                                    records, kind));
    }
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }
    // A ledger row of 100 for the account on 1 May 2010 in each of the
    // kinds, credited to the kind's own head ("SAVE A/C"): the books a
    // converter that replaces its kind finds before it runs.
    void kindRowsBefore(const QString& acNo, const QList<const char*>& kinds, const QString& cashHead)
    {
        for (const char* kind : kinds) {
            TranRow row;
            row.M_Type = row.RptMod = QString::fromLatin1(kind);
            row.AcNo = acNo;
            row.TranDate = QDate(2010, 5, 1);
            row.Cr_Amt = 100;
            row.Cr_Ac = QString::fromLatin1(kind) + QStringLiteral(" A/C");
            row.Dr_Ac = cashHead;
            insertTranRow(db(), row);
        }
    }
    // Runs an import that must be refused, its message saying `said`.
    void expectRefused(const std::function<void()>& run, const QString& said)
    {
        try {
            run();
            ADD_FAILURE() << "the run went through";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(said)) << e.description().toStdString();
        }
    }

    // The year end closes the books an import wrote, up to `yearEnd` (the
    // session's year): no voucher is found out of balance on no head, and
    // every head's and every account's balance is carried as it stood. The
    // heads the rows name that the chart lacks are added first, as a clerk
    // adds them.
    void expectYearEndCarries(const QDate& yearEnd)
    {
        session().setFinancialYear(yearEnd.year() - 1);
        session().WorkingDate = yearEnd;
        for (const QSqlRecord& h : db().records("SELECT Cr_Ac FROM TranMast UNION SELECT Dr_Ac FROM TranMast")) {
            const QString head = h.value(0).toString().trimmed();
            if (!head.isEmpty() && db().scalar("SELECT 1 FROM Acc_Mast WHERE Name = ?", {head}).isNull())
                db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES (?, '', 0, 0)", {head});
        }
        const QStringList obstacles = yearEndObstacles(session(), yearEnd);
        ASSERT_TRUE(obstacles.isEmpty()) << obstacles.join(QLatin1Char('\n')).toStdString();

        QList<QPair<QString, double>> heads;
        for (const QSqlRecord& h : db().records("SELECT Name FROM Acc_Mast ORDER BY Name"))
            heads.append({h.value(0).toString(), headBalance(db(), h.value(0).toString(), QDate())});
        // Every account of every kind: its ledger's balance, and before the
        // year end, an opening keyed into its master's column alone (no
        // opening row), which is part of what it holds.
        struct Kind {
            int kind;
            const char* mType;
            const char* master;
            const char* key;
            const char* column;
            double sign;  // a loan's column holds what it owes
        };
        const Kind kinds[] = {{ShareCapital, "MEMB", "MMMember", "Mno", "Op_Baldue", 1},
                              {NidhiFund, "NIDH", "MMMember", "Mno", "Niddhi", 1},
                              {LoanBalance, "LOAN", "LoanMast", "Lno", "Op_Baldue", -1},
                              {CompulsorySaving, "CSAV", "CsavMast", "CsNo", "Op_Baldue", 1},
                              {Saving, "SAVE", "SaveMast", "Sno", "Op_Baldue", 1},
                              {DailyDeposit, "PIPG", "PipdaMas", "Num", "Op_Depo", 1},
                              {MonthlyDeposit, "PIMA", "PimaMast", "Num", "Op_Depo", 1},
                              {FixedDeposit, "FIXD", "FDMaster", "FdrNo", "Op_Baldue", 1},
                              {SpecialSaving, "OMSV", "OMSaveMast", "Sno", "Op_Baldue", 1},
                              {DividendSaving, "DSAV", "DSaveMast", "Sno", "Op_Baldue", 1}};
        const QDate after = yearEnd.addDays(1);
        const auto balances = [&](bool withColumns) {
            QList<double> figures;
            for (const Kind& k : kinds)
                for (const QSqlRecord& a : db().records(QStringLiteral("SELECT %1, COALESCE(%2, 0) FROM %3 ORDER BY %1")
                                                            .arg(QLatin1String(k.key), QLatin1String(k.column),
                                                                 QLatin1String(k.master)))) {
                    QString no = a.value(0).toString();
                    double balance = GetMemberBalances(session(), no, k.kind, after, no);
                    const bool pipg = k.kind == DailyDeposit;
                    if (withColumns
                        && db().scalar(pipg ? QStringLiteral("SELECT 1 FROM PipgTran WHERE Num = ? AND TranType = '**'")
                                            : QStringLiteral("SELECT 1 FROM TranMast WHERE M_Type = ? AND AcNo = ? AND "
                                                             "TranType = '**'"),
                                       pipg ? QVariantList{no} : QVariantList{QLatin1String(k.mType), no})
                               .isNull())
                        balance += k.sign * a.value(1).toDouble();
                    figures << roundPaise(balance);
                }
            return figures;
        };
        const QList<double> before = balances(true);

        carryForward(session(), yearEnd);
        for (const auto& [name, balance] : heads)
            EXPECT_NEAR(headBalance(db(), name, QDate()), balance, 0.001) << name.toStdString();
        EXPECT_EQ(balances(false), before);
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }

private:
    QTemporaryDir m_former;
};

} // namespace kovira::test
