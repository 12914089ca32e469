// The T-format day book: its lines, its three forms, the grid with the
// opening and closing cash, the drill-down, the number correction and the
// printout.

#include "BooksFixture.h"

#include "books/DayBook.h"
#include "books/DayBookPrint.h"
#include "books/frmTType.h"
#include "books/frmVoucherPrint.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtVoucherDrillDown.h"
#include "ledger/TranMast.h"
#include "platform/Errors.h"
#include "printing/runtime/ReportPainter.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kDay(2024, 5, 10);

class DayBookTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        for (const char* name : {"SAVING DEPOSIT", "INTEREST PAID", "LOAN HEAD", "BALANCE TRANSFER A/C"})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, 'LIABILITY')", {QString::fromLatin1(name)});
        const std::pair<const char*, int> order[] = {{"CASH A/C", 1},       {"SHARE FEES", 2},   {"SAVING DEPOSIT", 3},
                                                     {"LOAN HEAD", 4},      {"STATE BANK", 5},   {"OFFICE RENT", 6},
                                                     {"INTEREST PAID", 7}};
        for (const auto& [name, sr] : order)
            db().exec("UPDATE Acc_Mast SET SrNo = ? WHERE Name = ?", {sr, QString::fromLatin1(name)});
        db().exec("UPDATE Acc_Mast SET Op_Dr = 500 WHERE Name = 'CASH A/C'");
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Name) VALUES ('S00001', 'M00001', 'RAMESH PATEL')");
        db().exec("INSERT INTO MMFirmms (OfficeID, Name) VALUES ('01', 'BRANCH ONE')");
        for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"lblOpSilak", "Opening Cash"}, {"lblClSilak", "Closing Cash"}, {"lblTotal", "Total"},
                 {"lblJamaVigat", "Receipts"},   {"lblUdharVigat", "Payments"},  {"lblCashJama", "Cash"},
                 {"lblCashUdhar", "Cash"},       {"lblAmount", "Amount"},        {"lblDayBook", "Day Book"}})
            session().LenguageIni.WriteValue("English", key, text);
    }

    qint64 post(const QDate& date, const QString& crAc, const QString& drAc, double crAmt, double drAmt,
                const QString& rptMod, double recNo, const QString& type = "D", const QString& kind = QString(),
                const QString& acNo = QString(), const QString& narration = QString(),
                const QString& chqNo = QString(), const QString& office = QString(), const QString& bank = QString())
    {
        TranRow r;
        r.TranDate = date;
        r.Cr_Ac = crAc;
        r.Dr_Ac = drAc;
        r.Cr_Amt = crAmt;
        r.Dr_Amt = drAmt;
        r.RptMod = rptMod;
        r.Rec_No = recNo;
        r.TranType = type;
        r.M_Type = kind.isNull() ? rptMod : kind;
        r.AcNo = acNo;
        r.Narration = narration;
        r.Chq_No = chqNo;
        r.Oid = office;
        r.BankName = bank;
        return insertTranRowNumbered(db(), r);
    }

    // The fixture day: 1,500 of cash at its start, cash receipts 700, cash
    // payments 320, transfers of 145 each way.
    struct FixtureDay {
        qint64 deposit, withdrawal, rent, journal, journalLeg2, transferOut, transferIn, handIn;
    };
    FixtureDay fixtureDay()
    {
        FixtureDay f{};
        post(kDay.addDays(-1), "SHARE FEES", "CASH A/C", 1000, 0, "CASH", 1, "R", "CASH", {}, "FEES");
        f.deposit = post(kDay, "SAVING DEPOSIT", "CASH A/C", 300, 0, "SAVE", 11, "D", "SAVE", "S00001");
        f.withdrawal = post(kDay, "SAVING DEPOSIT", "CASH A/C", 0, 120, "SAVE", 12, "W", "SAVE", "S00001");
        f.rent = post(kDay, "CASH A/C", "OFFICE RENT", 200, 0, "CASH", 5, "P", "CASH", {}, "RENT MAY");
        f.journal = post(kDay, "SHARE FEES", "STATE BANK", 30, 0, "JRNL", 3, "T", "JRNL", {}, "FEES TO BANK");
        f.journalLeg2 = post(kDay, "SHARE FEES", "STATE BANK", 20, 0, "JRNL", 3, "T", "JRNL", {}, "FEES TO BANK");
        post(kDay, "SAVING DEPOSIT", "INTEREST PAID", 10, 0, "INTE", 0, "I", "SAVE", "S00001");
        post(kDay, "SAVING DEPOSIT", "INTEREST PAID", 15, 0, "INTE", 0, "I", "SAVE", "S00001");
        f.transferOut = post(kDay, "BALANCE TRANSFER A/C", "SAVING DEPOSIT", 70, 0, "BENT", 7, "T", "SAVE", "S00001");
        f.transferIn = post(kDay, "LOAN HEAD", "BALANCE TRANSFER A/C", 70, 0, "BENT", 7, "T", "LOAN", "L00001");
        f.handIn = post(kDay, "SAVING DEPOSIT", "CASH A/C", 400, 0, "PENT", 13, "D", "SAVE", "S00002", {}, {}, "01");
        // Never on the day: an opening row, and a row of the next day.
        post(kDay, "SAVING DEPOSIT", "CASH A/C", 9999, 0, "SAVE", 0, "**", "SAVE", "S00003");
        post(kDay.addDays(1), "SAVING DEPOSIT", "CASH A/C", 777, 0, "SAVE", 14, "D", "SAVE", "S00001");
        return f;
    }

    DayBookGrid build(DayBookStyle style, const QDate& day = kDay)
    {
        return buildDayBook(session(), {day, day, style, QStringLiteral("CASH A/C")});
    }

    // Row of the grid whose cell holds the text, -1 when none.
    static int rowOf(const DayBookGrid& g, int col, const QString& text)
    {
        for (int r = 1; r < g.rowCount(); ++r)
            if (g.cell(r, col) == text)
                return r;
        return -1;
    }
};

TEST_P(DayBookTest, EveryFormBalancesReceiptsAgainstPaymentsAndCash)
{
    fixtureDay();
    for (DayBookStyle style : {DayBookStyle::Long, DayBookStyle::Short, DayBookStyle::ShortSumm}) {
        SCOPED_TRACE(int(style));
        const DayBookGrid g = build(style);
        EXPECT_EQ(g.openingCash, 1500);
        EXPECT_EQ(g.closingCash, 1880); // 1,500 + 700 - 320
        ASSERT_EQ(g.totalsRow, g.rowCount() - 2);
        const auto& t = g.rows.at(g.totalsRow);
        EXPECT_EQ(t[CrReceiptNo], "Total");
        EXPECT_EQ(t[CrCash], "2200.00");      // 700 + opening
        EXPECT_EQ(t[CrTransfer], "145.00");
        EXPECT_EQ(t[CrTotal], "2345.00");
        EXPECT_EQ(t[DrCash], "2200.00");      // 320 + closing
        EXPECT_EQ(t[DrTransfer], "145.00");
        EXPECT_EQ(t[DrTotal], "2345.00");
        // Receipts = payments + closing - opening.
        EXPECT_DOUBLE_EQ(dayBookCellValue(t[CrTotal]) - g.openingCash,
                         dayBookCellValue(t[DrTotal]) - g.closingCash + g.closingCash - g.openingCash);
        // The closing cash of a day is the opening cash of the next.
        EXPECT_EQ(build(style, kDay.addDays(1)).openingCash, g.closingCash);

        // Each head's line carries its side's total, whatever the form.
        auto headTotal = [&](int col, const char* head) {
            const int r = rowOf(g, col, QString::fromLatin1(head));
            return r < 0 ? QString("missing") : g.cell(r, col + 4);
        };
        EXPECT_EQ(headTotal(CrParticulars, "SAVING DEPOSIT"), "725.00");   // 300 + 400 + interest 25
        EXPECT_EQ(headTotal(CrParticulars, "SHARE FEES"), "50.00");
        EXPECT_EQ(headTotal(CrParticulars, "LOAN HEAD"), "70.00");
        EXPECT_EQ(headTotal(DrParticulars, "SAVING DEPOSIT"), "190.00");   // 120 + 70
        EXPECT_EQ(headTotal(DrParticulars, "OFFICE RENT"), "200.00");
        EXPECT_EQ(headTotal(DrParticulars, "STATE BANK"), "50.00");
        EXPECT_EQ(headTotal(DrParticulars, "INTEREST PAID"), "25.00");
        // The balance-transfer head and the cash head are never listed.
        EXPECT_EQ(rowOf(g, CrParticulars, "BALANCE TRANSFER A/C"), -1);
        EXPECT_EQ(rowOf(g, DrParticulars, "BALANCE TRANSFER A/C"), -1);
        EXPECT_EQ(rowOf(g, CrParticulars, "CASH A/C"), -1);
    }
    // The books are only read, and no work table is left in the database.
    EXPECT_FALSE(db().tableExists("tmpDayBook1"));
    EXPECT_FALSE(db().tableExists("tmpDayBk"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Cr_Ac = 'BALANCE TRANSFER A/C' OR "
                    "Dr_Ac = 'BALANCE TRANSFER A/C'"),
              2);
}

TEST_P(DayBookTest, TheLegsOfAMultiLineVoucherAreReadTogetherSoTheCashAndTransfersAddUp)
{
    post(kDay.addDays(-1), "SHARE FEES", "CASH A/C", 20000, 0, "CASH", 1, "R", "CASH");
    // A new loan of 20,000 paid out as the voucher writes it, each leg with
    // one head: the loan, 1,000 kept back into saving, 19,000 of cash.
    auto leg = [&](const QString& head, double cr, double dr, const QString& kind, const QString& acNo, int sid) {
        TranRow r;
        r.TranDate = kDay;
        r.Rec_No = 21;
        r.Rec_SrNo = 9;
        r.Sid = sid;
        r.Cr_Ac = head;
        r.Cr_Amt = cr;
        r.Dr_Amt = dr;
        r.M_Type = kind;
        r.AcNo = acNo;
        r.RptMod = "NEWL";
        return insertTranRowNumbered(db(), r);
    };
    const qint64 loan = leg("LOAN HEAD", 0, 20000, "LOAN", "L00001", 0);
    leg("SAVING DEPOSIT", 1000, 0, "SAVE", "S00001", 1);
    leg("CASH A/C", 19000, 0, "", "", 0);
    // A member's receipt and a loan receipt, each line against the cash.
    post(kDay, "SAVING DEPOSIT", "CASH A/C", 300, 0, "RCPT", 22, "", "SAVE", "S00001");
    post(kDay, "SHARE FEES", "CASH A/C", 50, 0, "RCPT", 22, "", "MEMB", "M00001");
    post(kDay, "LOAN HEAD", "CASH A/C", 1000, 0, "LMUL", 23, "", "LOAN", "L00001");
    post(kDay, "INTEREST PAID", "CASH A/C", 100, 0, "LMUL", 23, "", "LONI", "L00001");

    for (DayBookStyle style : {DayBookStyle::Long, DayBookStyle::Short, DayBookStyle::ShortSumm}) {
        SCOPED_TRACE(int(style));
        const DayBookGrid g = build(style);
        EXPECT_EQ(g.openingCash, 20500);
        EXPECT_EQ(g.closingCash, 2950);  // 20,500 + 1,450 - 19,000
        const auto& t = g.rows.at(g.totalsRow);
        // Opening + cash receipts = cash payments + closing; transfers match.
        EXPECT_EQ(t[CrCash], "21950.00");
        EXPECT_EQ(t[DrCash], "21950.00");
        EXPECT_EQ(t[CrTransfer], "1000.00");
        EXPECT_EQ(t[DrTransfer], "1000.00");
    }
    // The loan's line: 19,000 paid in cash, 1,000 by the saving kept back.
    const DayBookGrid g = build(DayBookStyle::Long);
    int cashLine = -1, transferLine = -1;
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.cell(r, DrRno) == QString::number(loan)) {
            if (g.cell(r, DrCash) == "19000.00")
                cashLine = r;
            if (g.cell(r, DrTransfer) == "1000.00")
                transferLine = r;
        }
    EXPECT_GT(cashLine, 0);
    EXPECT_GT(transferLine, 0);
}

TEST_P(DayBookTest, DetailListsEntriesAndSumsInterestIntoAStatementLine)
{
    const FixtureDay f = fixtureDay();
    const DayBookGrid g = build(DayBookStyle::Long);
    // Opening on row 1; the first receipt head on row 4 (SHARE FEES, SrNo 2).
    EXPECT_EQ(g.cell(1, CrParticulars), "Opening Cash");
    EXPECT_EQ(g.cell(1, CrCash), "1500.00");
    EXPECT_EQ(g.cell(1, CrTotal), "1500.00");
    EXPECT_EQ(g.cell(4, CrParticulars), "SHARE FEES");
    EXPECT_EQ(g.cell(3, DrParticulars), "SAVING DEPOSIT");

    const int deposit = rowOf(g, CrRno, QString::number(f.deposit));
    ASSERT_GT(deposit, 0);
    EXPECT_EQ(g.cell(deposit, CrParticulars), "RAMESH PATEL - (S00001)");
    EXPECT_EQ(g.cell(deposit, CrReceiptNo), "11");
    EXPECT_EQ(g.cell(deposit, CrCash), "300.00");
    EXPECT_EQ(g.cell(deposit, CrTransfer), " ");
    EXPECT_EQ(g.cell(deposit, CrTotal), " ");

    // The two interest rows: one statement line on each side, without a row.
    const int statement = rowOf(g, CrParticulars, "AS PER STATEMENT");
    ASSERT_GT(statement, 0);
    EXPECT_EQ(g.cell(statement, CrReceiptNo), "-");
    EXPECT_EQ(g.cell(statement, CrTransfer), "25.00");
    EXPECT_EQ(g.cell(statement, CrRno), "");
    EXPECT_GT(rowOf(g, DrParticulars, "AS PER STATEMENT"), 0);

    // The hand-in of an office: one office line.
    const int office = rowOf(g, CrParticulars, "BRANCH ONE");
    ASSERT_GT(office, 0);
    EXPECT_EQ(g.cell(office, CrCash), "400.00");
    EXPECT_EQ(g.cell(office, CrRno), "");

    // A cash voucher reads as its narration, on the payment side.
    const int rent = rowOf(g, DrRno, QString::number(f.rent));
    ASSERT_GT(rent, 0);
    EXPECT_EQ(g.cell(rent, DrParticulars), "RENT MAY");
    EXPECT_EQ(g.cell(rent, DrCash), "200.00");
    EXPECT_EQ(g.cell(g.closingRow, DrParticulars), "Closing Cash");
    EXPECT_EQ(g.cell(g.closingRow, DrCash), "1880.00");
}

TEST_P(DayBookTest, ASplitLoanReceiptListsItsHolderAndNumberWhateverItsLegsTypes)
{
    db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('M00002', 'SURESH SHAH')");
    db().exec("INSERT INTO LoanMast (Lno, Mno, LoanType) VALUES ('L00001', 'M00002', 'Member Loan')");
    // Its principal and interest legs, of the loans' receipt type "R".
    const qint64 principal = post(kDay, "LOAN HEAD", "CASH A/C", 1000, 0, "LMUL", 21, "R", "LOAN", "L00001");
    const qint64 interest = post(kDay, "INTEREST PAID", "CASH A/C", 80, 0, "LMUL", 21, "R", "LONI", "L00001");
    const DayBookGrid g = build(DayBookStyle::Long);
    for (const qint64 rno : {principal, interest}) {
        const int line = rowOf(g, CrRno, QString::number(rno));
        ASSERT_GT(line, 0) << "the leg " << rno << " is not listed as itself";
        EXPECT_EQ(g.cell(line, CrParticulars), "SURESH SHAH - (L00001)");
        EXPECT_EQ(g.cell(line, CrReceiptNo), "21");
    }
    EXPECT_EQ(rowOf(g, CrParticulars, "AS PER STATEMENT"), -1);
}

TEST_P(DayBookTest, RowsStandWhereTheFormPutsThem)
{
    for (const char* head : {"HEAD A", "HEAD B", "HEAD X"})
        db().exec("INSERT INTO Acc_Mast (Name, AType, SrNo) VALUES (?, 'INCOME', 20)", {QString::fromLatin1(head)});
    db().exec("UPDATE Acc_Mast SET SrNo = 21 WHERE Name = 'HEAD B'");
    post(kDay, "HEAD A", "CASH A/C", 100, 0, "CASH", 1, "D");
    post(kDay, "HEAD A", "CASH A/C", 50, 0, "CASH", 2, "D");
    post(kDay, "HEAD B", "CASH A/C", 25, 0, "CASH", 3, "D");
    post(kDay, "CASH A/C", "HEAD X", 10, 0, "CASH", 4, "P");

    const struct {
        DayBookStyle style;
        int a, b, x, closing, rows;
    } cases[] = {{DayBookStyle::Long, 4, 9, 3, 11, 15}, {DayBookStyle::Short, 3, 5, 2, 7, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.style));
        const DayBookGrid g = build(c.style);
        EXPECT_EQ(g.cell(c.a, CrParticulars), "HEAD A");
        EXPECT_EQ(g.cell(c.a, CrTotal), "150.00");
        EXPECT_EQ(g.cell(c.b, CrParticulars), "HEAD B");
        EXPECT_EQ(g.cell(c.b, CrTotal), "25.00");
        EXPECT_EQ(g.cell(c.x, DrParticulars), "HEAD X");
        EXPECT_EQ(g.cell(c.x, DrTotal), "10.00");
        EXPECT_EQ(g.closingRow, c.closing);
        EXPECT_EQ(g.totalsRow, c.closing + 2);
        EXPECT_EQ(g.rowCount(), c.rows);
        if (c.style == DayBookStyle::Long) {
            EXPECT_EQ(g.cell(5, CrCash), "100.00");
            EXPECT_EQ(g.cell(6, CrCash), "50.00");
            EXPECT_EQ(g.cell(10, CrCash), "25.00");
            EXPECT_EQ(g.cell(4, DrCash), "10.00");
        }
    }
    // A day without movements: opening, closing and totals alone.
    const DayBookGrid empty = build(DayBookStyle::Long, kDay.addDays(-3));
    EXPECT_EQ(empty.closingRow, 3);
    EXPECT_EQ(empty.totalsRow, 5);
    EXPECT_EQ(empty.rowCount(), 7);
    EXPECT_EQ(empty.cell(1, CrCash), "500.00");
    EXPECT_EQ(empty.cell(5, CrCash), "500.00");
    EXPECT_EQ(empty.cell(5, CrTransfer), "");
}

TEST_P(DayBookTest, SummarySumsRoutineEntriesAndTheEntriesOfACheque)
{
    post(kDay, "SAVING DEPOSIT", "CASH A/C", 100, 0, "SAVE", 21, "D", "SAVE", "S00001");
    post(kDay, "SAVING DEPOSIT", "CASH A/C", 200, 0, "SAVE", 22, "D", "SAVE", "S00001");
    // Two entries of one cheque, and one of a type the summary keeps single.
    post(kDay, "SAVING DEPOSIT", "STATE BANK", 40, 0, "SAVE", 23, "D", "SAVE", "S00001", {}, "445566", {}, "SBI");
    post(kDay, "SAVING DEPOSIT", "STATE BANK", 60, 0, "SAVE", 24, "D", "SAVE", "S00001", {}, "445566", {}, "SBI");
    post(kDay, "SAVING DEPOSIT", "CASH A/C", 5, 0, "SAVE", 25, "R", "SAVE", "S00001");

    QList<DayBookLine> lines = readDayBookLines(session(), "CASH A/C", kDay, kDay);
    compactDayBookLines(lines, DayBookStyle::ShortSumm, "English");
    const QList<DayBookLine> credits = dayBookSide(lines, true);
    QStringList seen;
    for (const DayBookLine& l : credits)
        seen << QString("%1|%2|%3").arg(l.narration).arg(l.cr).arg(l.rno != 0 ? "entry" : "sum");
    EXPECT_EQ(seen, (QStringList{"AS PER STATEMENT|300|sum", "SBI 445566|100|sum", "|5|entry"}));

    // Detail keeps them single; only the recovery becomes a statement line.
    lines = readDayBookLines(session(), "CASH A/C", kDay, kDay);
    compactDayBookLines(lines, DayBookStyle::Long, "English");
    EXPECT_EQ(dayBookSide(lines, true).size(), 5);
}

TEST_P(DayBookTest, HeadsAndAccountsSpeltInAnotherCaseListAsTheirOwn)
{
    // Heads and account numbers as a row may spell them: the head's own
    // name, its cash and its holder are those of the head and the account.
    const qint64 deposit = post(kDay, "saving deposit", "Cash A/c", 300, 0, "SAVE", 31, "D", "SAVE", "s00001");
    // A number with a quote and a backslash in it reads its holder too.
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name) VALUES (?, 'M00001', 'QUOTED HOLDER')", {QString("Q\"\\7")});
    const qint64 quoted = post(kDay, "SAVING DEPOSIT", "STATE BANK", 0, 4, "SAVE", 32, "W", "SAVE", "Q\"\\7");
    const qint64 transfer = post(kDay, "balance transfer a/c", "Loan Head", 70, 0, "BENT", 7, "T", "LOAN", "L00001");
    post(kDay, "SHARE FEES", "state bank", 25, 0, "JRNL", 4, "T", "JRNL", {}, "FEES TO BANK");
    // A head that is no head: the row lists under its other head alone, or
    // not at all when that is the cash head.
    post(kDay, "NO SUCH HEAD", "CASH A/C", 5, 0, "CASH", 8, "R", "CASH", {}, "STRAY");
    const qint64 stray = post(kDay, "no such head", "OFFICE RENT", 0, 9, "CASH", 9, "P", "CASH", {}, "STRAY TOO");

    QStringList seen;
    for (const DayBookLine& l : readDayBookLines(session(), "CASH A/C", kDay, kDay))
        seen << QString("%1|%2|%3|%4|%5").arg(l.rno).arg(l.name, l.ct).arg(l.cr).arg(l.dr);
    EXPECT_EQ(seen, (QStringList{QString("%1|SAVING DEPOSIT|C|300|0").arg(deposit),
                                 QString("%1|SAVING DEPOSIT|T|0|4").arg(quoted),
                                 QString("%1|SHARE FEES|T|25|0").arg(transfer + 1),
                                 QString("%1|STATE BANK|T|4|0").arg(quoted),
                                 QString("%1|LOAN HEAD|T|0|70").arg(transfer),
                                 QString("%1|STATE BANK|T|0|25").arg(transfer + 1),
                                 QString("%1|OFFICE RENT|T|9|0").arg(stray)}));

    const DayBookGrid g = build(DayBookStyle::Long);
    const int row = rowOf(g, CrRno, QString::number(deposit));
    ASSERT_GT(row, 0);
    EXPECT_EQ(g.cell(row, CrParticulars), "RAMESH PATEL - (s00001)");
    EXPECT_EQ(g.cell(row, CrCash), "300.00");
    const int quotedRow = rowOf(g, DrRno, QString::number(quoted));
    ASSERT_GT(quotedRow, 0);
    EXPECT_EQ(g.cell(quotedRow, DrParticulars), "QUOTED HOLDER - (Q\"\\7)");
    EXPECT_EQ(g.closingCash, 500 + 300 + 5);
}

TEST_P(DayBookTest, ALineOpensItsVoucherOrItsVoucherPrint)
{
    const FixtureDay f = fixtureDay();
    const VoucherScreens saved = voucherScreens();
    QList<QPair<QString, double>> opened;
    // The probe's screens that are still there when the test ends go with it.
    QList<QPointer<QWidget>> made;
    const auto removeMade = qScopeGuard([&made] {
        for (const QPointer<QWidget>& w : made)
            delete w.data();
    });
    auto probe = [&opened, &made](const char* code) {
        return VoucherScreen{"frmProbe", VoucherKey::Rno, [&opened, &made, code](Session&, QWidget*, double rcptNo) {
                                 opened.append({QString::fromLatin1(code), rcptNo});
                                 auto* w = new QWidget;
                                 w->setAttribute(Qt::WA_DeleteOnClose);
                                 made << w;
                                 return w;
                             }};
    };
    voucherScreens().add("SAVE", probe("SAVE"));
    voucherScreens().add("PENT", probe("PENT"));
    voucherScreens().add("BENT", probe("BENT"));

    auto s = open<frmTType>();
    s->setDay(kDay);
    s->cmdShow_Click();
    const DayBookGrid& g = s->grid();
    const int deposit = rowOf(g, CrRno, QString::number(f.deposit));
    s->openLine(deposit, CrParticulars);
    EXPECT_EQ(opened, (QList<QPair<QString, double>>{{"SAVE", double(f.deposit)}}));

    // A balance transfer is not opened from the day book.
    dialogs().clear();
    s->openLine(rowOf(g, DrRno, QString::number(f.transferOut)), DrCash);
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text, unknownVoucherMessage());

    // A hand-in inside an office line has no row of its own; alone it opens
    // while AutoPost is "N", and is refused otherwise.
    db().exec("UPDATE TranMast SET Oid = NULL WHERE Rno = ?", {f.handIn});
    s->cmdShow_Click();
    const int handIn = rowOf(s->grid(), CrRno, QString::number(f.handIn));
    ASSERT_GT(handIn, 0);
    session().PolicyIni.WriteValue("PIPG", "AutoPost", "Y");
    dialogs().clear();
    s->openLine(handIn, CrReceiptNo);
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text, dayBookAutoPostMessage());
    EXPECT_EQ(dialogs().messages[0].title, "Error");
    session().PolicyIni.WriteValue("PIPG", "AutoPost", "N");
    s->openLine(handIn, CrReceiptNo);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.last().first, "PENT");

    // A head line: the payment voucher of its total.
    dialogs().clear();
    const int rent = rowOf(s->grid(), DrParticulars, "OFFICE RENT");
    s->openLine(rent, DrTotal);
    frmVoucherPrint* voucher = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmVoucherPrint*>(w))
            voucher = v;
    ASSERT_NE(voucher, nullptr);
    EXPECT_EQ(voucher->VType(), "Dr");
    EXPECT_EQ(shownText(*voucher, "txtAcName"), "OFFICE RENT");
    EXPECT_EQ(shownText(*voucher, "txtAmount"), "200.00");
    EXPECT_EQ(shownText(*voucher, "dtpDate"), "10/05/2024");
    voucher->close();
    // A blank line does nothing.
    s->openLine(2, CrParticulars);
    EXPECT_TRUE(dialogs().messages.isEmpty());
    voucherScreens() = saved;
}

TEST_P(DayBookTest, ACorrectedNumberMovesEveryLegOfTheVoucherAndIsLogged)
{
    const FixtureDay f = fixtureDay();
    logInAdministrator();
    auto s = open<frmTType>();
    s->setDay(kDay);
    s->cmdShow_Click();
    QTableWidget* table = s->MSFDayBook();

    // Edit mode off: no cell can be typed over.
    const int journal = rowOf(s->grid(), DrRno, QString::number(f.journal));
    ASSERT_GT(journal, 0);
    table->setCurrentCell(journal - 1, DrVoucherNo);
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QTest::keyClick(s.get(), Qt::Key_F12);
    EXPECT_TRUE(s->ReceiptEditMode());
    table->setCurrentCell(journal - 1, DrCash);
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    table->setCurrentCell(journal - 1, DrVoucherNo);
    EXPECT_NE(table->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Letters are refused and change nothing.
    table->item(journal - 1, DrVoucherNo)->setText("3a");
    EXPECT_EQ(table->item(journal - 1, DrVoucherNo)->text(), "3");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'JRNL' AND Rec_No = 3"), 2);

    table->item(journal - 1, DrVoucherNo)->setText("0123");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'JRNL' AND Rec_No = 123"), 2);
    EXPECT_TRUE(sessionLog().contains("renumbered JRNL voucher 3 to 123 (2 rows"));
    // The grid shows the number of every leg afresh.
    const int leg2 = rowOf(s->grid(), DrRno, QString::number(f.journalLeg2));
    EXPECT_EQ(s->grid().cell(leg2, DrVoucherNo), "123");

    // A number another voucher of the series carries is refused: 12 is the
    // withdrawal's receipt.
    dialogs().clear();
    EXPECT_THROW(renumberDayBookEntry(session(), f.deposit, "12"), Refused);
    EXPECT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(value("SELECT Rec_No FROM TranMast WHERE Rno = ?", {f.deposit}).toDouble(), 11);
    QTest::keyClick(s.get(), Qt::Key_F12);
    EXPECT_FALSE(s->ReceiptEditMode());
}

TEST_P(DayBookTest, ACorrectionIsRefusedWithoutTheRightOrOnAClosedDay)
{
    const FixtureDay f = fixtureDay();
    const struct {
        const char* what;
        std::function<void()> prepare;
    } cases[] = {
        {"not logged in", [] {}},
        {"no right", [this] {
             session().CurrentUser = "clerk";
             session().CurrentUserIsAdmin = false;
         }},
        {"closed day", [this] {
             logInAdministrator();
             session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        dialogs().clear();
        EXPECT_THROW(renumberDayBookEntry(session(), f.rent, "55"), Refused);
        EXPECT_FALSE(dialogs().messages.isEmpty());
        EXPECT_EQ(value("SELECT Rec_No FROM TranMast WHERE Rno = ?", {f.rent}).toDouble(), 5);
    }
}

TEST_P(DayBookTest, TheScreenShowsTheDayAndMovesIt)
{
    fixtureDay();
    auto s = open<frmTType>();
    EXPECT_EQ(s->cashHead(), "CASH A/C");
    EXPECT_EQ(s->MSFDayBook()->rowCount(), 0);
    EXPECT_EQ(s->MSFDayBook()->horizontalHeaderItem(0)->text(), "Receipts");
    type(*s, "dtpFrom", "10/05/2024");
    click(*s, "cmdShow");
    EXPECT_EQ(s->grid().cell(1, CrCash), "1500.00");
    EXPECT_EQ(s->MSFDayBook()->rowCount(), s->grid().rowCount() - 1);
    EXPECT_TRUE(s->MSFDayBook()->item(0, CrTotal)->font().bold());

    click(*s, "cmdNext");
    EXPECT_EQ(edit(*s, "dtpFrom")->text(), "11/05/2024");
    EXPECT_EQ(s->grid().cell(1, CrCash), "1880.00");
    click(*s, "cmdFirst");
    EXPECT_EQ(edit(*s, "dtpFrom")->text(), "01/04/2024");

    // A day after the working date: message 43 when the picker is left.
    type(*s, "dtpFrom", "20/06/2024");
    focus(*s, "cmdShow");
    EXPECT_EQ(messagesNumbered(43), 1);

    // An empty From is refused in words, the day shown before kept; the
    // older day book alike.
    type(*s, "dtpFrom", "10/05/2024");
    click(*s, "cmdShow");
    for (QWidget* screen : std::initializer_list<QWidget*>{s.get(), open<frmTTypeDayBook>().release()}) {
        std::unique_ptr<QWidget> owned(screen == s.get() ? nullptr : screen);
        SCOPED_TRACE(screen->objectName().toStdString());
        dialogs().clear();
        // Emptied with Backspace: Delete removes the day book's entry.
        auto* from = edit(*screen, "dtpFrom");
        from->setFocus();
        from->selectAll();
        QTest::keyClick(from, Qt::Key_Backspace);
        ASSERT_EQ(from->text(), "");
        click(*screen, "cmdShow");
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_EQ(dialogs().messages[0].text, "From is empty: type the day as dd/mm/yyyy.");
    }
    EXPECT_EQ(s->grid().cell(1, CrCash), "1500.00");

    // Opened for a day from a ledger line: already built.
    std::unique_ptr<QWidget> forDay(openfrmTTypeForDay(session(), nullptr, kDay));
    forDay->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(static_cast<frmTType*>(forDay.get())->grid().closingCash, 1880);
}

TEST_P(DayBookTest, ThePrintedDayBookCarriesTheColumnsAndTotalsAndRendersToPdf)
{
    fixtureDay();
    session().ReptIni.WriteValue("DayBook", "FontName", "Arial");
    session().ReptIni.WriteValue("DayBook", "FontSize", "8");
    const DayBookGrid g = build(DayBookStyle::Long);
    for (const char* type : {"1", "2"}) {
        SCOPED_TRACE(type);
        session().ReptIni.WriteValue("DayBook", "Type", type);
        const ReportDocument d = dayBookDocument(session(), g, kDay, type);
        ASSERT_GE(d.pageCount(), 1);
        EXPECT_EQ(d.texts("lblHead1").value(0), session().CompName);
        EXPECT_EQ(d.texts("lblHead2").value(0), "Day Book for the Date  10/05/2024");
        EXPECT_EQ(d.texts("lblJDetail").value(0), "Receipts");
        EXPECT_EQ(d.texts("lblJCash").value(0), QString(type == QString("1") ? "Cash" : "Amount"));
        EXPECT_EQ(d.texts("lbl1"), QStringList{"Total"});
        EXPECT_EQ(d.texts("lbl6"), QStringList{"Total"});
        EXPECT_EQ(d.texts("lbl5"), QStringList{"2345.00"});
        EXPECT_EQ(d.texts("lbl10"), QStringList{"2345.00"});
        EXPECT_EQ(d.texts("lbl4").isEmpty(), type == QString("2"));
        EXPECT_TRUE(d.texts("txtJTotl1").contains("1500.00"));
        EXPECT_TRUE(d.texts("txtUTotl1").contains("1880.00"));
        EXPECT_TRUE(d.texts("txtJDetail").contains("RAMESH PATEL - (S00001)"));

        QTemporaryDir dir;
        const QString pdf = dir.filePath("daybook.pdf");
        writeReportPdf(d, pdf);
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
    }
    EXPECT_THROW(dayBookDocument(session(), g, kDay, "3"), KoviraError);

    // The Print button previews it.
    auto s = open<frmTType>();
    s->setDay(kDay);
    s->cmdShow_Click();
    dialogs().clear();
    click(*s, "cmdPrint");
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_EQ(dialogs().previews[0].texts("lbl5"), QStringList{"2345.00"});
}

TEST_P(DayBookTest, TheBatchPrintsTheBookOfEveryDayOfTheRange)
{
    fixtureDay();
    auto ledger = [this] {
        QStringList rows;
        QSqlQuery q = db().query("SELECT Rno, Cr_Ac, Dr_Ac, Cr_Amt, Dr_Amt, Rec_No, TranDate FROM TranMast ORDER BY Rno");
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < 7; ++c)
                cells << q.value(c).toString();
            rows << cells.join('|');
        }
        return rows;
    };
    const QStringList before = ledger();
    dialogs().printers = QStringList{"DayBook", "Office"};
    dialogs().defaultPrinter = "Office";
    frmTTypePrint s(session());
    s.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_FALSE(s.findChild<QWidget*>("cmdPrint")->isVisibleTo(&s));
    EXPECT_EQ(s.findChild<QWidget*>("cmdNext"), nullptr);

    // Five days, the first and the last without entries: a page each, in
    // the order of the days.
    s.form().setText("dtpFromDate", "08/05/2024");
    s.form().setText("dtpToDate", "12/05/2024");
    s.runBatch();
    const QStringList days{"08/05/2024", "09/05/2024", "10/05/2024", "11/05/2024", "12/05/2024"};
    ASSERT_EQ(dialogs().printed.size(), 5);
    EXPECT_TRUE(dialogs().previews.isEmpty());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dialogs().printed[i].texts("lblHead2").value(0), "Day Book for the Date  " + days[i]);
        EXPECT_GE(dialogs().printed[i].pageCount(), 1);
        EXPECT_EQ(dialogs().printed[i].printerName, ""); // the default printer
    }
    // The balance transfers' rows are listed under their head in the
    // batch (70 on each side more than the day's screen shows)...
    EXPECT_EQ(dialogs().printed[2].texts("lbl5"), QStringList{"2415.00"});
    EXPECT_EQ(s.findChild<QLabel*>("Label1")->text(), "12/05/2024");
    EXPECT_EQ(s.grid().openingCash, 2657);
    ASSERT_FALSE(dialogs().messages.isEmpty());
    EXPECT_EQ(dialogs().messages.last().text, "5 of 5 days printed.");
    s.setDay(kDay);
    s.cmdShow_Click();
    EXPECT_GT(rowOf(s.grid(), CrParticulars, "BALANCE TRANSFER A/C"), 0);
    EXPECT_GT(rowOf(s.grid(), DrParticulars, "BALANCE TRANSFER A/C"), 0);
    // ... and the ledger is as it was.
    EXPECT_EQ(ledger(), before);

    // One day.
    dialogs().clear();
    s.form().setText("dtpFromDate", "09/05/2024");
    s.form().setText("dtpToDate", "09/05/2024");
    s.runBatch();
    ASSERT_EQ(dialogs().printed.size(), 1);
    EXPECT_EQ(dialogs().printed[0].texts("lblHead2").value(0), "Day Book for the Date  09/05/2024");

    // The printer fails on the third day: the day is named, the days after
    // it still print.
    dialogs().clear();
    int printing = 0;
    dialogs().beforePrint = [&](const ReportDocument&) {
        if (++printing == 3)
            throw KoviraError("The printer (default) cannot print.");
    };
    s.form().setText("dtpFromDate", "08/05/2024");
    s.form().setText("dtpToDate", "12/05/2024");
    s.runBatch();
    ASSERT_EQ(dialogs().printed.size(), 4);
    EXPECT_EQ(dialogs().printed[2].texts("lblHead2").value(0), "Day Book for the Date  11/05/2024");
    EXPECT_EQ(dialogs().printed[3].texts("lblHead2").value(0), "Day Book for the Date  12/05/2024");
    EXPECT_FALSE(dialogs().errors.isEmpty());
    ASSERT_FALSE(dialogs().messages.isEmpty());
    EXPECT_EQ(dialogs().messages.last().text, "4 of 5 days printed. Not printed: 10/05/2024.");

    // A range whose first day is after its last prints nothing, and says so.
    dialogs().clear();
    s.form().setText("dtpFromDate", "12/05/2024");
    s.form().setText("dtpToDate", "11/05/2024");
    s.runBatch();
    EXPECT_TRUE(dialogs().printed.isEmpty());
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("nothing was printed")) << dialogs().messages[0].text.toStdString();
    EXPECT_EQ(ledger(), before);

    // A day left empty, or one that is no date, prints nothing and says which.
    const struct {
        const char* from;
        const char* to;
        const char* said;
    } refused[] = {
        {"", "12/05/2024", "From is empty"},
        {"08/05/2024", "", "To is empty"},
        {"", "", "From is empty"},
        {"31/02/2024", "12/05/2024", "From: \"31/02/2024\" is not a date"},
        {"08/05/2024", "12.05.2024", "To: \"12.05.2024\" is not a date"},
    };
    for (const auto& r : refused) {
        dialogs().clear();
        s.form().setText("dtpFromDate", r.from);
        s.form().setText("dtpToDate", r.to);
        s.runBatch();
        EXPECT_TRUE(dialogs().printed.isEmpty()) << r.from << " " << r.to;
        ASSERT_EQ(dialogs().messages.size(), 1) << r.from << " " << r.to;
        EXPECT_TRUE(dialogs().messages[0].text.startsWith(r.said)) << dialogs().messages[0].text.toStdString();
    }

    // The screen opens on the working day.
    frmTTypePrint fresh(session());
    EXPECT_EQ(fresh.form().text("dtpFromDate"), session().workingDay().toString("dd/MM/yyyy"));
    EXPECT_EQ(fresh.form().text("dtpToDate"), session().workingDay().toString("dd/MM/yyyy"));
}

TEST_P(DayBookTest, TheOlderBookListsEachHeadOfARowAsCashOrTransfer)
{
    // Each line as head:TrAmt:CsAmt; the cash head typed in another case
    // and with a trailing blank is still the cash head.
    const struct {
        const char* what;
        const char* cr;
        const char* dr;
        double crAmt, drAmt;
        const char* type;
        QStringList first, second;
    } cases[] = {
        {"cash credit", "SAVING DEPOSIT", "CASH A/C", 100, 0, "D", {"SAVING DEPOSIT:0:100"}, {}},
        {"cash debit", "SAVING DEPOSIT", "CASH A/C", 0, 50, "W", {}, {"SAVING DEPOSIT:0:50"}},
        {"cash head credited", "CASH A/C", "OFFICE RENT", 200, 0, "P", {}, {"OFFICE RENT:0:200"}},
        {"cash head debited, no other head", "", "CASH A/C", 0, 30, "W", {"CASH A/C:0:30"}, {}},
        {"transfer", "LOAN HEAD", "SAVING DEPOSIT", 70, 0, "T", {"LOAN HEAD:70:0"}, {"SAVING DEPOSIT:70:0"}},
        {"transfer, debit row", "LOAN HEAD", "SAVING DEPOSIT", 0, 40, "T", {"SAVING DEPOSIT:40:0"},
         {"LOAN HEAD:40:0"}},
        {"credit and debit amounts", "LOAN HEAD", "SAVING DEPOSIT", 25, 60, "T", {"LOAN HEAD:25:0"},
         {"SAVING DEPOSIT:25:0"}},
        {"opening row", "SAVING DEPOSIT", "CASH A/C", 999, 0, "**", {}, {}},
    };
    auto texts = [](const QList<OlderDayBookLine>& lines) {
        QStringList t;
        for (const OlderDayBookLine& l : lines)
            t << QString("%1:%2:%3").arg(l.crAc).arg(l.trAmt.toDouble()).arg(l.csAmt.toDouble());
        return t;
    };
    QDate day = kDay;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        day = day.addDays(1);
        post(day, c.cr, c.dr, c.crAmt, c.drAmt, "SAVE", 1, c.type, "SAVE", "S00001", {}, {}, "01");
        const OlderDayBook book = buildOlderDayBook(session(), "cash a/c ", day);
        EXPECT_EQ(texts(book.tmpDayBook1), c.first);
        EXPECT_EQ(texts(book.tmpDayBook2), c.second);
        for (const OlderDayBookLine& l : book.tmpDayBook1 + book.tmpDayBook2) {
            EXPECT_EQ(l.name, "RAMESH PATEL");
            EXPECT_EQ(l.firmName.toString(), "BRANCH ONE");
        }
    }
    // A member's row without an account carries the member's name; a row
    // without an office no office.
    db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('M00009', 'SITA SHAH')");
    day = day.addDays(1);
    TranRow r;
    r.TranDate = day;
    r.Cr_Ac = "SHARE FEES";
    r.Dr_Ac = "CASH A/C";
    r.Cr_Amt = 10;
    r.RptMod = "SHAR";
    r.TranType = "D";
    r.M_Type = "SHAR";
    r.Mno = "M00009";
    insertTranRow(db(), r);
    const OlderDayBook member = buildOlderDayBook(session(), "CASH A/C", day);
    ASSERT_EQ(member.tmpDayBook1.size(), 1);
    EXPECT_EQ(member.tmpDayBook1[0].name, "SITA SHAH");
    EXPECT_TRUE(member.tmpDayBook1[0].firmName.isNull());
    // The lines are the run's own: nothing is left in the database.
    EXPECT_FALSE(db().tableExists("tmpDayBook1"));
    EXPECT_FALSE(db().tableExists("tmpDayBook2"));
}

TEST_P(DayBookTest, TheOlderScreenMovesTheDayAndGoBuildsIt)
{
    post(kDay, "SAVING DEPOSIT", "CASH A/C", 100, 0, "SAVE", 1, "D", "SAVE", "S00001");
    frmTTypeDayBook s(session());
    s.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(s.windowTitle(), "Day Book");
    EXPECT_EQ(s.cashHead(), "CASH A/C");
    EXPECT_EQ(s.findChild<QPushButton*>("cmdCancel")->text(), "Close");
    const struct {
        const char* day;
        const char* button;
        const char* moved;
    } moves[] = {
        {"01/03/2024", "cmdPrevious", "29/02/2024"},
        {"31/12/2024", "cmdNext", "01/01/2025"},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.button);
        s.form().setText("dtpFrom", m.day);
        QTest::mouseClick(s.findChild<QPushButton*>(m.button), Qt::LeftButton);
        EXPECT_EQ(s.form().text("dtpFrom"), m.moved);
    }
    // The moves build nothing, and neither do Print and the options.
    QTest::mouseClick(s.findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    EXPECT_TRUE(s.lines().tmpDayBook1.isEmpty());
    EXPECT_TRUE(dialogs().previews.isEmpty());
    EXPECT_TRUE(dialogs().printed.isEmpty());

    s.form().setText("dtpFrom", "10/05/2024");
    s.form().setText("txtAcName", "cash a/c");
    QTest::mouseClick(s.findChild<QPushButton*>("cmdShow"), Qt::LeftButton);
    ASSERT_EQ(s.lines().tmpDayBook1.size(), 1);
    EXPECT_EQ(s.lines().tmpDayBook1[0].csAmt.toDouble(), 100);
    EXPECT_TRUE(s.lines().tmpDayBook2.isEmpty());
}

// The print lines of a grid, without a database.
class DayBookPrintLinesTest : public ::testing::Test {
protected:
    static DayBookGrid gridOf(int bodyRows)
    {
        DayBookGrid g;
        g.rows.resize(bodyRows + 3);
        for (int r = 1; r <= bodyRows; ++r) {
            g.rows[r][CrParticulars] = QString("entry %1").arg(r);
            g.rows[r][CrCash] = "10.00";
            g.rows[r][CrTotal] = " ";
            g.rows[r][DrTransfer] = "1.00";
            g.rows[r][DrTotal] = " ";
        }
        return g;
    }
    static DayBookPrintSettings settings(const QString& lines, const QString& footer)
    {
        DayBookPrintSettings s;
        s.detailWidth = 1000;
        s.measure = [](const QString& t) { return 100.0 * t.size(); }; // ten characters to a line
        s.howManyLine = lines;
        s.footerStyle = footer;
        s.totalCaption = "Total";
        s.carriedCaption = "Balance C/F";
        s.broughtCaption = "Balance B/F";
        return s;
    }
};

TEST_F(DayBookPrintLinesTest, LongParticularsWrapAndHeadLinesDoNot)
{
    DayBookGrid g = gridOf(2);
    g.rows[1][CrParticulars] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ      "; // three lines, trailing blanks dropped
    g.rows[2][CrParticulars] = "A VERY LONG HEAD NAME";
    g.rows[2][CrTotal] = "50.00";
    ReportRows b;
    FillPrintBuffer(b, g, settings("", ""));
    ASSERT_EQ(b.rowCount(), 4);
    EXPECT_EQ(b.text(0, "JDetail"), "ABCDEFGHIJ");
    EXPECT_EQ(b.text(0, "JCash"), "10.00");
    EXPECT_EQ(b.text(1, "JDetail"), "KLMNOPQRST");
    EXPECT_EQ(b.text(1, "JCash"), "");
    EXPECT_EQ(b.text(2, "JDetail"), "UVWXYZ");
    EXPECT_EQ(b.text(3, "JDetail1"), "A VERY LONG HEAD NAME");
    EXPECT_EQ(b.text(3, "JTotl1"), "50.00");
    // The payment side runs in step with the grid: its second line is the
    // second grid row.
    EXPECT_EQ(b.text(1, "UTran"), "1.00");
    EXPECT_EQ(b.text(2, "UTran"), "");

    // A grid with no lines but the totals prints nothing.
    FillPrintBuffer(b, gridOf(0), settings("10", "1"));
    EXPECT_EQ(b.rowCount(), 0);
}

TEST_F(DayBookPrintLinesTest, PagesEndAsTheFooterStyleSays)
{
    ReportRows b;
    FillPrintBuffer(b, gridOf(30), settings("10", "1"));
    // A total after the 13th data line and after 8 more; each covers its page.
    QList<int> totals;
    for (int r = 0; r < b.rowCount(); ++r)
        if (b.text(r, "JDetail") == "Total")
            totals << r;
    ASSERT_GE(totals.size(), 2);
    EXPECT_EQ(totals[0], 13);
    EXPECT_EQ(b.text(13, "JCash"), "130.00");
    EXPECT_EQ(b.text(13, "UTran"), "13.00");
    EXPECT_TRUE(b.pageBreakAfter(14));
    EXPECT_EQ(totals[1], 13 + 2 + 8);
    EXPECT_EQ(b.text(totals[1], "JCash"), "80.00");

    FillPrintBuffer(b, gridOf(30), settings("10", "2"));
    EXPECT_EQ(b.text(13, "JDetail"), "Balance C/F");
    EXPECT_EQ(b.text(13, "FootLine1"), QString(157, QChar(0x00AF)));
    EXPECT_EQ(b.text(14, "JDetail"), "Balance B/F");
    EXPECT_EQ(b.text(14, "JCash"), "130.00");
    EXPECT_EQ(b.text(14 + 13, "JDetail"), "Balance C/F"); // twelve data lines later
    EXPECT_EQ(b.text(14 + 13, "JCash"), "250.00");         // the sums run on

    // Type 2: a transfer stands in the amount column, marked.
    DayBookPrintSettings two = settings("", "");
    two.layoutType = "2";
    FillPrintBuffer(b, gridOf(1), two);
    EXPECT_EQ(b.text(0, "UCash"), "1.00");
    EXPECT_EQ(b.text(0, "DTr"), "T");

    // No page ends without a number of lines, or with another style.
    for (const auto& [lines, footer] : {std::pair{"", "1"}, std::pair{"x", "1"}, std::pair{"10", "7"}}) {
        FillPrintBuffer(b, gridOf(30), settings(lines, footer));
        EXPECT_EQ(b.rowCount(), 30) << lines << footer;
    }
}

} // namespace

KOVIRA_INSTANTIATE_ENGINES(DayBookTest);
