// The personal ledgers of a range: the grid's lines (principal, interest and
// other credits, balances with their side), the screen's walk through the
// range and its drill-down, the ledger books and their pages, and the
// multiple ledger print with its page arithmetic.

#include "BooksFixture.h"

#include "books/LedgerView.h"
#include "books/PersonalLedger.h"
#include "books/frmMultipleLedgerPrint.h"
#include "books/frmPersonalLedger.h"
#include "forms/QtVoucherDrillDown.h"
#include "savings/frmSaveTran.h"
#include "shell/QtScreenRegistry.h"
#include "support/SocietyRows.h"

#include <QDateEdit>
#include <QLabel>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <tuple>

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kApril1(2024, 4, 1);
const QDate kMarch31(2025, 3, 31);

class PersonalLedgerTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        session().WorkingDate = kMarch31;
        session().setFinancialYear(2024);
        session().LenguageIni.WriteValue("ERRENG", "2", "The number is too long.");
    }

    void addSaving(const QString& sno, const QString& name, const QString& memNo = QString())
    {
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Name) VALUES (?, ?, ?)", {sno, memNo, name});
    }

    // A row of an account with its receipt number and cheque.
    qint64 row(const QString& kind, const QString& acNo, const QDate& date, double cr, double dr, double recNo = 0,
               const QString& chqNo = QString(), const QString& rptMod = QString())
    {
        return insertTranRowNumbered(db(), rowOf(kind, acNo, date, cr, dr, recNo, chqNo, rptMod));
    }
    static TranRow rowOf(const QString& kind, const QString& acNo, const QDate& date, double cr, double dr,
                         double recNo = 0, const QString& chqNo = QString(), const QString& rptMod = QString())
    {
        TranRow r;
        r.M_Type = kind;
        r.AcNo = acNo;
        r.TranDate = date;
        r.Cr_Amt = cr;
        r.Dr_Amt = dr;
        r.Cr_Ac = QStringLiteral("Head");
        r.Dr_Ac = QStringLiteral("Cash");
        r.Rec_No = recNo;
        r.Chq_No = chqNo;
        r.RptMod = rptMod.isNull() ? kind : rptMod;
        return r;
    }

    // The cells Mudal, interest, other, total, debit and balance of a line.
    static QStringList amounts(const PersonalLedgerLine& l) { return l.cells().mid(2, 6); }
};

struct Posting {
    const char* kind;
    QDate date;
    double cr, dr;
};

struct GridCase {
    const char* name;
    const char* ledgerKind;
    const char* acNo;
    QList<Posting> rows;
    QString opening;                     // the opening line's balance
    QList<QStringList> postingAmounts;   // each posting line's amounts
    QString closing;
};

TEST_P(PersonalLedgerTest, TheGridSplitsCreditsAndShowsEachBalanceWithItsSide)
{
    const QDate day(2024, 6, 10);
    const QList<GridCase> cases{
        {"saving: interest before the deposit of its day", "Saving", "000001",
         {{"SAVE", QDate(2024, 3, 1), 1000, 0}, {"SAVE", day, 500, 0}, {"SAVI", day, 20, 0}},
         "1000.00 Cr",
         {{"", "20", "", "20", "", ""}, {"500", "", "", "500", "", "1500.00 Cr"}},
         "1500.00 Cr"},
        {"loan: interest line first, the principal at its side", "Loan", "000002",
         {{"LOAN", QDate(2024, 1, 5), 0, 10000}, {"LOAN", day, 1000, 0}, {"LONI", day, 150, 0}},
         "10000.00 Dr",
         {{"", "150", "", "150", "", ""}, {"1000", "", "", "1000", "", "9000.00 Dr"}},
         "9000.00 Dr"},
        {"loan: equal principal and interest share a line; a penalty its own", "Loan", "000003",
         {{"LOAN", QDate(2024, 1, 5), 0, 10000}, {"LONI", day, 1000, 0}, {"LOAN", day, 1000, 0},
          {"PENU", day.addDays(1), 40, 0}},
         "10000.00 Dr",
         {{"1000", "1000", "", "2000", "", "9000.00 Dr"}, {"", "", "40", "40", "", "9000.00 Dr"}},
         "9000.00 Dr"},
        {"monthly deposit opens from its balance; its interest is principal", "Monthly Deposit", "000004",
         {{"PIMA", QDate(2024, 2, 1), 3000, 0}, {"PIMI", day, 60, 0}},
         "3000.00 Cr",
         {{"60", "", "", "60", "", "3060.00 Cr"}},
         "3060.00 Cr"},
        {"a withdrawal to nothing shows NIL", "Saving", "000005",
         {{"SAVE", QDate(2024, 3, 1), 700, 0}, {"SAVE", day, 0, 700}},
         "700.00 Cr",
         {{"", "", "", "", "700", "NIL"}},
         "NIL"},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Posting& p : c.rows)
            row(p.kind, c.acNo, p.date, p.cr, p.dr, 7);
        const PersonalLedgerKind* kind = personalLedgerKind(c.ledgerKind);
        ASSERT_NE(kind, nullptr);
        const QList<PersonalLedgerLine> lines = personalLedger(session(), *kind, c.acNo, kApril1, kMarch31);
        ASSERT_EQ(lines.size(), 4 + qMax<qsizetype>(1, c.postingAmounts.size()));
        EXPECT_EQ(lines.first().cells().mid(0, 2), (QStringList{"01/04/2024", "Opening Balance"}));
        EXPECT_EQ(lines.first().balance, c.opening);
        for (qsizetype i = 0; i < c.postingAmounts.size(); ++i)
            EXPECT_EQ(amounts(lines[2 + i]), c.postingAmounts[i]) << i;
        EXPECT_EQ(lines.last().cells().mid(0, 2), (QStringList{"31/03/2025", "Closing Balance"}));
        EXPECT_EQ(lines.last().balance, c.closing);
    }
}

TEST_P(PersonalLedgerTest, ALinesParticularsTellItsRowAndAChequeWithdrawalItsCheque)
{
    addSaving("000001", "Asha Patel");
    row("SAVE", "000001", QDate(2024, 5, 2), 900, 0, 41);
    const qint64 cheque = row("SAVE", "000001", QDate(2024, 5, 9), 0, 900, 0, "556677");
    const QList<PersonalLedgerLine> lines =
        personalLedger(session(), *personalLedgerKind("Saving"), "000001", kApril1, kMarch31);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[2].particulars, "Cash - 41");
    EXPECT_EQ(lines[3].particulars, "Cheque No. - 556677");
    EXPECT_TRUE(lines[3].zero);
    EXPECT_EQ(lines[3].rno, cheque);
    EXPECT_EQ(lines[3].cells().last(), QString::number(cheque));

    // Without rows in the period: three blank lines between opening and closing.
    const QList<PersonalLedgerLine> quiet =
        personalLedger(session(), *personalLedgerKind("Saving"), "000001", QDate(2024, 6, 1), kMarch31);
    ASSERT_EQ(quiet.size(), 5);
    for (int i : {1, 2, 3})
        EXPECT_EQ(quiet[i].kind, PersonalLineKind::Blank);
    EXPECT_EQ(quiet[0].balance, "NIL");
    EXPECT_EQ(amounts(quiet[0]).mid(4), (QStringList{"0", "NIL"}));
}

// A leg that names one head only (a transfer's account line, a new loan's
// leg, a renewal's old receipt, a stock bill charged to an account) moves its
// account like any other; a daily deposit's collections are its PipgTran rows.
TEST_P(PersonalLedgerTest, EveryLedgerClosesOnItsAccountsBalanceWhateverHeadsItsRowsName)
{
    addSaving("S00001", "Asha Patel");
    addMember(db(), "000100", "Ravi Desai");
    addLoan(db(), {.lno = "000001", .mno = "000100", .secDate = QDate(2024, 4, 2), .loanAmt = 20000});
    db().exec("INSERT INTO PipdaMas (Num, Name) VALUES ('000001', 'Mira Shah')");
    // A leg that names one head only: the other is left empty (NULL).
    auto leg = [&](const char* kind, const char* acNo, const QDate& date, double cr, double dr, const char* crAc,
                   const char* drAc) {
        TranRow r = rowOf(kind, acNo, date, cr, dr, 0, QString(), QStringLiteral("BENT"));
        r.Cr_Ac = crAc ? QString::fromLatin1(crAc) : QString();
        r.Dr_Ac = drAc ? QString::fromLatin1(drAc) : QString();
        r.Narration = QStringLiteral("Transfer");
        insertTranRow(db(), r);
    };
    row("SAVE", "S00001", QDate(2024, 4, 5), 13150, 0);
    leg("SAVE", "S00001", QDate(2024, 6, 1), 0, 700, "Saving", nullptr);   // debited, no debit head
    leg("SAVE", "S00001", QDate(2024, 7, 1), 300, 0, nullptr, "Cash");     // credited, no credit head
    leg("LOAN", "000001", QDate(2024, 4, 2), 0, 20000, "Loans", nullptr);  // the new loan's leg
    row("LOAN", "000001", QDate(2024, 9, 2), 20000, 0);
    row("PENU", "000001", QDate(2024, 9, 2), 75, 0);                       // a penalty leaves the balance
    for (const auto& [date, cr, dr] : std::initializer_list<std::tuple<QDate, double, double>>{
             {QDate(2024, 5, 3), 300, 0}, {QDate(2024, 6, 3), 250, 0}, {QDate(2024, 8, 3), 0, 200}})
        db().exec("INSERT INTO PipgTran (Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod) "
                  "VALUES ('000001', '0001', ?, ?, ?, ?, '', '', 'PENT')",
                  {date, cr > 0 ? "D" : "W", cr, dr});

    struct Case {
        const char* kind;
        const char* acNo;
        QString closing;
    };
    for (const Case& c : {Case{"Saving", "S00001", "12750.00 Cr"}, Case{"Loan", "000001", "NIL"},
                          Case{"Daily Deposit", "000001", "350.00 Cr"}}) {
        SCOPED_TRACE(c.kind);
        const PersonalLedgerKind& kind = *personalLedgerKind(c.kind);
        for (const QDate& from : {kApril1, QDate(2024, 6, 2)}) {
            EXPECT_EQ(personalLedger(session(), kind, c.acNo, from, kMarch31).last().balance, c.closing)
                << from.toString(Qt::ISODate).toStdString();
            const QList<LedgerBook> books = ledgerBooks(session(), kind, {LedgerAccount{c.acNo, {}}}, from, kMarch31);
            ASSERT_EQ(books.size(), 1);
            EXPECT_EQ(printedBalance(session(), books.first().closing), c.closing) << from.toString(Qt::ISODate).toStdString();
        }
    }
    // A collection tells its kind; the debit without a debit head its narration.
    EXPECT_EQ(personalLedger(session(), *personalLedgerKind("Daily Deposit"), "000001", kApril1, kMarch31)[2]
                  .particulars,
              "Cash Deposit - 0");
    const QList<PersonalLedgerLine> saving =
        personalLedger(session(), *personalLedgerKind("Saving"), "S00001", QDate(2024, 6, 1), QDate(2024, 6, 1));
    EXPECT_EQ(saving[2].particulars, "Transfer - 0");
    EXPECT_EQ(saving[2].debit, 700.0);
    // The loan's book shows the penalty received, not as principal.
    const QList<LedgerBook> loan =
        ledgerBooks(session(), *personalLedgerKind("Loan"), {LedgerAccount{"000001", {}}}, kApril1, kMarch31);
    ASSERT_EQ(loan.first().lines.size(), 3);
    EXPECT_EQ(loan.first().lines[1].interest, 75.0);
    EXPECT_FALSE(loan.first().lines[1].mudal.has_value());
    EXPECT_FALSE(loan.first().lines[1].balance.has_value());
    EXPECT_EQ(loan.first().lines[2].mudal, 20000.0);
    EXPECT_EQ(loan.first().lines[2].balance, 0.0);
}

TEST_P(PersonalLedgerTest, TheScreenWalksTheRangeAndDisablesWhatLeadsNowhere)
{
    for (const char* sno : {"000001", "000002", "000003"})
        addSaving(sno, QStringLiteral("Holder %1").arg(sno), "000100");
    addSaving("000009", "Outside the range");
    row("SAVE", "000002", QDate(2024, 5, 1), 250, 0);

    auto f = open<frmPersonalLedger>();
    EXPECT_EQ(f->toDate()->date(), kMarch31);   // the working date
    choose(*f, "cboLedgerType", "Saving");
    edit(*f, "txtFromNo")->setText("1");
    QMetaObject::invokeMethod(edit(*f, "txtFromNo"), "editingFinished");
    EXPECT_EQ(shownText(*f, "txtFromNo"), "000001");
    EXPECT_EQ(shownText(*f, "txtUptoNo"), "000001");
    edit(*f, "txtUptoNo")->setText("3");
    QMetaObject::invokeMethod(edit(*f, "txtUptoNo"), "editingFinished");
    auto enabled = [&] {
        QString e;
        for (const char* b : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"})
            e += f->findChild<QAbstractButton*>(b)->isEnabled() ? "1" : "0";
        return e;
    };

    f->cmdShow_Click();
    ASSERT_EQ(f->range().size(), 3);
    EXPECT_EQ(shownText(*f, "txtAcNo"), "000001");
    EXPECT_EQ(shownText(*f, "txtName"), "Holder 000001");
    EXPECT_EQ(shownText(*f, "txtMno"), "000100");
    f->cmdNext_Click();
    EXPECT_EQ(shownText(*f, "txtAcNo"), "000002");
    EXPECT_EQ(f->grid()->item(2, 2)->text(), "250");
    EXPECT_EQ(f->grid()->item(2, 7)->text(), "250.00 Cr");
    f->cmdLast_Click();
    EXPECT_EQ(shownText(*f, "txtAcNo"), "000003");
    EXPECT_EQ(enabled(), "1111");
    // Past the end: the last account stays shown, Next and Last go off.
    f->cmdNext_Click();
    EXPECT_EQ(shownText(*f, "txtAcNo"), "000003");
    EXPECT_EQ(enabled(), "1100");
    f->cmdPrevious_Click();
    EXPECT_EQ(shownText(*f, "txtAcNo"), "000003");
    f->cmdFirst_Click();
    f->cmdPrevious_Click();
    EXPECT_EQ(shownText(*f, "txtAcNo"), "000001");
    EXPECT_EQ(enabled(), "0011");

    // A range from a greater number to a smaller one is empty: nothing
    // changes on the screen, all four go off, and it says so.
    edit(*f, "txtFromNo")->setText("000003");
    edit(*f, "txtUptoNo")->setText("000002");
    f->cmdShow_Click();
    EXPECT_TRUE(f->range().isEmpty());
    EXPECT_EQ(shownText(*f, "txtAcNo"), "000001");
    EXPECT_EQ(enabled(), "0000");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text, "There is no Saving account from 000003 to 000002: nothing is shown.");

    // Only the first number, as a lookup puts it in (the box not left): that
    // account, its number padded.
    dialogs().clear();
    edit(*f, "txtFromNo")->setText("2");
    edit(*f, "txtUptoNo")->setText("");
    f->cmdShow_Click();
    ASSERT_EQ(f->range().size(), 1);
    EXPECT_EQ(shownText(*f, "txtAcNo"), "000002");
    EXPECT_EQ(shownText(*f, "txtUptoNo"), "000002");
    EXPECT_TRUE(dialogs().messages.isEmpty());
    // Only the last: from the first account.
    edit(*f, "txtFromNo")->setText("");
    edit(*f, "txtUptoNo")->setText("2");
    f->cmdShow_Click();
    EXPECT_EQ(f->range().size(), 2);
    dialogs().clear();

    // A period that ends before it starts is refused.
    f->fromDate()->setDate(QDate(2024, 6, 1));
    f->toDate()->setDate(QDate(2024, 5, 1));
    f->cmdShow_Click();
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("From date is after the To date"));
}

TEST_P(PersonalLedgerTest, TheRangeAndTheAccountAreCaptionedApartAndTheMemberNumberShowsWhole)
{
    addSaving("000001", "Holder", "000100");
    auto f = open<frmPersonalLedger>();
    QApplication::processEvents();
    QStringList captions;
    for (const char* label : {"lblFromNo", "lblToNo", "lblAcNo"})
        captions << f->findChild<QLabel*>(label)->text();
    EXPECT_EQ(captions.removeDuplicates(), 0) << captions.join(" | ").toStdString();
    // Six digits of a member number fit in the box that shows them.
    auto* mno = edit(*f, "txtMno");
    mno->setText("000100");
    const QRect shown = mno->contentsRect().marginsRemoved(mno->textMargins());
    EXPECT_GE(shown.width() - 4, mno->fontMetrics().horizontalAdvance("000100")) << shown.width();
}

TEST_P(PersonalLedgerTest, TheBalanceShowsWholeWithItsSide)
{
    addSaving("000001", "Large Balance");
    row("SAVE", "000001", QDate(2024, 5, 1), 98765432.10, 0);
    row("SAVE", "000001", QDate(2024, 6, 1), 0, 198765432.10);
    auto f = open<frmPersonalLedger>();
    choose(*f, "cboLedgerType", "Saving");
    edit(*f, "txtFromNo")->setText("000001");
    edit(*f, "txtUptoNo")->setText("000001");
    f->cmdShow_Click();
    QTableWidget* grid = f->grid();
    const QFontMetrics metrics(grid->font());
    bool sawDr = false;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 2; c <= 7; ++c)
            if (const QTableWidgetItem* item = grid->item(r, c); item && !item->text().isEmpty()) {
                sawDr = sawDr || item->text().endsWith(" Dr");
                EXPECT_LE(metrics.horizontalAdvance(item->text()), grid->columnWidth(c) - 6)
                    << item->text().toStdString() << " in column " << c;
            }
    EXPECT_TRUE(sawDr);
    auto* heading = f->findChild<QTableWidget*>("MSFlexGrid1");
    EXPECT_EQ(heading->columnWidth(7), grid->columnWidth(7)) << "the heading stays over its column";
}

TEST_P(PersonalLedgerTest, TypingAnAccountShowsItsHolderAndLeavesTheLedger)
{
    addMember(db(), "000100", "Ravi Desai", QDate(), "12");
    addSaving("000001", "Ravi Desai (Saving)", "000100");
    auto f = open<frmPersonalLedger>();
    choose(*f, "cboLedgerType", "Saving");
    edit(*f, "txtAcNo")->setText("1");
    QMetaObject::invokeMethod(edit(*f, "txtAcNo"), "editingFinished");
    EXPECT_EQ(shownText(*f, "txtAcNo"), "000001");
    EXPECT_EQ(shownText(*f, "txtMno"), "000100");
    EXPECT_EQ(shownText(*f, "txtName"), "Ravi Desai");
    EXPECT_EQ(shownText(*f, "txtOid1"), "12");
    EXPECT_EQ(f->grid()->rowCount(), 0);

    // Members put the number itself into the member box; a saving number
    // without a master clears it.
    choose(*f, "cboLedgerType", "Member");
    edit(*f, "txtAcNo")->setText("100");
    QMetaObject::invokeMethod(edit(*f, "txtAcNo"), "editingFinished");
    EXPECT_EQ(shownText(*f, "txtMno"), "000100");
    choose(*f, "cboLedgerType", "Saving");
    edit(*f, "txtAcNo")->setText("77");
    QMetaObject::invokeMethod(edit(*f, "txtAcNo"), "editingFinished");
    EXPECT_EQ(shownText(*f, "txtMno"), "");
}

TEST_P(PersonalLedgerTest, ADoubleClickOpensTheVoucherOfTheLineOrSaysItCannot)
{
    const VoucherScreens saved = voucherScreens();
    voucherScreens() = VoucherScreens();
    registerVoucherScreens(voucherScreens());
    addSaving("000001", "Asha Patel");
    const qint64 deposit = row("SAVE", "000001", QDate(2024, 5, 2), 900, 0, 41);
    row("SAVE", "000001", QDate(2024, 5, 3), 0, 100, 0, QString(), "OMSV");

    QMdiArea area;
    auto* f = new frmPersonalLedger(session());
    area.addSubWindow(f)->show();
    choose(*f, "cboLedgerType", "Saving");
    edit(*f, "txtFromNo")->setText("000001");
    edit(*f, "txtUptoNo")->setText("000001");
    f->cmdShow_Click();
    ASSERT_EQ(f->lines()[2].rno, deposit);

    f->openVoucher(2);
    auto* tran = qobject_cast<frmSaveTran*>(area.subWindowList().last()->widget());
    ASSERT_NE(tran, nullptr);
    EXPECT_EQ(tran->rows().count(), 1);
    EXPECT_EQ(shownText(*tran, "txtAcNo"), "000001");
    EXPECT_TRUE(tran->fieldsLocked());

    const qsizetype windows = area.subWindowList().size();
    f->openVoucher(3);
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text, unknownVoucherMessage());
    // The opening, blank and closing lines open nothing.
    for (int r : {0, 1, 4, 5})
        f->openVoucher(r);
    EXPECT_EQ(area.subWindowList().size(), windows);
    EXPECT_EQ(dialogs().messages.size(), 1);
    voucherScreens() = saved;
}

TEST_P(PersonalLedgerTest, LoanBooksSplitEachLineAndPrintTheirBalanceSide)
{
    addMember(db(), "000100", "Ravi Desai");
    addLoan(db(), {.lno = "000001", .mno = "000100", .secDate = QDate(2023, 1, 1), .loanAmt = 10000});
    addLoan(db(), {.lno = "000002", .mno = "000100", .secDate = QDate(2023, 1, 1), .loanAmt = 0});
    addLoan(db(), {.lno = "000003", .mno = "000100", .secDate = QDate(2023, 1, 1), .loanAmt = 5000});
    db().exec("UPDATE MMMember SET EmpNo = 512 WHERE Mno = '000100'");
    row("LOAN", "000001", QDate(2023, 1, 1), 0, 10000);
    row("LOAN", "000001", QDate(2024, 6, 10), 1000, 0, 31);
    row("LONI", "000001", QDate(2024, 6, 10), 150, 0, 31);
    row("LOAN", "000001", QDate(2024, 7, 10), 1000, 0, 32);
    row("LONI", "000001", QDate(2024, 7, 10), 1000, 0, 32);
    row("LOAN", "000003", QDate(2024, 8, 1), 0, 5000);   // a disbursement in the period

    const PersonalLedgerKind& loan = *personalLedgerKind("Loan");
    const QList<LedgerBook> books =
        ledgerBooks(session(), loan, personalLedgerRange(db(), loan, "000001", "000003"), kApril1, kMarch31);
    // The middle loan has neither opening nor rows: no book.
    ASSERT_EQ(books.size(), 2);
    const LedgerBook& first = books[0];
    EXPECT_EQ(first.idNo, "512");
    ASSERT_EQ(first.lines.size(), 4);
    EXPECT_TRUE(first.lines[0].opening);
    EXPECT_EQ(first.lines[0].balance, -10000.0);
    EXPECT_EQ(first.lines[1].interest, 150.0);               // interest first, no balance
    EXPECT_FALSE(first.lines[1].balance.has_value());
    EXPECT_EQ(first.lines[2].mudal, 1000.0);
    EXPECT_EQ(first.lines[2].balance, -9000.0);
    EXPECT_EQ(first.lines[3].mudal, 1000.0);                  // equal credits share a line
    EXPECT_EQ(first.lines[3].interest, 1000.0);
    EXPECT_EQ(first.lines[3].total, 2000.0);
    EXPECT_EQ(first.closing, -8000.0);
    EXPECT_EQ(books[1].lines.size(), 1);
    EXPECT_EQ(books[1].lines[0].recNo, QString::fromUtf8("\u2122YaJ"));
    EXPECT_EQ(books[1].lines[0].interest, 5000.0);
    EXPECT_FALSE(books[1].lines[0].total.has_value());

    session().ReptIni.WriteValue("Ledger", "Top", "500");
    session().ReptIni.WriteValue("Ledger", "Left", "300");
    const ReportDocument doc = ledgerBookDocument(session(), loan, books, kApril1, kMarch31);
    ASSERT_EQ(doc.pageCount(), 2);
    const ReportPage& page = doc.pages[0];
    EXPECT_EQ(page.find("Title")->rect.topLeft(), QPoint(2300, 1920));
    EXPECT_EQ(page.find("Date")->rect.top(), 3900);
    EXPECT_EQ(page.all("Balance").first().text, "10000.00 Dr");
    EXPECT_EQ(page.find("ClBalance")->text, "8000.00 Dr");
    EXPECT_EQ(page.find("Words")->text, "Eight Thousand only.");
    EXPECT_EQ(page.find("Words")->rect.top(), 500 + kBookWordsTop);
}

TEST_P(PersonalLedgerTest, ABookTooLongForAPageGoesOnUnderItsHeading)
{
    LedgerBook book;
    book.acNo = "000001";
    book.closing = 4000;
    for (int i = 0; i < 40; ++i) {
        BookLine l;
        l.date = kApril1.addDays(i);
        l.mudal = 100;
        l.total = 100;
        l.balance = 100.0 * (i + 1);
        book.lines << l;
    }
    const ReportDocument doc =
        ledgerBookDocument(session(), *personalLedgerKind("Compulsory Saving"), {book}, kApril1, kMarch31);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].all("Date").size(), 26);
    EXPECT_EQ(doc.pages[1].all("Date").size(), 14);
    EXPECT_NE(doc.pages[1].find("Title"), nullptr);
    EXPECT_EQ(doc.pages[0].find("Closing"), nullptr);
    // The closing line below the last line, the words below both.
    const int lastLine = doc.pages[1].all("Date").last().rect.top();
    const ReportItem* closing = doc.pages[1].find("Closing");
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->rect.top(), lastLine + 450);
    EXPECT_GE(doc.pages[1].find("Words")->rect.top(), closing->rect.top() + kBookLineStep);
    for (const ReportItem& line : doc.pages[0].all("Date"))
        EXPECT_LE(line.rect.top() + kBookLineStep, kBookWordsTop);

    // A full last page: the words go below the closing line.
    book.lines = book.lines.mid(0, 26);
    const ReportDocument full =
        ledgerBookDocument(session(), *personalLedgerKind("Compulsory Saving"), {book}, kApril1, kMarch31);
    ASSERT_EQ(full.pageCount(), 1);
    EXPECT_GE(full.pages[0].find("Words")->rect.top(), full.pages[0].find("Closing")->rect.top() + kBookLineStep);
}

TEST_P(PersonalLedgerTest, PrintMakesBooksForLoansOnlyOfTheWholeRange)
{
    addMember(db(), "000100", "Ravi Desai");
    for (const char* lno : {"000001", "000002"})
        addLoan(db(), {.lno = lno, .mno = "000100", .secDate = QDate(2023, 1, 1)});
    row("LOAN", "000001", QDate(2023, 1, 1), 0, 1000);
    row("LOAN", "000002", QDate(2024, 5, 1), 0, 2000);
    addSaving("000001", "Asha");
    row("SAVE", "000001", QDate(2024, 5, 1), 10, 0);

    auto f = open<frmPersonalLedger>();
    choose(*f, "cboLedgerType", "Saving");
    edit(*f, "txtFromNo")->setText("000001");
    edit(*f, "txtUptoNo")->setText("000002");
    f->cmdShow_Click();
    f->cmdPrint_Click();
    EXPECT_TRUE(dialogs().previews.isEmpty());
    EXPECT_TRUE(dialogs().messages.isEmpty());

    choose(*f, "cboLedgerType", "Loan");
    f->cmdShow_Click();
    f->cmdPrint_Click();
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_EQ(dialogs().previews[0].pageCount(), 2);
    EXPECT_EQ(shownText(*f, "txtAcNo"), "000002");
}

// ---- The multiple ledger print ----

TEST_P(PersonalLedgerTest, LedgersPerPageGiveTheRowsOfEachLedgerAndOutsideOneToFiveAreRefused)
{
    const struct {
        int perPage, rows, footer;
    } pages[] = {{1, 41, 845}, {2, 15, 1110}, {3, 7, 775}, {4, 2, 1640}, {5, 0, 1005}};
    for (const auto& p : pages) {
        const MultiLedgerPage page = multiLedgerPage(p.perPage);
        EXPECT_EQ(page.rows, p.rows) << p.perPage;
        EXPECT_EQ(page.footerHeight, p.footer) << p.perPage;
    }
    for (const char* typed : {"0", "6", "", "two", "2.5"}) {
        dialogs().clear();
        EXPECT_THROW(typedLedgersPerPage(session(), typed, "Multiple Ledger Print"), Refused) << typed;
        ASSERT_EQ(dialogs().messages.size(), 1) << typed;
        EXPECT_TRUE(dialogs().messages[0].text.contains("from 1 to 5")) << typed;
    }
    EXPECT_EQ(typedLedgersPerPage(session(), " 3 ", "Multiple Ledger Print"), 3);
}

TEST_P(PersonalLedgerTest, EachLedgerFillsItsRowsAndCarriesItsFigures)
{
    addMember(db(), "000001", "Quiet Member");
    addMember(db(), "000002", "Owing Member");
    addMember(db(), "000003", "Busy Member");
    row("NIDH", "000002", QDate(2024, 3, 1), 0, 500);
    row("NIDH", "000003", QDate(2024, 5, 1), 300, 0);
    TranRow long_;
    long_.M_Type = "NIDH";
    long_.AcNo = "000003";
    long_.TranDate = QDate(2024, 5, 2);
    long_.Dr_Amt = 300;
    long_.Cr_Ac = "Head";
    long_.Dr_Ac = "Cash";
    long_.Narration = QString(220, QLatin1Char('w'));
    insertTranRow(db(), long_);

    const MultiLedgerKind& nidhi = *multiLedgerKind("NIDH");
    const QList<MultiLedgerAccount> accounts = multiLedgerAccounts(db(), nidhi, "000001", "000003", false, kMarch31);
    ASSERT_EQ(accounts.size(), 3);
    EXPECT_EQ(accounts[1].name, "Owing Member");
    EXPECT_EQ(GetKindBalance(db(), "NIDH", kMarch31, "000002"), -500);

    const MultiLedgerRequest request{"NIDH", kApril1, kMarch31, 2};
    const ReportRows rows = multiLedgerRows(session(), request, accounts);
    auto rowsOf = [&](const QString& lno) {
        QList<int> r;
        for (int i = 0; i < rows.rowCount(); ++i)
            if (rows.text(i, "Lno") == lno)
                r << i;
        return r;
    };
    // Without movement: opening, separator and 13 fillers; no totals.
    const QList<int> quiet = rowsOf("000001");
    ASSERT_EQ(quiet.size(), 15);
    EXPECT_EQ(rows.text(quiet[0], "TranDate"), "01/04/24");
    EXPECT_EQ(rows.text(quiet[0], "Balance"), "NIL");
    EXPECT_EQ(rows.text(quiet[0], "CrAmt"), "");
    EXPECT_EQ(rows.text(quiet[14], "Name"), "Quiet Member");
    EXPECT_EQ(rows.text(quiet[14], "CrTot"), "");
    // An opening owed reads on the debit side; the closing the same.
    const QList<int> owing = rowsOf("000002");
    EXPECT_EQ(rows.text(owing[0], "DrAmt"), "500");
    EXPECT_EQ(rows.text(owing[0], "Balance"), "500.00 Dr");
    EXPECT_EQ(rows.text(owing[0], "DrClBal"), "500");
    EXPECT_EQ(rows.text(owing[0], "CrClBal"), "");
    // Movements with their running balance; a long narration goes on over
    // further rows; the totals are the period's.
    const QList<int> busy = rowsOf("000003");
    ASSERT_EQ(busy.size(), 15);
    EXPECT_EQ(rows.text(busy[2], "Balance"), "300.00 Cr");
    EXPECT_EQ(rows.text(busy[3], "Balance"), "NIL");
    EXPECT_TRUE(rows.text(busy[4], "Detail").startsWith("w"));
    EXPECT_EQ(rows.text(busy[4], "Balance"), "");
    EXPECT_EQ(rows.text(busy[0], "CrTot"), "300");
    EXPECT_EQ(rows.text(busy[0], "DrTot"), "300");
    // The rows keep the order they were written in.
    for (int i = 0; i < rows.rowCount(); ++i)
        EXPECT_EQ(rows.value(i, "SrNo").toInt(), i + 1);

    // Two ledgers to a page; one ledger a page breaks after each.
    const ReportDocument two = multiLedgerReport(session(), request, rows);
    EXPECT_EQ(two.pageCount(), 2);
    EXPECT_EQ(two.pages[0].all("Line4").size(), 2);
    const MultiLedgerRequest single{"NIDH", kApril1, kMarch31, 1};
    const ReportDocument one = multiLedgerReport(session(), single, multiLedgerRows(session(), single, accounts));
    EXPECT_EQ(one.pageCount(), 3);
    EXPECT_TRUE(one.all("Line4").isEmpty());
    EXPECT_EQ(one.texts("Text5"), (QStringList{"000001", "000002", "000003"}));
}

TEST_P(PersonalLedgerTest, ClosedAccountsAreLeftOutOnlyWhenClosedBeforeTheToDate)
{
    db().exec("INSERT INTO PimaMast (Num, Name, Cl_Dt) VALUES ('000001', 'Closed on the day', ?)",
              {QDate(2025, 3, 31)});
    db().exec("INSERT INTO PimaMast (Num, Name, Cl_Dt) VALUES ('000002', 'Closed the day before', ?)",
              {QDate(2025, 3, 30)});
    db().exec("INSERT INTO PimaMast (Num, Name) VALUES ('000003', 'Open')");
    const MultiLedgerKind& pima = *multiLedgerKind("PIMA");
    auto numbers = [&](bool openOnly) {
        QStringList n;
        for (const MultiLedgerAccount& a : multiLedgerAccounts(db(), pima, "000001", "000003", openOnly, kMarch31))
            n << a.acNo;
        return n;
    };
    EXPECT_EQ(numbers(true), (QStringList{"000001", "000003"}));
    EXPECT_EQ(numbers(false), (QStringList{"000001", "000002", "000003"}));
    EXPECT_TRUE(multiLedgerAccounts(db(), pima, "000010", "000005", false, kMarch31).isEmpty());
}

TEST_P(PersonalLedgerTest, TheScreenRefusesABadPageCountAndPrintsTheRange)
{
    for (const char* mno : {"000001", "000002"})
        addMember(db(), mno, QStringLiteral("Member %1").arg(mno));
    row("MEMB", "000002", QDate(2024, 5, 1), 100, 0);
    auto f = open<frmMultipleLedgerPrint>();
    EXPECT_EQ(shownText(*f, "Combo2"), "Share (Member)");
    edit(*f, "txtFromNo")->setText("1");
    QMetaObject::invokeMethod(edit(*f, "txtFromNo"), "editingFinished");
    EXPECT_EQ(shownText(*f, "txtFromNo"), "000001");
    edit(*f, "txtToNo")->setText("000002");
    edit(*f, "txtLedgerPerPage")->setText("0");
    f->cmdPrint_Click();
    EXPECT_TRUE(dialogs().previews.isEmpty());
    ASSERT_EQ(dialogs().messages.size(), 1);

    edit(*f, "txtLedgerPerPage")->setText("2");
    f->cmdPrint_Click();
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_EQ(dialogs().previews[0].texts("Text5"), (QStringList{"000001", "000002"}));
    EXPECT_FALSE(f->findChild<QWidget*>("ProgressBar1")->isVisible());
}

// Two desks print at once: each report holds its own accounts, and no table
// is shared between them.
TEST_P(PersonalLedgerTest, TwoDesksBuildingAtOnceEachPrintTheirOwnRows)
{
    for (const char* mno : {"000001", "000002"})
        addMember(db(), mno, QStringLiteral("Member %1").arg(mno));
    addSaving("000001", "Saver");
    row("SAVE", "000001", QDate(2024, 5, 1), 100, 0);
    // The second desk: its own session on its own connection.
    Session desk;
    desk.DataFolder = ts->folder();
    desk.DbConnection = ts->openAnother();
    desk.openSettings();
    const MultiLedgerRequest members{"MEMB", kApril1, kMarch31, 2};
    const MultiLedgerRequest savings{"SAVE", kApril1, kMarch31, 2};
    const QList<MultiLedgerAccount> memberList =
        multiLedgerAccounts(db(), *multiLedgerKind("MEMB"), "000001", "000002", false, kMarch31);
    const QList<MultiLedgerAccount> savingList =
        multiLedgerAccounts(desk.db(), *multiLedgerKind("SAVE"), "000001", "000002", false, kMarch31);
    // The second desk builds its run while the first is half-way through.
    ReportRows second;
    const ReportRows first = multiLedgerRows(session(), members, memberList, [&](int done, const QString&) {
        if (done == 1)
            second = multiLedgerRows(desk, savings, savingList);
    });
    EXPECT_EQ(multiLedgerReport(session(), members, first).texts("Text5"), (QStringList{"000001", "000002"}));
    EXPECT_EQ(multiLedgerReport(desk, savings, second).texts("Text6"), (QStringList{"Saver"}));
    EXPECT_FALSE(db().tableExists("tmpLedger"));
}

KOVIRA_INSTANTIATE_ENGINES(PersonalLedgerTest);

} // namespace
