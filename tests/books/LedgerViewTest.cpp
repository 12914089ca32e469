// The ledger view of a head or an account: the lines it shows (opening,
// entries with their running balance, totals, closing), the daily deposit's
// lines, the screen (account header, period, two ledgers at once), the
// drill-down from a line, and the printout.

#include "BooksFixture.h"

#include "books/DayBook.h"
#include "core/NumberFormat.h"
#include "books/LedgerView.h"
#include "finals/TrialTarij.h"
#include "books/frmDaybook.h"
#include "forms/QtVoucherDrillDown.h"
#include "ledger/TranMast.h"
#include "savings/frmSaveTran.h"
#include "shell/QtScreenRegistry.h"
#include "support/SocietyRows.h"

#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

class LedgerViewTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"lblOpBal", "Opening Balance"}, {"lblTotal", "Total"}, {"lblClBal", "Closing Balance"},
                 {"lblDate", "Date"}, {"lblDescription", "Particulars"}, {"lblCr_Amt", "Credit"},
                 {"lblDr_Amt", "Debit"}, {"lblBalance", "Balance"}, {"lblSno", "Saving No"},
                 {"lblLno", "Loan No"}, {"SAVE", "Saving"}, {"LOAN", "Loan"}})
            session().LenguageIni.WriteValue("English", key, text);
        session().WorkingDate = QDate(2025, 3, 31);
        session().setFinancialYear(2024);
    }

    // A voucher leg between two heads.
    qint64 headRow(const QDate& date, const QString& crAc, const QString& drAc, double cr, double dr,
                   const QString& type = QString(), const QString& narration = QString())
    {
        TranRow r;
        r.M_Type = AccountKind::CASH;
        r.RptMod = AccountKind::CASH;
        r.TranDate = date;
        r.Cr_Ac = crAc;
        r.Dr_Ac = drAc;
        r.Cr_Amt = cr;
        r.Dr_Amt = dr;
        r.TranType = type;
        r.Narration = narration;
        return insertTranRowNumbered(db(), r);
    }

    static QStringList cells(const LedgerLine& l)
    {
        return {l.dateText(), l.particulars, l.crText(), l.drText(), l.balanceText()};
    }
    static QStringList gridRow(frmDaybook& f, int row)
    {
        QStringList texts;
        for (int c = 0; c < 5; ++c) {
            const QTableWidgetItem* item = f.grid()->item(row, c);
            texts << (item ? item->text() : QString());
        }
        return texts;
    }
    std::unique_ptr<frmDaybook> ledger(const QString& gtp, const QString& account, const QDate& from,
                                       const QDate& to)
    {
        auto f = std::make_unique<frmDaybook>(session(), nullptr, gtp);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->fromDate()->setDate(from);
        f->toDate()->setDate(to);
        f->findChild<QLineEdit*>("txtAcName")->setText(account);
        return f;
    }
};

const QDate kApril1(2024, 4, 1);
const QDate kMarch31(2025, 3, 31);

TEST_P(LedgerViewTest, AHeadsLedgerShowsEachEntryOnBothSides)
{
    db().exec("UPDATE Acc_Mast SET Op_Cr = 1000 WHERE Name = 'SHARE FEES'");
    headRow(QDate(2024, 3, 10), "SHARE FEES", "CASH A/C", 250, 0);                  // before the period
    headRow(QDate(2024, 4, 5), "SHARE FEES", "CASH A/C", 100, 0);
    headRow(QDate(2024, 4, 5), "SHARE FEES", "CASH A/C", 50, 0, "D");               // same day, same head: summed
    headRow(QDate(2024, 4, 6), "SHARE FEES", "OFFICE RENT", 300, 120);             // both amounts: their difference
    headRow(QDate(2024, 4, 7), "SHARE FEES", "", 40, 0, "D", "Fees by transfer");  // no other head: narration
    headRow(QDate(2024, 4, 8), "SHARE FEES", "CASH A/C", 70, 0, "**");             // an account's opening row
    headRow(QDate(2025, 4, 1), "SHARE FEES", "CASH A/C", 999, 0);                  // after the period

    const QList<LedgerLine> fees = buildLedger(session(), {"G", "SHARE FEES", kApril1, kMarch31});
    ASSERT_EQ(fees.size(), 9);
    EXPECT_EQ(cells(fees[0]), (QStringList{"01/04/2024", "Opening Balance", "1250.00", "", "1250.00"}));
    EXPECT_EQ(cells(fees[1]), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(cells(fees[2]), (QStringList{"05/04/2024", "CASH A/C", "150.00", "", "1400.00"}));
    EXPECT_EQ(cells(fees[3]), (QStringList{"06/04/2024", "OFFICE RENT", "180.00", "", "1580.00"}));
    EXPECT_EQ(cells(fees[4]), (QStringList{"07/04/2024", "Fees by transfer", "40.00", "", "1620.00"}));
    EXPECT_EQ(cells(fees[5]), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(cells(fees[6]), (QStringList{"", "Total", "1620.00", "", ""}));
    EXPECT_EQ(cells(fees[7]), (QStringList{"31/03/2025", "Closing Balance", "1620.00", "", ""}));

    // The cash head's ledger is the mirror: the same entries as debits.
    const QList<LedgerLine> cash = buildLedger(session(), {"G", "cash a/c", kApril1, kMarch31});
    ASSERT_EQ(cash.size(), 7);
    EXPECT_EQ(cells(cash[0]), (QStringList{"01/04/2024", "Opening Balance", "", "250.00", "-250.00"}));
    EXPECT_EQ(cells(cash[2]), (QStringList{"05/04/2024", "SHARE FEES", "", "150.00", "-400.00"}));
    EXPECT_EQ(cells(cash[4]), (QStringList{"", "Total", "", "400.00", ""}));
    EXPECT_EQ(cells(cash[5]), (QStringList{"31/03/2025", "Closing Balance", "", "400.00", ""}));
    const QList<LedgerLine> rent = buildLedger(session(), {"G", "OFFICE RENT", kApril1, kMarch31});
    EXPECT_EQ(cells(rent[2]), (QStringList{"06/04/2024", "SHARE FEES", "", "180.00", "-180.00"}));

    // A credit and a debit of one day with the same other head: one line, both columns.
    headRow(QDate(2024, 5, 2), "OFFICE RENT", "CASH A/C", 30, 0);
    headRow(QDate(2024, 5, 2), "CASH A/C", "OFFICE RENT", 10, 0);
    const QList<LedgerLine> both = buildLedger(session(), {"G", "OFFICE RENT", QDate(2024, 5, 1), QDate(2024, 5, 31)});
    EXPECT_EQ(cells(both[2]), (QStringList{"02/05/2024", "CASH A/C", "30.00", "10.00", "-160.00"}));
}

// Heads compare without regard to case, but a head's ledger lists each
// spelling of the other head as a line of its own, and a row without an
// other head under its narration, summed with a head spelt as it is.
TEST_P(LedgerViewTest, AHeadsLedgerKeepsEachSpellingOfTheOtherHeadApart)
{
    const QDate day(2024, 4, 5);
    headRow(day, "SHARE FEES", "Cash A/c", 10, 0);
    headRow(day, "SHARE FEES", "CASH A/C", 20, 0);
    headRow(day, "share fees", "CASH A/C", 0, 0.5);
    headRow(day, "CASH A/C", "share fees", 5, 0);
    headRow(day, "SHARE FEES", "OFFICE RENT", 7, 0);
    headRow(day, "SHARE FEES", "OFFICE RENT", 1.25, 0, "**");  // an opening row stays out
    headRow(day, "SHARE FEES", "", 3, 0, "D", "By transfer");
    headRow(day, "SHARE FEES", QString(), 4, 0, "D", "By transfer");
    headRow(day, "SHARE FEES", QString(), 2, 0, "D", "Cash A/c");
    headRow(day, QString(), "SHARE FEES", 1, 0, "D", "Returned");
    headRow(day.addDays(1), "SHARE FEES", "cash a/c", 8, 0);

    auto lines = [this](const QString& head) {
        QMap<QString, QString> byParticulars;
        for (const LedgerEntry& e : headLedgerEntries(db(), head, kApril1, kMarch31))
            byParticulars.insert(e.date.toString("dd/MM ") + e.particulars,
                                 QStringLiteral("%1/%2").arg(e.cr, 0, 'f', 2).arg(e.dr, 0, 'f', 2));
        return byParticulars;
    };
    EXPECT_EQ(lines("Share Fees"), (QMap<QString, QString>{{"05/04 By transfer", "7.00/0.00"},
                                                           {"05/04 CASH A/C", "20.00/5.50"},
                                                           {"05/04 Cash A/c", "12.00/0.00"},
                                                           {"05/04 OFFICE RENT", "7.00/0.00"},
                                                           {"05/04 Returned", "0.00/1.00"},
                                                           {"06/04 cash a/c", "8.00/0.00"}}));
    EXPECT_EQ(lines("CASH A/C"), (QMap<QString, QString>{{"05/04 SHARE FEES", "0.00/30.00"},
                                                         {"05/04 share fees", "5.50/0.00"},
                                                         {"06/04 SHARE FEES", "0.00/8.00"}}));
    const QList<LedgerEntry> fees = headLedgerEntries(db(), "SHARE FEES", kApril1, kMarch31);
    ASSERT_EQ(fees.size(), 6);
    EXPECT_EQ(fees[5].date, day.addDays(1));
}

// A row with both amounts moves its heads by their difference, on the larger
// amount's side: the head's ledger, the bank ledger and the trial balance
// count it so (an equal row for neither). The day book lists the row's
// amounts as written, each on its side: its sides move the head alike.
TEST_P(LedgerViewTest, ARowWithBothAmountsCountsItsDifferenceInTheLedgersAndTheTrialBalance)
{
    // A journal line with a credit and a debit on one head, beside plain rows.
    TranRow j;
    j.M_Type = AccountKind::JRNL;
    j.RptMod = AccountKind::JRNL;
    j.TranDate = QDate(2024, 6, 3);
    j.Cr_Ac = "OFFICE RENT";
    j.Cr_Amt = 300;
    j.Dr_Amt = 1000;
    insertTranRow(db(), j);
    headRow(QDate(2024, 6, 3), "OFFICE RENT", "CASH A/C", 2500.25, 0);
    headRow(QDate(2024, 6, 4), "SHARE FEES", "OFFICE RENT", 0, 15000);
    headRow(QDate(2024, 6, 4), "SHARE FEES", "OFFICE RENT", 40, 0);
    headRow(QDate(2024, 6, 5), "OFFICE RENT", "SHARE FEES", 70, 70);

    const QDate from(2024, 6, 1), to(2024, 6, 30);
    const QList<LedgerLine> lines = buildLedger(session(), {"G", "OFFICE RENT", from, to});
    double ledgerCr = 0, ledgerDr = 0;
    for (const LedgerLine& l : lines)
        if (l.kind == LedgerLineKind::Total) {
            ledgerCr = l.cr;
            ledgerDr = l.dr;
        }
    double tarijCr = -1, tarijDr = -1;
    for (const TrialTarijRow& r : getTrialTarij(db(), from, to))
        if (r.Name == "OFFICE RENT") {
            tarijCr = r.totCr;
            tarijDr = r.totDr;
        }
    EXPECT_DOUBLE_EQ(tarijCr, 2500.25 + 15000);
    EXPECT_DOUBLE_EQ(tarijDr, 700 + 40);
    EXPECT_DOUBLE_EQ(ledgerCr, tarijCr);
    EXPECT_DOUBLE_EQ(ledgerDr, tarijDr);
    // The bank ledger reads a head's rows one by one, alike.
    double bankCr = 0, bankDr = 0;
    for (const BankLedgerEntry& e : bankLedgerEntries(db(), "OFFICE RENT", from, to)) {
        bankCr = roundPaise(bankCr + e.cr);
        bankDr = roundPaise(bankDr + e.dr);
    }
    EXPECT_DOUBLE_EQ(bankCr, tarijCr);
    EXPECT_DOUBLE_EQ(bankDr, tarijDr);
    double dayCr = 0, dayDr = 0;
    for (const DayBookLine& l : readDayBookLines(session(), "CASH A/C", from, to))
        if (l.name == "OFFICE RENT") {
            dayCr = roundPaise(dayCr + l.cr);
            dayDr = roundPaise(dayDr + l.dr);
        }
    EXPECT_DOUBLE_EQ(dayCr, 2800.25 + 15000 + 70);
    EXPECT_DOUBLE_EQ(dayDr, 1000 + 40 + 70);
    EXPECT_DOUBLE_EQ(roundPaise(dayCr - dayDr), roundPaise(tarijCr - tarijDr));
}

TEST_P(LedgerViewTest, ALoanPaidOutBeforeThePeriodOpensAsADebit)
{
    addMember(db(), "000007", "Ramesh Patel");
    addLoan(db(), {.lno = "000001", .mno = "000007", .secDate = QDate(2024, 3, 1), .loanAmt = 50000, .instAmt = 5000,
                   .limitMonth = 10});
    postRow(db(), "LOAN", "000001", QDate(2024, 3, 1), 0, 50000, "B");
    postRow(db(), "LOAN", "000001", QDate(2024, 3, 20), 5000, 0, "D");
    postRow(db(), "LOAN", "000001", QDate(2024, 4, 20), 5000, 0, "D");
    postRow(db(), "LOAN", "000001", QDate(2024, 5, 2), 0, 1000, "V");
    postRow(db(), "LOAN", "000002", QDate(2024, 4, 21), 7, 0, "D");  // another loan

    auto f = ledger("LOAN", "", kApril1, kMarch31);
    EXPECT_EQ(f->windowTitle(), "Loan Ledger");
    EXPECT_EQ(shownText(*f, "lblCashAc"), "Loan No");
    f->findChild<QLineEdit*>("txtAcName")->setText("1");
    f->validateAccount();
    EXPECT_EQ(shownText(*f, "txtAcName"), "000001");
    EXPECT_EQ(shownText(*f, "txtName"), "Ramesh Patel");
    EXPECT_EQ(shownText(*f, "txtOp_Dt"), "01/03/2024");
    EXPECT_EQ(shownText(*f, "lblAddress"), "Ramesh Patel, Main Road");
    EXPECT_EQ(shownText(*f, "lblDetail"), "Loan Amt : 50000   Inst.Amt : 5000   Matu.Date : 01/01/2025");
    f->cmdShow_Click();
    ASSERT_TRUE(dialogs().errors.isEmpty());
    ASSERT_EQ(f->grid()->rowCount(), 8);
    EXPECT_EQ(gridRow(*f, 0), (QStringList{"01/04/2024", "Opening Balance", "", "45000.00", "-45000.00"}));
    EXPECT_EQ(gridRow(*f, 2), (QStringList{"20/04/2024", "Cash", "5000.00", "", "-40000.00"}));
    EXPECT_EQ(gridRow(*f, 3), (QStringList{"02/05/2024", "Cash", "", "1000.00", "-41000.00"}));
    EXPECT_EQ(gridRow(*f, 5), (QStringList{"", "Total", "5000.00", "46000.00", ""}));
    EXPECT_EQ(gridRow(*f, 6), (QStringList{"31/03/2025", "Closing Balance", "", "41000.00", ""}));
    EXPECT_EQ(f->lines()[2].rno, f->grid()->item(2, 5)->text().toLongLong());
}

TEST_P(LedgerViewTest, ADailyDepositIsListedByDayOrByMonth)
{
    const auto collect = [&](const QDate& d, const char* type, double cr, double dr, const char* narration) {
        db().exec("INSERT INTO PipgTran (Num, TranDate, TranType, Cr_Amt, Dr_Amt, Narration) VALUES (?, ?, ?, ?, ?, ?)",
                  {"000004", d, type, cr, dr, narration});
    };
    collect(QDate(2024, 3, 30), "D", 400, 0, "");
    collect(QDate(2024, 4, 2), "D", 100, 0, "");
    collect(QDate(2024, 4, 2), "D", 50, 0, "");
    collect(QDate(2024, 4, 9), "D", 100, 0, "");
    collect(QDate(2024, 4, 30), "I", 12.5, 0, "");
    collect(QDate(2024, 4, 30), "W", 0, 20, "");
    collect(QDate(2024, 5, 3), "D", 0, 60, "");

    LedgerRequest r{"PIPG", "000004", kApril1, QDate(2024, 5, 31), true};
    QList<LedgerLine> lines = buildLedger(session(), r);
    QStringList shown;
    for (const LedgerLine& l : lines)
        shown << cells(l).join('|');
    EXPECT_EQ(shown, (QStringList{"01/04/2024|Opening Balance|400.00||400.00", "||||",
                                  "02/04/2024|Cash Deposit|150.00||550.00", "09/04/2024|Cash Deposit|100.00||650.00",
                                  "30/04/2024|Interest Credited|12.50||662.50", "30/04/2024|||20.00|642.50",
                                  "03/05/2024|Withdrawal Made||60.00|582.50", "||||", "|Total|662.50|80.00|",
                                  "31/05/2024|Closing Balance|582.50||", "||||"}));
    EXPECT_EQ(lines[2].rno, 0);

    r.detail = false;
    lines = buildLedger(session(), r);
    EXPECT_EQ(cells(lines[2]), (QStringList{"30/04/2024", "DEPOSIT FOR MONTH 04-2024", "250.00", "", "650.00"}));
    EXPECT_EQ(cells(lines[5]), (QStringList{"31/05/2024", "WITHDRAWAL FOR MONTH 05-2024", "", "60.00", "582.50"}));
}

TEST_P(LedgerViewTest, TwoLedgersShownAtOnceKeepTheirOwnLines)
{
    headRow(QDate(2024, 4, 5), "SHARE FEES", "CASH A/C", 100, 0);
    headRow(QDate(2024, 4, 9), "OFFICE RENT", "CASH A/C", 0, 60);
    auto fees = ledger("G", "SHARE FEES", kApril1, kMarch31);
    auto cash = ledger("G", "CASH A/C", kApril1, kMarch31);
    fees->cmdShow_Click();
    cash->cmdShow_Click();
    // Another desk builds a ledger of its own meanwhile.
    auto other = ts->openAnother();
    EXPECT_EQ(headLedgerEntries(*other, "OFFICE RENT", kApril1, kMarch31).size(), 1);
    fees->cmdShow_Click();
    EXPECT_EQ(gridRow(*fees, 2), (QStringList{"05/04/2024", "CASH A/C", "100.00", "", "100.00"}));
    EXPECT_EQ(fees->grid()->rowCount(), 7);
    EXPECT_EQ(gridRow(*cash, 2), (QStringList{"05/04/2024", "SHARE FEES", "", "100.00", "-100.00"}));
    EXPECT_EQ(gridRow(*cash, 3), (QStringList{"09/04/2024", "OFFICE RENT", "60.00", "", "-40.00"}));
    EXPECT_FALSE(db().tableExists("GLedgerTable"));
    EXPECT_TRUE(dialogs().messages.isEmpty());

    // A period whose first day is after its last is refused; the lines stay.
    fees->fromDate()->setDate(QDate(2024, 6, 1));
    fees->toDate()->setDate(QDate(2024, 5, 1));
    fees->cmdShow_Click();
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("From date is after the To date"));
    EXPECT_EQ(gridRow(*fees, 2), (QStringList{"05/04/2024", "CASH A/C", "100.00", "", "100.00"}));
}

TEST_P(LedgerViewTest, ALinesDoubleClickOpensTheVoucherOrTheDayBook)
{
    const VoucherScreens saved = voucherScreens();
    voucherScreens() = VoucherScreens();
    registerVoucherScreens(voucherScreens());
    QList<QDate> dayBooks;
    setDayBookScreen([&](Session&, QWidget* parent, const QDate& date) {
        dayBooks << date;
        auto* w = new QWidget(parent);
        w->setObjectName("frmTType");
        return w;
    });

    db().exec("INSERT INTO SaveMast (Sno, Name, Op_Dt) VALUES ('000003', 'Meena Shah', ?)", {QDate(2023, 6, 1)});
    postRow(db(), "SAVE", "000003", QDate(2024, 4, 3), 500, 0, "D");
    const qint64 deposit = postRow(db(), "SAVE", "000003", QDate(2024, 4, 9), 250, 0, "D");
    postRow(db(), "SAVE", "000003", QDate(2024, 4, 30), 10, 0, "I", "INTE");

    QMdiArea area;
    auto* f = new frmDaybook(session(), nullptr, "SAVE");
    f->setProperty("Tab_Name", "SAVEMAST");
    area.addSubWindow(f)->show();
    f->fromDate()->setDate(kApril1);
    f->toDate()->setDate(kMarch31);
    f->findChild<QLineEdit*>("txtAcName")->setText("000003");
    f->cmdShow_Click();
    EXPECT_EQ(shownText(*f, "txtName"), "Meena Shah");
    ASSERT_EQ(f->lines()[3].rno, deposit);

    f->openVoucher(3);
    QWidget* opened = area.subWindowList().last()->widget();
    ASSERT_EQ(opened->objectName(), "frmSaveTran");
    auto* tran = qobject_cast<frmSaveTran*>(opened);
    ASSERT_NE(tran, nullptr);
    EXPECT_EQ(tran->rows().count(), 1);
    EXPECT_EQ(shownText(*tran, "txtAcNo"), "000003");
    EXPECT_TRUE(tran->fieldsLocked());
    // Shown for viewing: unlocking it for a change needs the right.
    tran->unlockRecord();
    EXPECT_TRUE(tran->fieldsLocked());
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("right to unlock records"));
    logInAdministrator();
    tran->unlockRecord();
    EXPECT_FALSE(tran->fieldsLocked());
    dialogs().clear();

    // A line written by a process without an entry screen, and the lines
    // that carry no entry.
    const qsizetype windows = area.subWindowList().size();
    f->openVoucher(4);
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text, "Un-known Transaction ID for DIRECT MODIFICATION");
    EXPECT_EQ(dialogs().messages[0].title, "Message");
    for (int row : {0, 1, 5, 6, 7, 8})
        f->openVoucher(row);
    EXPECT_EQ(area.subWindowList().size(), windows);
    EXPECT_EQ(dialogs().messages.size(), 1);

    // A head's dated line opens the day book of its day.
    auto* g = new frmDaybook(session(), nullptr, "G");
    area.addSubWindow(g)->show();
    g->fromDate()->setDate(kApril1);
    g->toDate()->setDate(kMarch31);
    g->findChild<QLineEdit*>("txtAcName")->setText("Head");
    g->cmdShow_Click();
    g->openVoucher(2);
    g->openVoucher(1);
    g->openVoucher(0);
    EXPECT_EQ(dayBooks, (QList<QDate>{QDate(2024, 4, 3), kApril1}));

    setDayBookScreen({});
    voucherScreens() = saved;
}

TEST_P(LedgerViewTest, ThePrintoutTakesTheLinesWithTheirBalanceSides)
{
    db().exec("INSERT INTO SaveMast (Sno, Name, Address, Op_Dt) VALUES ('000003', 'Meena Shah', 'Station Road', ?)",
              {QDate(2023, 6, 1)});
    postRow(db(), "SAVE", "000003", QDate(2024, 3, 3), 1500, 0, "**");
    postRow(db(), "SAVE", "000003", QDate(2024, 4, 9), 0, 1500, "W",
            QString());
    db().exec("UPDATE TranMast SET Narration = ? WHERE TranType = 'W'",
              {QString("Withdrawn by cheque for the repair of the society's office building and its roof")});
    session().CompName = "Kovira Co-op Credit Society";

    auto f = ledger("SAVE", "000003", kApril1, kMarch31);
    f->cmdShow_Click();
    const auto narrow = [](const QString& t) { return double(t.size()) * 100; };  // 40 characters to the line
    LedgerFooter footer;
    const ReportRows rows = ledgerPrintRows(session(), f->lines(), narrow, &footer);
    QStringList printed;
    for (int r = 0; r < rows.rowCount(); ++r)
        printed << rows.rowTexts(r).join('|');
    EXPECT_EQ(printed, (QStringList{"01/04/24|Opening Balance||1500.00|1500.00 Cr|", "|||||",
                                    "09/04/24|Withdrawn by cheque for the repair of th|1500.00||NIL|",
                                    "|e society's office building and its roof||||", "|||||"}));
    EXPECT_EQ(footer.crTotal, "");
    EXPECT_EQ(footer.drTotal, "1500.00");
    EXPECT_EQ(footer.date, "31/03/25");

    // The plain ledger (print type 1, written when empty).
    f->cmdPrint_Click();
    EXPECT_EQ(session().ReptIni.GetValue("PLedger", "PrintType"), "1");
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& plain = dialogs().previews[0];
    EXPECT_EQ(plain.title, "Kovira - rptDayBook (DataReport)");
    EXPECT_EQ(plain.texts("lblHead2"), QStringList{"PERSONAL LEDGER (Saving)"});
    EXPECT_EQ(plain.texts("txtAcName"), QStringList{"000003 - Meena Shah"});
    EXPECT_EQ(plain.texts("lblPeriod"), QStringList{"01/04/2024 - 31/03/2025"});
    EXPECT_EQ(plain.texts("lblDrTot"), QStringList{"1500.00"});
    EXPECT_TRUE(plain.texts("lblAddress").isEmpty());

    // The statement with address: the society's name only from the second print on.
    session().ReptIni.WriteValue("PLedger", "PrintType", "2");
    session().ReptIni.WriteValue("PLedger", "LeftMargin", "720.5");
    auto s = ledger("SAVE", "000003", kApril1, kMarch31);
    s->cmdShow_Click();
    s->cmdPrint_Click();
    s->cmdPrint_Click();
    ASSERT_EQ(dialogs().previews.size(), 3);
    const ReportDocument& first = dialogs().previews[1];
    const ReportDocument& second = dialogs().previews[2];
    EXPECT_EQ(first.title, "Kovira - rptPersonalLedgerwithAddress (DataReport)");
    EXPECT_TRUE(first.texts("lblHead1").isEmpty());
    EXPECT_EQ(second.texts("lblHead1"), QStringList{"Kovira Co-op Credit Society"});
    EXPECT_EQ(session().ReptIni.GetValue("PLedger", "ShowHead"), "Y");
    EXPECT_EQ(first.texts("lblAddress"), QStringList{"Station Road"});
    EXPECT_EQ(first.texts("txtBalance").first(), "1500.00 Cr");

    // A head's ledger is always the plain one.
    auto g = ledger("G", "SHARE FEES", kApril1, kMarch31);
    g->cmdShow_Click();
    g->cmdPrint_Click();
    EXPECT_EQ(dialogs().previews.last().texts("lblHead2"), QStringList{"GENERAL LEDGER"});
    EXPECT_EQ(dialogs().previews.last().title, "Kovira - rptDayBook (DataReport)");
}

INSTANTIATE_TEST_SUITE_P(Engines, LedgerViewTest, ::testing::ValuesIn(testEngines()), engineName);

TEST(LedgerViewParticulars, CuttingEndsWhateverTheCharacterWidths)
{
    const auto chars = [](double each) { return [each](const QString& t) { return t.size() * each; }; };
    const struct {
        const char* text;
        double each;  // twips a character
        QStringList pieces;
    } cases[] = {
        {"", 100, {""}},
        {"Cash", 100, {"Cash"}},
        {"abcdefghij", 403.2, {"abcdefghij"}},                       // exactly the width
        {"abcdefghijk", 403.2, {"abcdefghij", "k"}},
        {"abcdefghij   klm", 403.2, {"abcdefghij", "klm"}},          // the rest trimmed
        {"abcdefghij          ", 403.2, {"abcdefghij"}},             // nothing left: no empty piece
        {"wide", 5000, {"w", "i", "d", "e"}},                        // each character wider than the column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cutParticulars(QString::fromLatin1(c.text), chars(c.each)), c.pieces);
    }
    // Never more characters than the printout's field holds.
    const QStringList long60 = cutParticulars(QString(60, QLatin1Char('x')), chars(1));
    EXPECT_EQ(long60, (QStringList{QString(50, QLatin1Char('x')), QString(10, QLatin1Char('x'))}));
}

} // namespace
