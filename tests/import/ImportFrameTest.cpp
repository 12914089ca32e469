// What every import shares: the posting heads a run reads from the
// settings.

#include "ImportFixture.h"

#include "import/ImportFrame.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"

#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

class ImportFrame : public ImportTest {};

// A head is read once per run, however many rows need it; an empty one
// refuses the run in words naming the key, and nothing is recorded.
TEST_P(ImportFrame, APostingHeadIsReadOncePerRunAndAnEmptyOneRefusesIt)
{
    const ImportKind kind{"TEST", "test", QString()};
    QStringList heads;
    const auto build = [&](ImportPlan& plan, ImportSource&) {
        heads << plan.head("PIPG", "DailyPosting");
        session().PolicyIni.WriteValue("PIPG", "DailyPosting", "Changed meanwhile");
        heads << plan.head("PIPG", "DailyPosting");
    };
    session().PolicyIni.WriteValue("PIPG", "DailyPosting", "");
    try {
        runImport(session(), kind, folder(), build);
        ADD_FAILURE() << "an empty head";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("[PIPG] DailyPosting")) << e.description().toStdString();
    }
    EXPECT_FALSE(importRunOf(db(), "TEST"));

    session().PolicyIni.WriteValue("PIPG", "DailyPosting", "Daily Deposit A/c");
    heads.clear();
    runImport(session(), kind, folder(), build);
    EXPECT_EQ(heads, (QStringList{"Daily Deposit A/c", "Daily Deposit A/c"}));
    EXPECT_TRUE(importRunOf(db(), "TEST"));
}

// Ledger rows a run replaces go in its transaction, through the bulk path:
// counted in the report, taken out of the heads' check, the day totals in
// step; conditions that name one row twice refuse the run, which then
// removes nothing.
TEST_P(ImportFrame, ARunReplacesTheLedgerRowsItNames)
{
    const auto posted = [&](const QString& ano, const QDate& day, double amount) {
        TranRow row;
        row.M_Type = "PIPG";
        row.Ano = ano;
        row.TranDate = day;
        row.Cr_Amt = amount;
        row.Cr_Ac = "DAILY DEPOSIT A/C";
        row.Dr_Ac = "CASH A/C";
        row.RptMod = "PENT";
        return row;
    };
    const QDate day(2010, 4, 3);
    {
        Transaction t(db());
        insertTranRow(db(), posted("1", day, 100));
        insertTranRow(db(), posted("2", day, 70));
        t.commit();
    }
    const QString where = "RptMod = ? AND Ano = ? AND TranDate = ?";
    const auto build = [&](bool twice) {
        return [&, twice](ImportPlan& plan, ImportSource&) {
            plan.removeLedgerRows(where, {"PENT", "1", day});
            if (twice)
                plan.removeLedgerRows("RptMod = ? AND TranDate = ?", {"PENT", day});
            const TranRow row = posted("1", day, 130);
            plan.addLedgerRow(row, {"Sheet", 1});
            plan.amountRead("TranMast", 130);
            plan.headMoved("DAILY DEPOSIT A/C", 130);
            plan.headMoved("CASH A/C", -130);
        };
    };

    try {
        runImport(session(), {"TWICE", "test", QString()}, folder(), build(true));
        ADD_FAILURE() << "a row named twice";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("3 rows to replace, 2 removed")) << e.description().toStdString();
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM TranMast").toInt(), 2);

    const ImportReport report = runImport(session(), {"TEST", "test", QString()}, folder(), build(false));
    EXPECT_EQ(report.ledgerRowsRemoved, 1);
    EXPECT_TRUE(report.text().contains("Rows replaced:\n  TranMast: 1 (amounts 100.00)")) << report.text().toStdString();
    EXPECT_EQ(report.headsReconciled, 2);
    const QList<QSqlRecord> rows = db().records("SELECT Ano, Cr_Amt FROM TranMast ORDER BY Ano");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows[0].value("Cr_Amt").toDouble(), 130);
    EXPECT_DOUBLE_EQ(rows[1].value("Cr_Amt").toDouble(), 70) << "a row no condition names stays";
    EXPECT_DOUBLE_EQ(headBalance(db(), "DAILY DEPOSIT A/C", QDate()), 200);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(ImportFrame);

} // namespace
