#include "finals/FinalResultsFixture.h"

#include "finals/FinalResultsPrint.h"
#include "finals/FinalStatements.h"
#include "finals/ProfitDistribution.h"
#include "platform/Errors.h"
#include "printing/runtime/ReportPainter.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QFileInfo>

namespace kovira::test {
namespace {

class FinalResultsPrintTest : public FinalResultsTest {
protected:
    void SetUp() override
    {
        FinalResultsTest::SetUp();
        session().CompName = QStringLiteral("Model Co-op Credit Society");
        compInfo().WriteValue("English", "key1", "Model Co-op Credit Society Ltd.");
    }
    clsINI compInfo() { return session().settingsFile(QStringLiteral("CompInfo.ini")); }

    StatementGrid load(Statement s)
    {
        StatementGrid g;
        const auto rows = getTrialTarij(db(), yearStart, yearEnd);
        const StatementCaptions c{"Net Profit", "Net Loss", "Differance"};
        switch (s) {
        case Statement::Tarij:
            loadTarij(g, rows, "10000", "17000.15");
            break;
        case Statement::TrialBalanceTarij:
            loadTrialBalanceTarij(g, rows, "10000", "17000.15");
            break;
        case Statement::TrialBalance:
            loadTrialBalance(g, rows, c);
            break;
        case Statement::BalanceSheet:
            loadBalanceSheet(g, rows, c);
            break;
        default:
            loadProfitAndLoss(g, rows, c);
        }
        return g;
    }
    ReportDocument render(Statement s, const StatementGrid& g, const QString& displayLanguage = "English")
    {
        StatementPrintRequest r;
        r.statement = s;
        r.grid = &g;
        r.displayLanguage = displayLanguage;
        r.from = yearStart;
        r.to = yearEnd;
        r.compInfo = compInfo();
        return renderStatementPrint(session(), r);
    }
    void toPdf(const ReportDocument& doc, const QString& name)
    {
        const QString pdf = ts->path(name);
        writeReportPdf(doc, pdf);
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5).startsWith("%PDF"));
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
    }
};

TEST_P(FinalResultsPrintTest, TwoSidedStatementsPrintWithHeadingsGroupsAndTotals)
{
    const StatementGrid g = load(Statement::BalanceSheet);
    const ReportDocument doc = render(Statement::BalanceSheet, g);
    // The heading and the foot carry the one name the settings hold now, not
    // the name the desk started with.
    EXPECT_EQ(doc.texts("lblHead1"), QStringList{"Model Co-op Credit Society Ltd."});
    EXPECT_EQ(doc.texts("lblHead2"), QStringList{"BALANCE SHEET AS ON DATE  31/03/2011"});
    EXPECT_EQ(doc.texts("lblCrAc"), QStringList{"Liabilities"});
    EXPECT_EQ(doc.texts("Label2"), QStringList{"36000.15"});
    EXPECT_EQ(doc.texts("Label4"), QStringList{"36000.15"});
    // With no designation set no one signs for the society: its name, which
    // heads the page, is not printed again alone at the foot.
    EXPECT_EQ(doc.texts("lblFootCName"), QStringList{""});
    session().ReptIni.WriteValue("Balance Sheet", "Degi", "Secretary");
    const ReportDocument signed_ = render(Statement::BalanceSheet, g);
    EXPECT_EQ(signed_.texts("lblFootDegi"), QStringList{"Secretary"});
    EXPECT_EQ(signed_.texts("lblFootCName"), QStringList{"Model Co-op Credit Society Ltd."});
    // Groups print bold in their own fields, heads regular.
    EXPECT_TRUE(doc.texts("Text1").contains("Capital"));
    EXPECT_TRUE(doc.texts("Text7").contains("Share Capital"));
    EXPECT_TRUE(doc.all("Text1").first().font.bold);
    EXPECT_FALSE(doc.all("Text7").first().font.bold);
    // Portrait by default, which the section now records.
    EXPECT_LT(doc.paperWidth, doc.paperHeight);
    EXPECT_EQ(session().ReptIni.GetValue("Balance Sheet", "PrintType"), "P");
    toPdf(doc, "balance-sheet.pdf");

    const ReportDocument pl = render(Statement::ProfitAndLoss, load(Statement::ProfitAndLoss));
    EXPECT_EQ(pl.texts("lblHead2"), QStringList{"PROFIT & LOSS AS ON DATE  31/03/2011"});
    EXPECT_TRUE(pl.texts("Text8").contains("Salary"));
    EXPECT_EQ(pl.texts("Label2"), QStringList{"3500.25"});
    toPdf(pl, "profit-and-loss.pdf");

    const ReportDocument tb = render(Statement::TrialBalance, load(Statement::TrialBalance));
    EXPECT_EQ(tb.texts("lblHead2"), QStringList{"TRIAL BALANCE SHEET AS ON DATE  31/03/2011"});
    EXPECT_EQ(tb.texts("Label4"), QStringList{"38500.25"});
    toPdf(tb, "trial-balance.pdf");
}

TEST_P(FinalResultsPrintTest, LandscapeTakesItsOwnLayoutAndHidesTheRowRules)
{
    session().ReptIni.WriteValue("Trial Balance", "PrintType", "L");
    session().ReptIni.WriteValue("Trial Balance", "FontName", "Courier New");
    session().ReptIni.WriteValue("Trial Balance", "FontSize", "11");
    const ReportDocument doc = render(Statement::TrialBalance, load(Statement::TrialBalance));
    EXPECT_GT(doc.paperWidth, doc.paperHeight);
    EXPECT_EQ(session().ReptIni.GetValue("Trial Balance", "HLine"), "N");
    EXPECT_TRUE(doc.all("Line18").isEmpty());
    EXPECT_EQ(doc.all("Text5").first().font.name, "Courier New");
    EXPECT_EQ(doc.all("Text5").first().font.size, 11);
    toPdf(doc, "trial-balance-landscape.pdf");

    session().ReptIni.WriteValue("Trial Balance", "FontSize", "big");
    EXPECT_THROW(render(Statement::TrialBalance, load(Statement::TrialBalance)), KoviraError);
}

TEST_P(FinalResultsPrintTest, TarijPrintsTheLoadersTotals)
{
    session().ReptIni.WriteValue("Tarij", "Degi", "Secretary    Chairman");
    const StatementGrid g = load(Statement::Tarij);
    const ReportDocument doc = render(Statement::Tarij, g);
    EXPECT_EQ(doc.texts("lblHead2"), QStringList{"Tarij      01/04/2010 - 31/03/2011"});
    EXPECT_EQ(doc.texts("Text1").first(), "Cash");
    EXPECT_EQ(doc.texts("Label2"), QStringList{"38500.25"});
    EXPECT_EQ(doc.texts("Label4"), QStringList{"38500.25"});
    EXPECT_EQ(doc.texts("lblFootDegi"), QStringList{"Secretary    Chairman"});
    toPdf(doc, "tarij.pdf");

    const ReportDocument both = render(Statement::TrialBalanceTarij, load(Statement::TrialBalanceTarij));
    EXPECT_EQ(both.texts("lblHead2"), QStringList{" Tarij-Trial Balance as on Date 01/04/2010 to 31/03/2011"});
    EXPECT_EQ(both.texts("lblCrAmt1"), QStringList{"38500.25"});
    EXPECT_EQ(both.texts("lblDrAmt1"), QStringList{"38500.25"});
    toPdf(both, "trial-balance-tarij.pdf");
}

TEST_P(FinalResultsPrintTest, PageLinesCarryTheRunningSums)
{
    session().ReptIni.WriteValue("General", "BCF", "Carried forward");
    session().ReptIni.WriteValue("General", "BBF", "Brought forward");
    session().ReptIni.WriteValue("Tarij", "HowManyLine", "4");
    session().ReptIni.WriteValue("Tarij", "FooterStyle", "2");
    StatementPrintRequest r;
    const StatementGrid g = load(Statement::Tarij);
    r.statement = Statement::Tarij;
    r.grid = &g;
    r.displayLanguage = "English";
    r.compInfo = compInfo();
    const StatementPrintRows rows = buildStatementPrintRows(session(), r);
    // Nine head lines and the empty row: two full pages, each closed by the
    // carried and brought forward lines with the sums of the rows above.
    ASSERT_EQ(rows.rows.rowCount(), 10 + 4);
    EXPECT_EQ(rows.rows.text(4, "Name"), "Carried forward");
    EXPECT_EQ(rows.rows.text(5, "Name"), "Brought forward");
    EXPECT_EQ(rows.rows.text(4, "TotCr"), rows.rows.text(5, "TotCr"));
    EXPECT_TRUE(rows.rows.pageBreakAfter(4));
    EXPECT_EQ(rows.rows.text(10, "Name"), "Carried forward");

    session().ReptIni.WriteValue("Tarij", "FooterStyle", "1");
    session().ReptIni.WriteValue("General", "TOT", "Page total");
    const StatementPrintRows totals = buildStatementPrintRows(session(), r);
    EXPECT_EQ(totals.rows.text(4, "Name"), "Page total");
    EXPECT_EQ(totals.rows.text(5, "Name"), "");
    // The footer still prints the loader's grand totals.
    EXPECT_EQ(render(Statement::Tarij, g).texts("Label2"), QStringList{"38500.25"});
}

TEST_P(FinalResultsPrintTest, GujaratiStatementOnAnEnglishDeskPrintsInTheGujaratiFont)
{
    compInfo().WriteValue("Gujarati", "key1", "MaDAL SaHKaRI");
    const StatementGrid g = load(Statement::BalanceSheet);
    const ReportDocument doc = render(Statement::BalanceSheet, g, "Gujarati");
    EXPECT_EQ(doc.texts("lblHead1"), QStringList{"MaDAL SaHKaRI"});
    EXPECT_EQ(doc.texts("lblHead2"), QStringList{"TaRIk  31/03/2011 Na ROJNU PaKU SRVeYU"});
    EXPECT_EQ(doc.all("Text7").first().font.name, "Own");
    EXPECT_EQ(doc.all("Label2").first().font.size, 12);
}

TEST_P(FinalResultsPrintTest, ProfitDistributionWorksOutBonusesOnTheirHeads)
{
    db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('Staff Deposit', 'LIABILITY'), ('Advance Tax', 'ASSETS')");
    post(QDate(2010, 3, 1), "Staff Deposit", "Cash", 120000, 0);
    post(QDate(2010, 3, 2), "Advance Tax", "Cash", 0, 50000);
    const char* rows[][6] = {{"1", "M", "Reserve Fund", "25", "", ""},
                             {"2", "M", "Dividand", "12", "DIVIDAND", ""},
                             {"1", "P", "Staff Bonus", "8.33", "BONUS", "Staff Deposit"},
                             {"2", "P", "Tax Bonus", "5", "BONUS", "Advance Tax"}};
    for (const auto& r : rows)
        db().exec("INSERT INTO ProfitDevider (Code, M_Type, Name, Roi, HType, HeadName) VALUES (?, ?, ?, ?, ?, ?)",
                  {r[0], r[1], r[2], r[3], r[4], r[5]});
    const ProfitDistributionListing l = profitDistribution(session(), "Reserve Fund", true);
    ASSERT_EQ(l.rows.size(), 14);
    EXPECT_EQ(l.rows[3][1], "Reserve Fund");
    EXPECT_EQ(l.rows[5][1], "MU~Y FalVnI");
    EXPECT_EQ(l.rows[7][1], "Dividand");
    EXPECT_EQ(l.rows[7][3], "");
    EXPECT_EQ(l.rows[9][1], "PEta FalVnI");
    EXPECT_TRUE(l.boldRows.contains(9));
    EXPECT_EQ(l.rows[10][3], "9996");
    EXPECT_EQ(l.rows[11][3], "-2500");

    db().exec("DELETE FROM ProfitDevider");
    EXPECT_EQ(profitDistribution(session(), "", true).rows.size(), 10);
}

KOVIRA_INSTANTIATE_ENGINES(FinalResultsPrintTest);

} // namespace
} // namespace kovira::test
