// The report dialog over its table of codes: the criteria each code shows,
// its caption, that every report prints from its default section on both
// engines, and the rules of the report families.

#include "registers/ReportSelectionFixture.h"
#include "shell/QtScreenRegistry.h"

#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

namespace kovira::test {

namespace {

// The texts of an account or member number column: the total lines left
// out (their amounts, or their captions where the column is the report's
// first wide one).
QStringList ids(const ReportDocument& doc, int n)
{
    static const QRegularExpression totals(QStringLiteral(
        "^(-?[0-9,]+\\.[0-9]{2}|Total|Grand Total|Balance [BC]/F|Continued\\.\\.\\.|!|Tot\\.Record :.*)$"));
    QStringList texts;
    for (const QString& t : doc.texts(QStringLiteral("Text%1").arg(n)))
        if (!t.trimmed().isEmpty() && !totals.match(t.trimmed()).hasMatch())
            texts << t.trimmed();
    return texts;
}

// The text in column `n` of the row whose column `key` holds `value`.
QString cell(const ReportDocument& doc, int key, const QString& value, int n)
{
    for (const ReportItem& k : doc.all(QStringLiteral("Text%1").arg(key))) {
        if (k.text.trimmed() != value)
            continue;
        for (const ReportItem& c : doc.all(QStringLiteral("Text%1").arg(n)))
            if (c.row == k.row)
                return c.text.trimmed();
        return QString();
    }
    return QStringLiteral("<no row %1>").arg(value);
}

// What a code shows, by letters: F From date, T To date, n From-number box,
// N its caption, t the To-number box, U its caption, l the list, L its
// caption, R the reference names.
QString shownCriteria(QWidget& f)
{
    const struct {
        const char* name;
        char letter;
    } controls[] = {{"dtpFrom", 'F'},   {"dtpTo", 'T'},       {"txtFromNo", 'n'}, {"lblFromNo", 'N'},
                    {"txtToNo", 't'},   {"lblToNo", 'U'},     {"cboLoanType", 'l'}, {"lblLoanType", 'L'},
                    {"cboRef_Name", 'R'}};
    QString letters;
    for (const auto& c : controls) {
        auto* w = f.findChild<QWidget*>(QString::fromLatin1(c.name));
        if (w && w->isVisible())
            letters += QLatin1Char(c.letter);
    }
    return letters;
}

} // namespace

TEST_P(ReportSelectionTest, EachCodeShowsItsCriteriaAndCaption)
{
    session().LenguageIni.WriteValue("English", "lblAno", "Agent");
    session().LenguageIni.WriteValue("English", "lblTranType", "Tran. Type");
    const struct {
        const char* code;
        const char* shown;
        const char* title;       // the dialog's caption
        const char* numberCaption;
        const char* listCaption;
    } cases[] = {
        {"P2", "FTlL", "Daily Deposit Accounts Opened", "", "Agent"},
        {"PI5", "FlL", "Daily Deposit Balance as on Date", "", "Agent"},
        {"PM4", "FnNlL", "Monthly Deposit Payments of a Day", "In/Out", "Agent No"},
        {"PM5", "FnNtU", "Monthly Deposit Balance as on Date", "From No", ""},
        {"PM12", "F", "Daily Deposit Accounts Opened", "", ""},
        {"M4", "FTnN", "Share Payments Day wise", "In/Out", ""},
        {"M11", "", "Share Balance Difference", "", ""},
        {"M15", "F", "", "", ""},
        {"L2", "FTlL", "Loans Sanctioned Between Dates", "", "Loan Type"},
        {"L3", "FTlL", "Loans Closed Between Dates", "", "Loan Type"},
        {"L5", "FlLR", "Loan Balance as on Date", "", "Loan Type"},
        {"L8", "FTnNlL", "Loan Transactions of a Type", "Type", "Loan Type"},
        {"L10", "FnNtUlL", "Instalments Due as on Date", "From No", "Loan Type"},
        {"S4", "FTnN", "Saving Payments Day wise", "In/Out", ""},
        {"S8", "FnN", "Saving Transactions of a Day", "Tran. Type", ""},
        {"CS4", "FTnN", "", "From No", ""},
        {"OMS2", "FTnN", "", "From No", ""},
        {"F5", "FlL", "Fixed Deposit Balance as on Date", "", "Scheme"},
        {"F6", "FTnNlL", "", "In/Out", "Scheme"},
        {"MD1", "lL", "Total Dividend Declare", "", "Dividand Year"},
        {"MD3", "FTlL", "Dividend Paid", "", "Dividand Year"},
        {"MD4", "nN", "", "Voucher No", ""},
        {"Income", "FTnNlL", "", "Amt.More then", "Module Type"},
        {"XYZ", "FTnN", "", "From No", ""},
    };
    auto f = openDialog("P2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        f->setProperty("RTyp", QString::fromLatin1(c.code));
        EXPECT_EQ(shownCriteria(*f), QString::fromLatin1(c.shown));
        EXPECT_EQ(f->windowTitle(), QString::fromLatin1(c.title));
        if (*c.numberCaption)
            EXPECT_EQ(caption(*f, "lblFromNo"), QString::fromLatin1(c.numberCaption));
        if (*c.listCaption)
            EXPECT_EQ(caption(*f, "lblLoanType"), QString::fromLatin1(c.listCaption));
        EXPECT_TRUE(shown(*f, "cmdOK") && shown(*f, "cmdCancel") && shown(*f, "cmdPrinterSetup"));
        EXPECT_FALSE(shown(*f, "lstPrinter"));
    }

    // The lists: agents with their names, the all-entry first; schemes; years.
    f->setProperty("RTyp", QStringLiteral("P2"));
    auto* list = f->findChild<QComboBox*>("cboLoanType");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), "< ALL >");
    EXPECT_EQ(list->itemText(1), "A001 - Dinesh Agent");
    EXPECT_EQ(list->currentText(), "");
    f->setProperty("RTyp", QStringLiteral("F5"));
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(2), "Simple");
    f->setProperty("RTyp", QStringLiteral("Income"));
    EXPECT_EQ(list->count(), 0);
    f->setProperty("RTyp", QStringLiteral("L5"));
    auto* refs = f->findChild<QComboBox*>("cboRef_Name");
    EXPECT_TRUE(refs->findText("Ramesh") >= 0);
    EXPECT_EQ(list->itemText(1), "Member Loan");

    // The dates start at the working date; an employees' society shows the
    // office ID for MD1 and MD2.
    EXPECT_EQ(f->findChild<QDateEdit*>("dtpFrom")->date(), asOn());
    session().LenguageIni.WriteValue("GENERAL", "SoftType", "EMPL");
    f->setProperty("RTyp", QStringLiteral("MD2"));
    EXPECT_EQ(shownCriteria(*f), "nNlL");
    EXPECT_EQ(caption(*f, "lblFromNo"), "ID");
    session().LenguageIni.WriteValue("GENERAL", "SoftType", "empl");
    f->setProperty("RTyp", QStringLiteral("MD1"));
    EXPECT_EQ(shownCriteria(*f), "lL");

    // Without agents the agent list has no all-entry.
    db().exec("DELETE FROM Pipagent");
    f->setProperty("RTyp", QStringLiteral("P2"));
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(ReportSelectionTest, TheReportMenusOpenTheDialogByCode)
{
    ScreenRegistry registry;
    registerProgramScreens(registry);
    ASSERT_TRUE(registry.contains("frmRptPrint"));
    std::unique_ptr<QWidget> dialog(registry.create("frmRptPrint", session()));
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setProperty("RTyp", QStringLiteral("S5"));
    EXPECT_EQ(dialog->windowTitle(), "Saving Balance as on Date");
    dialog->setProperty("RTyp", QStringLiteral("F2"));
    EXPECT_EQ(dialog->windowTitle(), "Fixed Deposits Opened Between Dates");
}

TEST_P(ReportSelectionTest, EveryReportPrintsFromItsDefaultSection)
{
    int columnReports = 0;
    for (const ReportCodeDef& def : reportCatalogue()) {
        SCOPED_TRACE(def.code.toStdString());
        auto f = openDialog(def.code);
        const ReportChoice c = choice(def.code, def.code == QLatin1String("MD4") ? QStringLiteral("7") : QString());
        setDate(*f, "dtpFrom", c.from);
        setDate(*f, "dtpTo", c.to);
        if (def.code == QLatin1String("MD4"))
            setText(*f, "txtFromNo", "7");
        dialogs().clear();
        click(*f, "cmdOK");
        ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
        EXPECT_TRUE(f->findChild<QPushButton*>("cmdOK")->isEnabled());
        const ReportRun run = prepareReport(session(), c);
        switch (run.kind) {
        case ReportRun::Kind::Column:
            ++columnReports;
            ASSERT_EQ(dialogs().previews.size(), 1);
            EXPECT_GT(dialogs().previews.last().pageCount(), 0);
            EXPECT_TRUE(def.sections.contains(run.request.section)) << run.request.section.toStdString();
            EXPECT_FALSE(dialogs().previews.last().texts("lblHead2").isEmpty());
            break;
        case ReportRun::Kind::DividendVoucher:
            EXPECT_EQ(dialogs().previews.size(), 1);
            break;
        case ReportRun::Kind::Unavailable:
            EXPECT_TRUE(dialogs().previews.isEmpty());
            ASSERT_EQ(dialogs().messages.size(), 1);
            EXPECT_TRUE(dialogs().messages.last().text.contains("not available"));
            break;
        case ReportRun::Kind::Nothing:
            // OMS2, the compulsory saving items without a report, Income:
            // nothing is printed and nothing is said.
            EXPECT_TRUE(dialogs().previews.isEmpty());
            EXPECT_TRUE(dialogs().messages.isEmpty());
            break;
        }
    }
    EXPECT_GE(columnReports, 45);
}

TEST_P(ReportSelectionTest, BalanceReportsKeepTheirAccounts)
{
    const struct {
        const char* code;
        int idColumn;
        const char* accounts;
        const char* list = "";
    } cases[] = {
        // M5 keeps balances above 0: M003 paid out, M002 ... all positive ones.
        {"M5", 2, "M001,M002"},
        // S5 keeps a closed account with money left, not a zero balance.
        {"S5", 2, "S001,S002"},
        {"CS5", 2, "C001"},
        // OMS5 leaves out the account closed before the day.
        {"OMS5", 2, "O001"},
        // DSAV5 lists a zero balance, never a closed account.
        {"DSAV5", 2, "D001,D003"},
        // PI5 leaves out the closed daily deposit, PM5 the closed monthly one.
        {"PI5", 2, "P002,P003"},
        {"PM5", 2, "R001"},
        {"F5", 2, "F001,F002"},
        // L5 leaves out the loan repaid at the closing of its deposit.
        {"L5", 2, "L001,L003", "< ALL >"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const ReportDocument doc = document(choice(c.code, {}, QString::fromLatin1(c.list)));
        EXPECT_EQ(ids(doc, c.idColumn).join(','), QString::fromLatin1(c.accounts));
    }

    // The day before a closing the account is still listed; the closed
    // member's compulsory saving stays in CS5 while it holds money.
    ReportChoice early = choice("OMS5");
    early.from = QDate(2011, 9, 30);
    EXPECT_EQ(ids(document(early), 2).join(','), "O001,O002");
    // An account whose only rows come after the day is not in the list, one
    // without any row is.
    ReportChoice dsav = choice("DSAV5");
    dsav.from = QDate(2012, 2, 1);
    EXPECT_EQ(ids(document(dsav), 2).join(','), "D001");
    ReportChoice cs = choice("CS5");
    cs.from = QDate(2011, 11, 30);
    EXPECT_EQ(ids(document(cs), 2).join(','), "C001,C002");

    // The balances themselves: S001 holds 1500.00 on the day.
    const ReportDocument s5 = document(choice("S5"));
    EXPECT_TRUE(s5.texts("Text5").contains("1500.00")) << s5.texts("Text5").join('|').toStdString();
}

TEST_P(ReportSelectionTest, ReceiptsOrPaymentsByTheFromNumber)
{
    const struct {
        const char* code;
        const char* stem;
    } cases[] = {{"M4", "optMemberR4"}, {"S4", "optSavingR4"}, {"F6", "optFixDepositR5"},
                 {"PM4", "optMonthlyDepositR4"}, {"OMS4", "optOMSavingR4"}, {"M22", "optMemberR22"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        for (const char* typed : {"i", "I"})
            EXPECT_EQ(prepareReport(session(), choice(c.code, typed)).request.section, QString(c.stem) + "_1");
        // The receipts section prints from the receipts' source.
        EXPECT_GT(document(choice(c.code, "i")).pageCount(), 0);
        for (const char* typed : {"", "IN", "O"})
            EXPECT_EQ(prepareReport(session(), choice(c.code, typed)).request.section, QString(c.stem) + "_2");
    }
    // Two deposits of one special saving account on one day are one row.
    const ReportDocument oms = document(choice("OMS4", "i"));
    EXPECT_EQ(ids(oms, 2), QStringList({"O001", "O002"}));
    EXPECT_TRUE(oms.texts("Text5").contains("500.00"));
    // PM4 takes its agent from the list.
    ReportChoice pm4 = choice("PM4", "I", "A002 - Ela Agent");
    EXPECT_TRUE(ids(document(pm4), 2).isEmpty());
    pm4.listText = "A001 - Dinesh Agent";
    EXPECT_EQ(ids(document(pm4), 2), QStringList({"R001"}));
}

TEST_P(ReportSelectionTest, LoanReportsFollowTheProductsLink)
{
    EXPECT_EQ(prepareReport(session(), choice("L2", {}, "Daily Loan")).request.section, "optPLoanR2");
    EXPECT_EQ(prepareReport(session(), choice("L2", {}, "FD Loan")).request.section, "optFLoanR2");
    EXPECT_EQ(prepareReport(session(), choice("L2", {}, "Member Loan")).request.section, "optLoanR2");
    EXPECT_EQ(prepareReport(session(), choice("L2", {}, "< ALL >")).request.section, "optLoanR2");

    EXPECT_EQ(ids(document(choice("L2", {}, "Daily Loan")), 2), QStringList({"L002"}));
    EXPECT_EQ(ids(document(choice("L2", {}, "FD Loan")), 2), QStringList({"L003"}));
    EXPECT_EQ(ids(document(choice("L2", {}, "Member Loan")), 2), QStringList({"L001"}));
    EXPECT_EQ(ids(document(choice("L2", {}, "< ALL >")), 2), QStringList({"L001", "L002", "L003"}));

    // L3 of a daily deposit product: the closing's interest and recovery.
    const ReportDocument l3 = document(choice("L3", {}, "Daily Loan"));
    EXPECT_EQ(ids(l3, 1), QStringList({"L002"}));
    EXPECT_TRUE(l3.texts("Text6").contains("5000.00"));
    EXPECT_TRUE(l3.texts("Text7").contains("150.00"));
    EXPECT_TRUE(l3.texts("Text8").contains("5150.00"));

    // L5: principal only, the interest row does not count.
    const ReportDocument l5 = document(choice("L5", {}, "Member Loan"));
    EXPECT_TRUE(l5.texts("Text7").contains("8000.00")) << l5.texts("Text7").join('|').toStdString();
    ReportChoice byRef = choice("L5", {}, "< ALL >");
    byRef.refName = "Ramesh";
    EXPECT_EQ(ids(document(byRef), 2), QStringList({"L001"}));

    // L8: the all-entry is every type, as an empty list is.
    ReportChoice l8 = choice("L8", "I", "< ALL >");
    EXPECT_EQ(ids(document(l8), 3), QStringList({"L001"}));
    l8.listText.clear();
    l8.listIndex = -1;
    EXPECT_EQ(ids(document(l8), 3), QStringList({"L001"}));

    // L19: credits and debits of the kinds of Side1 and Side2 per member.
    const ReportDocument kcc = document(choice("L19"));
    EXPECT_EQ(ids(kcc, 1), QStringList({"M001", "M002"}));
}

TEST_P(ReportSelectionTest, InstalmentsDueAsOnTheFromDate)
{
    // Instalments of 1,000 from July: nine due by 31 March, 2,000 paid.
    db().exec("UPDATE LoanMast SET InstAmt = 1000, InstFrom = ?, Op_InsPaid = 0 WHERE Lno = 'L001'",
              {QDate(2011, 7, 1)});
    ReportChoice c = choice("L10", "5", "Member Loan");
    c.toNo = "9";
    const ReportDocument doc = document(c);
    EXPECT_EQ(ids(doc, 2), QStringList({"L001"}));
    const QString dues = doc.texts("Text8").join('|');
    EXPECT_TRUE(dues.contains("7000.00") || dues.contains("7,000.00")) << dues.toStdString();
    c.fromNo = "8";
    EXPECT_TRUE(ids(document(c), 2).isEmpty());
    // The due table is the desk's, rebuilt by the run.
    EXPECT_EQ(db().scalar("SELECT DUEINS FROM TmpDueIns WHERE LNO = 'L001'").toDouble(), 7);
}

TEST_P(ReportSelectionTest, DepositListsOfTheirOwnRules)
{
    // F2 shows a renewal under Renew only, a new deposit under New only.
    const ReportDocument f2 = document(choice("F2"));
    EXPECT_EQ(cell(f2, 1, "F002", 8), "");
    EXPECT_EQ(cell(f2, 1, "F002", 9), "5000.00");
    EXPECT_EQ(cell(f2, 1, "F001", 8), "10000.00");
    EXPECT_EQ(cell(f2, 1, "F001", 9), "");
    EXPECT_EQ(cell(f2, 1, "F001", 7), "12/0");

    // The scheme list: one scheme, or every one with the all-entry.
    EXPECT_EQ(ids(document(choice("F5", {}, "Simple")), 2), QStringList({"F001"}));
    EXPECT_EQ(ids(document(choice("F5", {}, "< ALL >")), 2), QStringList({"F001", "F002"}));
    // F8: open deposits matured by the day.
    EXPECT_EQ(ids(document(choice("F8")), 1), QStringList({"F002"}));

    // PI12 on 29/02/2012 takes the accounts opened by 28/02/2011.
    ReportChoice pi12 = choice("PI12");
    pi12.from = QDate(2012, 2, 29);
    EXPECT_EQ(ids(document(pi12), 1), QStringList({"P003"}));
    pi12.from = QDate(2012, 2, 27);
    EXPECT_TRUE(ids(document(pi12), 1).isEmpty());

    // PM5: the series letter (To-number box) and the agent (From-number box).
    ReportChoice pm5 = choice("PM5");
    pm5.toNo = "R";
    EXPECT_EQ(ids(document(pm5), 2), QStringList({"R001"}));
    pm5.toNo = "X";
    EXPECT_TRUE(ids(document(pm5), 2).isEmpty());
    pm5.toNo.clear();
    pm5.fromNo = "A002";
    EXPECT_TRUE(ids(document(pm5), 2).isEmpty());
    pm5.fromNo = "A001";
    EXPECT_EQ(ids(document(pm5), 2), QStringList({"R001"}));

    // P2 of one agent; PI8 lists the agents who collected that day.
    EXPECT_EQ(ids(document(choice("P2", {}, "A002 - Ela Agent")), 2), QStringList({"P002"}));
    EXPECT_EQ(ids(document(choice("PI8")), 1), QStringList({"A002"}));
    // The closed accounts come from the views that come with the database.
    ReportChoice p3 = choice("P3");
    EXPECT_EQ(ids(document(p3), 2), QStringList({"P001"}));
    EXPECT_EQ(ids(document(choice("PM3")), 2), QStringList({"R002"}));
}

TEST_P(ReportSelectionTest, MemberAndDividendReports)
{
    // M2 counts the share money received by receipt on the day of admission.
    const ReportDocument m2 = document(choice("M2"));
    EXPECT_EQ(ids(m2, 2), QStringList({"M001", "M002"}));
    EXPECT_TRUE(m2.texts("Text7").contains("500.00"));

    // MD1 and MD2 read the all-entry as every year; MD1 of one office has
    // its heading.
    EXPECT_EQ(ids(document(choice("MD1", {}, "< ALL >")), 2), QStringList({"M001", "M001", "M002"}));
    EXPECT_EQ(ids(document(choice("MD2", {}, "< ALL >")), 2), QStringList({"M001"}));
    EXPECT_EQ(ids(document(choice("MD2", "002", "< ALL >")), 2), QStringList());
    const ReportDocument office = document(choice("MD1", "001", "2010-2011"));
    EXPECT_EQ(ids(office, 2), QStringList({"M001"}));
    EXPECT_EQ(office.texts("lblHead2").value(0), "Dividend Declared for the Year 2010-2011, (Head Office)");
    // MD3: payments between the dates, one year or every one.
    EXPECT_EQ(ids(document(choice("MD3", {}, "2010-2011")), 2), QStringList({"M002"}));

    // M9: every balance of every member as on the day.
    const ReportDocument m9 = document(choice("M9"));
    EXPECT_EQ(ids(m9, 1), QStringList({"M001", "M002", "M003"}));
    EXPECT_TRUE(m9.texts("Text3").contains("500.00")) << m9.texts("Text3").join('|').toStdString();

    // A voucher number that pays nothing says so.
    auto f = openDialog("MD4");
    setText(*f, "txtFromNo", "99");
    click(*f, "cmdOK");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages.last().text.contains("99"));
}

TEST_P(ReportSelectionTest, TheReportsPrinterIsStoredForItsSections)
{
    auto f = openDialog("M4");
    click(*f, "cmdPrinterSetup");
    EXPECT_EQ(f->heightTwips(), 5745);
    EXPECT_TRUE(shown(*f, "lstPrinter"));
    auto* printers = f->findChild<QListWidget*>("lstPrinter");
    ASSERT_EQ(printers->count(), 2);
    // Nothing chosen: nothing is written.
    click(*f, "cmdSetDefaultPrinter");
    EXPECT_EQ(session().ReptIni.GetValue("optMemberR4_1", "DefaultPrinter"), "");
    printers->setCurrentRow(1);
    click(*f, "cmdSetDefaultPrinter");
    EXPECT_EQ(session().ReptIni.GetValue("optMemberR4_1", "DefaultPrinter"), "Counter Dot Matrix");
    EXPECT_EQ(session().ReptIni.GetValue("optMemberR4_2", "DefaultPrinter"), "Counter Dot Matrix");
    click(*f, "cmdPrinterSetup");
    EXPECT_EQ(f->heightTwips(), 3930);
    EXPECT_FALSE(shown(*f, "lstPrinter"));

    // The report prints there; the system's default stays as it was.
    dialogs().clear();
    click(*f, "cmdOK");
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_EQ(dialogs().previews.last().printerName, "Counter Dot Matrix");
    EXPECT_EQ(dialogs().defaultPrinter, "Office Laser");

    // L2 and F6 write every section they print from; the other language's file keeps none.
    storeReportPrinter(session(), "L2", "Office Laser");
    storeReportPrinter(session(), "F6", "Office Laser");
    for (const char* section : {"optPLoanR2", "optFLoanR2", "optLoanR2", "optFixDepositR5_1", "optFixDepositR5_2"})
        EXPECT_EQ(session().ReptIni.GetValue(section, "DefaultPrinter"), "Office Laser") << section;
    const clsINI gujarati(settingsFilePath(ts->folder(), "Rept_INIGuj.ini"));
    EXPECT_EQ(gujarati.GetValue("optMemberR4_1", "DefaultPrinter"), "");
}

TEST_P(ReportSelectionTest, TwoDesksPrintTheirOwnBalances)
{
    Session other;
    other.DataFolder = ts->folder();
    other.dialogs = &ts->dialogs;
    other.DbConnection = ts->openAnother();
    other.openSettings();

    ReportChoice early = choice("S5");
    early.from = QDate(2011, 5, 31);
    const ReportChoice late = choice("S5");
    // Both runs are prepared before either reads its rows.
    const ReportRun first = prepareReport(session(), late);
    const ReportRun second = prepareReport(other, early);
    const ReportDocument atDesk2 = BuildIniReport(other, second.request);
    const ReportDocument atDesk1 = BuildIniReport(session(), first.request);
    EXPECT_TRUE(atDesk1.texts("Text5").contains("1500.00"));
    EXPECT_TRUE(atDesk2.texts("Text5").contains("2000.00"));
    EXPECT_FALSE(atDesk2.texts("Text5").contains("1500.00"));
}

TEST_P(ReportSelectionTest, AFailedRunIsReportedAndOkServesAgain)
{
    // A layout naming a column its source does not have.
    session().ReptIni.WriteValue("optSavingR5", "Fields", "SNO,Nothing,");
    auto f = openDialog("S5");
    click(*f, "cmdOK");
    ASSERT_EQ(dialogs().errors.size(), 1);
    EXPECT_EQ(dialogs().errors.last().procedure, "command");
    EXPECT_TRUE(dialogs().previews.isEmpty());
    EXPECT_TRUE(f->findChild<QPushButton*>("cmdOK")->isEnabled());

    // A criterion holding a quote stays data.
    const ReportDocument doc = document(choice("F5", {}, "Sim'ple"));
    EXPECT_TRUE(ids(doc, 2).isEmpty());
}

TEST_P(ReportSelectionTest, TheDialogsKeysAndLanguage)
{
    // The From-number box takes capitals, the To-number box the case typed.
    auto f = openDialog("PM5");
    auto* fromNo = f->findChild<QLineEdit*>("txtFromNo");
    auto* toNo = f->findChild<QLineEdit*>("txtToNo");
    QTest::keyClicks(fromNo, "a0b");
    QTest::keyClicks(toNo, "r");
    EXPECT_EQ(fromNo->text(), "A0B");
    EXPECT_EQ(toNo->text(), "r");

    // L8: PageDown (Shift held too) or Ctrl+Space in the From-number box
    // looks the transaction type up; for another code it does nothing.
    db().exec("INSERT INTO CoTypMas (Name, Description, WhichModual) VALUES ('C', 'Cash', 'LOAN'), "
              "('I', 'Interest', 'LOAN')");
    f->setProperty("RTyp", QStringLiteral("L8"));
    dialogs().lookups.enqueue({Answer::Ok, {}, {}, "I"});
    QTest::keyClick(fromNo, Qt::Key_PageDown, Qt::ShiftModifier);
    ASSERT_EQ(dialogs().lookupRequests.size(), 1);
    EXPECT_EQ(dialogs().lookupRequests.last().request.table, "CoTypMas");
    EXPECT_EQ(fromNo->text(), "I");
    dialogs().lookups.enqueue({Answer::Ok, {}, {}, "C"});
    QTest::keyClick(fromNo, Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs().lookupRequests.size(), 1);
    f->setProperty("RTyp", QStringLiteral("S8"));
    QTest::keyClick(fromNo, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(dialogs().lookupRequests.size(), 1);

    // In Gujarati the list's first entry is the Gujarati all-entry, and it
    // still means every agent.
    ts->setLanguage("Gujarati");
    f->setProperty("RTyp", QStringLiteral("P2"));
    auto* list = f->findChild<QComboBox*>("cboLoanType");
    EXPECT_EQ(list->itemText(0), "< B`a >");
    f->setProperty("RTyp", QStringLiteral("MD1"));
    EXPECT_NE(caption(*f, "lblLoanType"), "Dividand Year");
    EXPECT_EQ(ids(document(choice("P2", {}, "< B`a >")), 2), QStringList({"P001", "P002"}));

    // Cancel closes the dialog.
    click(*f, "cmdCancel");
    EXPECT_FALSE(f->isVisible());
}

KOVIRA_INSTANTIATE_ENGINES(ReportSelectionTest);

} // namespace kovira::test
