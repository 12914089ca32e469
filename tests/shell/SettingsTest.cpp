#include "core/Session.h"
#include "core/CompanyInfo.h"
#include "core/ConnectionString.h"
#include "shell/DefaultSettings.h"
#include "shell/FinancialYear.h"
#include "shell/QtScreenRegistry.h"
#include "core/ErrorDisplay.h"
#include "support/TestSession.h"
#include "books/DayBookPrint.h"
#include "books/LedgerView.h"
#include "printing/CounterReceipt.h"
#include "printing/VoucherReport.h"
#include "printing/runtime/ReportRenderer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovira;

namespace {

void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

TEST(DefaultSettings, TheFirstStartWritesCompleteSettings)
{
    QTemporaryDir dir;
    const QStringList written = prepareSettingsFiles(dir.path());
    EXPECT_EQ(written, QStringList({"Lenguage.ini"}));
    // The society's own settings go to its database, not to the desk's folder.
    test::TestSession ts;
    EXPECT_EQ(prepareSocietySettings(ts.session), QStringList({"Policy.ini (defaults)", "CompInfo.ini (defaults)",
                                                               "RCPTEng (defaults)", "RCPTGuj (defaults)"}));
    for (const char* name : {"Policy.ini", "CompInfo.ini"}) {
        EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(name))) << name;
        EXPECT_FALSE(QFile::exists(ts.path(name))) << name;
    }

    const clsINI lenguage(QDir(dir.path()).filePath("Lenguage.ini"));
    const clsINI& policy = ts->PolicyIni;
    const clsINI company = ts->settingsFile("CompInfo.ini");
    struct Case { const clsINI* ini; const char* section; const char* key; const char* value; };
    const Case cases[] = {
        {&lenguage, "GENERAL", "LengType", "English"},
        {&lenguage, "GENERAL", "MenuType", "English"},
        {&lenguage, "DataString", "DataString", "Provider=QSQLITE;Initial Catalog="},
        {&lenguage, "DataString", "DatabaseName", "Kovira.db"},
        {&lenguage, "ERRENG", "3", "User name not found."},
        {&lenguage, "English", "cmdYes", "&Yes"},
        // The usual receipt lines; their heads come with Auto Create.
        {&policy, "RCPTEng", "TotalField", "5"},
        {&policy, "RCPTEng", "0", "Share"},
        {&policy, "RCPTEng", "0Type", "MEMB"},
        {&policy, "RCPTEng", "1Type", "SAVE"},
        {&policy, "RCPTEng", "2Type", "CSAV"},
        {&policy, "RCPTEng", "3", "Loan"},
        {&policy, "RCPTEng", "3Type", "LOAN"},
        {&policy, "RCPTEng", "4Type", "LONI"},
        {&policy, "RCPTEng", "0AC", "<missing>"},
        {&policy, "RCPTGuj", "4Type", "LONI"},
        {&policy, "GENERAL", "ScrollYN", "N"},
        {&policy, "GENERAL", "TrMainAc", "N"},
        {&policy, "GENERAL", "TrMnoShow", "N"},
        {&policy, "GENERAL", "DateLock", "N"},
        {&policy, "GENERAL", "LoanTrform", "1"},
        {&policy, "SAVE", "Int_Type", "M"},
        {&policy, "DSAV", "Int_Type", "M"},
        {&policy, "CSAV", "MaxCsAmt", "6000"},
        {&policy, "PIPG", "PetrolTrTo", "CASH"},
        {&policy, "PIPG", "ProductType", "T"},
        {&policy, "FIXD", "Int_Type", "D"},
        {&policy, "LOAN1", "DueDay", "10"},
        {&company, "English", "key17", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ini->GetValue(c.section, c.key, "<missing>"), QString::fromLatin1(c.value))
            << c.section << " " << c.key;
    // Keys with an empty default are there all the same.
    for (const char* key : {"Cash", "Member", "Suspense", "BackupPath", "OnlineReceiptPrint"})
        EXPECT_TRUE(policy.HasKey("GENERAL", key)) << key;
    for (const char* key : {"FontName1", "FontSize3", "lblAcNo", "cashac"})
        EXPECT_TRUE(lenguage.HasKey("Gujarati", key)) << key;
    EXPECT_TRUE(lenguage.GetAllSections().contains("MenuName"));
    EXPECT_FALSE(lenguage.GetValue("ERRENG", "11").isEmpty());
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("Rept_INIEng.ini")));
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("Rept_INIGuj.ini")));
    // No password of any kind stands in the settings.
    EXPECT_FALSE(lenguage.GetValue("DataString", "DataString").contains("Password", Qt::CaseInsensitive));
}

TEST(DefaultSettings, AFileThatExistsIsLeftAlone)
{
    QTemporaryDir dir;
    writeText(QDir(dir.path()).filePath("LENGUAGE.INI"), "[GENERAL]\r\nLengType=Gujarati\r\n");
    EXPECT_TRUE(writeMissingSettingsFiles(dir.path()).isEmpty());
    const clsINI lenguage(settingsFilePath(dir.path(), "Lenguage.ini"));
    EXPECT_EQ(lenguage.GetAllSections(), QStringList({"GENERAL"}));
}

TEST(DefaultSettings, EveryScreenHasItsTitleOnTheErrorDisplay)
{
    // An installation whose Lenguage.ini predates some screens, with a title
    // of its own for one.
    test::TestSession ts;
    ts->LenguageIni.WriteValue("English", "frmLogIn", "Sign in");
    prepareSettingsFiles(ts.folder());

    ScreenRegistry registry;
    registerProgramScreens(registry);
    QStringList screens = registry.names();
    // And the screens that other screens or the start-up open.
    screens << "mdiBank" << "frmAskYears" << "frmLogIn" << "frmAutoCreateHead" << "frmArrangeBalanceSheet"
            << "frmAccountHeadShow" << "frmAskDataSource" << "frmAttechDataBase" << "frmUserManagement";
    for (const QString& screen : screens)
        for (const char* section : {"English", "Gujarati"})
            EXPECT_FALSE(ts->LenguageIni.GetValue(section, screen).isEmpty()) << section << " " << screen.toStdString();
    EXPECT_EQ(ts->LenguageIni.GetValue("English", "frmLogIn"), "Sign in");

    ShowError(*ts, 0, "frmAutoCreateHead", "Create", "refused");
    ASSERT_EQ(ts.dialogs.errors.size(), 1);
    EXPECT_EQ(ts.dialogs.errors[0].screen, "Auto Create Balance Sheet Head");
}

TEST(DefaultSettings, ThePrintsFindTheirColumnHeadingsInTheDefaults)
{
    // A desk whose first start wrote the captions empty, with one heading of
    // the society's own.
    test::TestSession ts;
    ts->LenguageIni.WriteValue("English", "lblDate", "");
    ts->LenguageIni.WriteValue("English", "lblTotal", "Sum");
    ts->LenguageIni.WriteValue("Gujarati", "lblDate", "");
    prepareSettingsFiles(ts.folder());
    EXPECT_EQ(ts->LenguageIni.GetValue("English", "lblTotal"), "Sum");
    // The Gujarati section gets only the texts of its own font.
    EXPECT_EQ(ts->LenguageIni.GetValue("Gujarati", "lblDate"), "");
    EXPECT_EQ(ts->LenguageIni.GetValue("Gujarati", "lblAmtInWords"), "#a.");

    // The counter receipt.
    ts->CustReptIni.WriteValue("Receipt", "TotalField", "10");
    const Voucher receipt =
        buildSavingReceipt(*ts, {"1", QDate(2024, 6, 5), "000012", "Ramesh Patel", "", "500.00", ""});
    const ReportDocument r = renderVoucher(rptReceipt(), receipt);
    for (const char* heading : {"lblRec_No", "lblDate", "lblMno", "lblDesc", "Label2", "lblAmt", "Label1",
                                "lblDesc1", "Label3", "lblAmt1", "Label11"})
        EXPECT_FALSE(r.texts(heading).value(0).trimmed().isEmpty()) << heading;
    EXPECT_EQ(r.texts("Label1").value(0), "Sum");

    // The ledgers, general and personal, under a long name of the society.
    ts->CompName = "Shree Example Taluka Employees Co-operative Credit Society Ltd., Anand";
    for (const char* kind : {"G", "SAVE"}) {
        LedgerPrintHeading h{kind, "1", "A/c", "000012", "Ramesh Patel", QDate(2024, 4, 1), QDate(2024, 6, 5)};
        const ReportDocument l = ledgerPrintout(*ts, {}, h, [](const QString& t) { return double(t.size()); });
        for (const char* heading : {"lblDate", "lblDetail", "lblDrAmt", "lblCrAmt", "lblBalance", "lblDetail1"})
            EXPECT_FALSE(l.texts(heading).value(0).trimmed().isEmpty()) << kind << " " << heading;
        if (QString(kind) == "SAVE")
            EXPECT_EQ(l.texts("lblHead2").value(0), "PERSONAL LEDGER (Saving)");
        // The society's name whole and on the page.
        const ReportItem* title = l.pages.first().find("lblHead1");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, ts->CompName);
        EXPECT_GE(title->rect.left(), 0);
        EXPECT_LE(title->rect.right(), l.paperWidth);
        EXPECT_LE(reportTextWidth(title->font, title->text), title->rect.width());
    }

    // The day book, both layouts.
    DayBookGrid g;
    g.rows.resize(3);
    g.closingRow = 1;
    g.totalsRow = 2;
    for (const char* type : {"1", "2"}) {
        const ReportDocument d = dayBookDocument(*ts, g, QDate(2024, 6, 5), type);
        for (const char* heading : {"lblJDetail", "lblJRec_No", "lblJCash", "lblUDetail", "lblURec_No", "lblUCash"})
            EXPECT_FALSE(d.texts(heading).value(0).trimmed().isEmpty()) << type << " " << heading;
    }
}

class SocietySettings : public test::EngineTest {};

TEST_P(SocietySettings, ADatabaseWithoutThemTakesTheDesksFilesOnceAndGivesThemBack)
{
    Session& desk = ts->session;
    writeText(ts->path("POLICY.INI"), "[GENERAL]\r\nCash=CASH A/C\r\nDateLock=Y\r\nBank=\" STATE BANK \"\r\n"
                                      "Title=\"'Shree'\"\r\n[SAVE]\r\nROI= 4 \r\n");
    writeText(ts->path("CompInfo.ini"), "[English]\r\nkey1=The Model Credit Society\r\n");
    // The desk's receipt voucher lines come along, kept with Policy.ini.
    desk.LenguageIni.WriteValue("RCPTEng", "TotalField", "1");
    desk.LenguageIni.WriteValue("RCPTEng", "0", "Share");
    desk.LenguageIni.WriteValue("RCPTEng", "0AC", "SHARE CAPITAL");
    EXPECT_EQ(prepareSocietySettings(desk), QStringList({"Policy.ini (file)", "CompInfo.ini (file)",
                                                         "RCPTEng (Lenguage.ini)", "RCPTGuj (defaults)"}));
    EXPECT_EQ(desk.PolicyIni.GetValue("RCPTEng", "0AC"), "SHARE CAPITAL");
    EXPECT_EQ(desk.PolicyIni.GetValue("RCPTGuj", "TotalField"), "5");
    EXPECT_EQ(desk.PolicyIni.GetValue("GENERAL", "Cash"), "CASH A/C");
    EXPECT_EQ(desk.PolicyIni.GetValue("SAVE", "ROI"), "4");
    // A quoted value reads back as the file gave it.
    EXPECT_EQ(desk.PolicyIni.GetValue("GENERAL", "Bank"), " STATE BANK ");
    EXPECT_EQ(desk.PolicyIni.GetValue("GENERAL", "Title"), "'Shree'");
    EXPECT_EQ(desk.settingsFile("CompInfo.ini").GetValue("English", "key1"), "The Model Credit Society");

    // Once only: the desk's file no longer counts, nor another desk's.
    writeText(ts->path("POLICY.INI"), "[GENERAL]\r\nCash=OTHER CASH\r\n");
    QTemporaryDir otherFolder;
    writeText(QDir(otherFolder.path()).filePath("Policy.ini"), "[GENERAL]\r\nCash=THEIR CASH\r\n");
    writeText(QDir(otherFolder.path()).filePath("Lenguage.ini"), "[RCPTEng]\r\nTotalField=1\r\n0AC=THEIR HEAD\r\n");
    Session other;
    other.DataFolder = otherFolder.path();
    other.DbConnection = ts->openAnother();
    other.openSettings();
    EXPECT_TRUE(prepareSocietySettings(other).isEmpty());
    EXPECT_TRUE(prepareSocietySettings(desk).isEmpty());
    EXPECT_EQ(other.PolicyIni.GetValue("GENERAL", "Cash"), "CASH A/C");
    EXPECT_EQ(other.PolicyIni.GetValue("RCPTEng", "0AC"), "SHARE CAPITAL") << "one receipt posts alike at every desk";

    // Written back out, for an administrator: the files read as the database does.
    desk.PolicyIni.WriteValue("GENERAL", "Cash", "CASH");
    QTemporaryDir out;
    const QStringList written = writeSocietySettingsFiles(desk, out.path());
    ASSERT_EQ(written.size(), 2);
    const clsINI policyFile(QDir(out.path()).filePath("Policy.ini"));
    EXPECT_EQ(policyFile.GetAllSections(), QStringList({"GENERAL", "SAVE", "RCPTEng", "RCPTGuj"}));
    EXPECT_EQ(policyFile.GetValue("GENERAL", "Cash"), "CASH");
    EXPECT_EQ(policyFile.GetValue("GENERAL", "DateLock"), "Y");
    EXPECT_EQ(policyFile.GetValue("SAVE", "ROI"), "4");
    EXPECT_EQ(clsINI(QDir(out.path()).filePath("CompInfo.ini")).GetValue("English", "key1"),
              "The Model Credit Society");
}

KOVIRA_INSTANTIATE_ENGINES(SocietySettings);

TEST(CompanyInfo, ValuesComeFromTheLanguageSectionAtTheirWidths)
{
    test::TestSession ts({Engine::SQLite, true, "Gujarati"});
    writeText(ts.path("CompInfo.ini"),
              "[English]\r\nkey1=The Model Credit Society\r\nkey5=ABCDEFGHIJKL\r\n"
              "[Gujarati]\r\nkey1=Guj Name\r\nkey5=ABCDEFGHIJKL\r\nkey6=ABCDEFGHIJKLMN\r\nkey17=12 members\r\n");
    prepareSocietySettings(ts.session);
    LoadCompanyInfo(ts.session);
    EXPECT_EQ(ts->CompName.trimmed(), QStringLiteral("Guj Name"));
    EXPECT_EQ(ts->CompNameEng.trimmed(), QStringLiteral("The Model Credit Society"));
    EXPECT_EQ(ts->CompNameEng.size(), 100);
    EXPECT_EQ(ts->CompInfo[5], QStringLiteral("ABCDEFGHIJKL") + QString(28, ' '));
    EXPECT_EQ(ts->CompInfo[6], QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(ts->CompInfo17, 12.0);

    ts.setLanguage("English");
    LoadCompanyInfo(ts.session);
    EXPECT_EQ(ts->CompName, ts->CompNameEng);
    EXPECT_EQ(ts->CompInfo17, 0.0);
}

TEST(CompanyInfo, MissingValuesGiveBlanks)
{
    test::TestSession ts({Engine::SQLite, true, "English"});
    LoadCompanyInfo(ts.session);
    EXPECT_TRUE(ts->CompNameEng.trimmed().isEmpty());
    EXPECT_EQ(ts->CompInfo17, 0.0);
    for (const auto& [text, level] : {std::pair{"8.5", 8.5}, {"abc", 0.0}, {" 9th", 9.0}}) {
        ts->settingsFile("CompInfo.ini").WriteValue("English", "key17", text);
        LoadCompanyInfo(ts.session);
        EXPECT_EQ(ts->CompInfo17, level) << text;
    }
}

TEST(FinancialYear, TheYearRunsFromAprilToMarch)
{
    EXPECT_EQ(financialYearOf(QDate(2011, 2, 15)), QStringLiteral("2010-2011"));
    EXPECT_EQ(financialYearOf(QDate(2011, 4, 10)), QStringLiteral("2011-2012"));
    EXPECT_EQ(financialYearOf(QDate(2011, 3, 31)), QStringLiteral("2010-2011"));
    struct Case { const char* text; int first; };
    const Case cases[] = {{"2010-2011", 2010}, {"1999-2000", 1999}, {"2010-2013", 0}, {"2011-2010", 0},
                          {"2010/2011", 0},    {"10-11", 0},         {" 2010-2011", 0}, {"abcd-efgh", 0}, {"", 0}};
    for (const Case& c : cases) {
        const auto first = parseFinancialYear(c.text);
        EXPECT_EQ(first.value_or(0), c.first) << c.text;
    }
}

TEST(ConnectionString, TheKeysNameTheDatabase)
{
    EXPECT_EQ(buildConnectionString("Provider=QSQLITE;Initial Catalog=", "Society.db", ""),
              QStringLiteral("Provider=QSQLITE;Initial Catalog=Society.db"));
    EXPECT_EQ(buildConnectionString("P;Initial Catalog=", "soc", "server1"),
              QStringLiteral("P;Initial Catalog=soc;Data Source=server1"));

    const ConnectionSettings lite = parseConnectionString("Provider=QSQLITE;Initial Catalog=Society.db", "/data");
    EXPECT_EQ(lite.engine, Engine::SQLite);
    EXPECT_EQ(lite.sqliteFile, QStringLiteral("/data/Society.db"));
    EXPECT_EQ(parseConnectionString("Provider=QSQLITE;Initial Catalog=/srv/x.db", "/data").sqliteFile,
              QStringLiteral("/srv/x.db"));
    // No name must never become a database in memory.
    EXPECT_EQ(parseConnectionString("", "/data").sqliteFile, QStringLiteral("/data/Kovira.db"));

    const ConnectionSettings pg = parseConnectionString(
        buildConnectionString(dataStringPrefix(Engine::PostgreSQL, 5433, "clerk"), "society", "db.local"), "/data");
    EXPECT_EQ(pg.engine, Engine::PostgreSQL);
    EXPECT_EQ(pg.host, QStringLiteral("db.local"));
    EXPECT_EQ(pg.port, 5433);
    EXPECT_EQ(pg.user, QStringLiteral("clerk"));
    EXPECT_EQ(pg.database, QStringLiteral("society"));
    // A password written into the settings by hand is never used.
    EXPECT_TRUE(parseConnectionString("Provider=QPSQL;Password=secret;Initial Catalog=s", "/d").password.isEmpty());

    EXPECT_THROW(parseConnectionString("Provider=SQLOLEDB.1;Initial Catalog=s", "/d"), KoviraError);
    EXPECT_THROW(parseConnectionString("Provider=QPSQL;Initial Catalog=", "/d"), KoviraError);
    EXPECT_THROW(parseConnectionString("Provider=QPSQL;Port=abc;Initial Catalog=s", "/d"), KoviraError);
}
