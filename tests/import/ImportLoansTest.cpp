// The imports of the former loans and of the loans against daily deposits.

#include "ImportFixture.h"

#include "core/NumberFormat.h"
#include "import/ImportDispatch.h"
#include "import/ImportLoans.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/PostingChecks.h"
#include "loans/LoanAccounts.h"
#include "platform/db/StoredDate.h"

#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

const QList<DbaseField> kProducts{{"Code", 'N', 3}, {"Name", 'C', 30}};
const QList<DbaseField> kLoans{{"Lno", 'C', 8},        {"mno", 'C', 8},       {"Jmno1", 'C', 8},
                               {"Jmno2", 'C', 8},      {"Op_Dt", 'D', 8},     {"INST_FROM", 'D', 8},
                               {"Lon_Amt", 'N', 12, 2}, {"cl_Dt", 'D', 8},    {"Ins_Amt", 'N', 10, 2},
                               {"Op_Baldue", 'N', 12, 2}, {"LoType", 'N', 3}, {"CBNerra", 'C', 40},
                               {"ShareAmt", 'N', 10, 2}, {"Building", 'N', 10, 2}, {"CashBk", 'N', 12, 2},
                               {"CashbkAc", 'C', 30}};
const QList<DbaseField> kLoanTrans{{"TDate", 'D', 8},   {"Lno", 'C', 8},     {"Type", 'C', 2},
                                   {"Tamt", 'N', 12, 2}, {"LoType", 'N', 3}, {"OtherAc", 'C', 30},
                                   {"TDetail", 'C', 40}};

const QList<DbaseField> kDepositLoans{{"PiLno", 'C', 6},  {"MemNo", 'C', 6},        {"Op_Dt", 'D', 8},
                                      {"Lon_Amt", 'N', 12, 2}, {"cl_Dt", 'D', 8},   {"Roi", 'N', 6, 2},
                                      {"Op_Baldue", 'N', 12, 2}, {"Num", 'C', 6}};
const QList<DbaseField> kDepositLoanTrans{{"PiLno", 'C', 6},    {"TDate", 'D', 8},      {"Type", 'C', 2},
                                          {"Tamt", 'N', 12, 2}, {"OtherAc", 'C', 30}, {"TDetail", 'C', 40}};

const QString kMarker = QStringLiteral("\x05-ADD");

class LoanImport : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        session().PolicyIni.WriteValue("LOAN3", "LoanPosting", "MEMBERS LOAN A/C");
        db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000045', 'Ramesh Patel')");
    }

    // A former loan book: product 3; loan 123 of member 45 sanctioned the day
    // before the cut-over, loan 124 on it (its voucher: 10000 = 500 share +
    // 100 stamp + 9400 cash), a loan without a sanction date, the marker and
    // a row without a number; three transactions of loan 123, one undated.
    void formerLoans(const QVariant& cashOf124 = 9400.0, const QVariant& mnoOfOld = "45")
    {
        table("Lo_Multi", kProducts, {{{3.0, "SABHASAD LOAN"}}});
        table("LoanMast", kLoans,
              {{{"123", "45", "7", QVariant(), QDate(2007, 3, 31), QDate(2007, 5, 1), 8000.0, QVariant(), 500.0,
                 4000.0, 3.0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}},
               {{"124", "45", QVariant(), QVariant(), QDate(2007, 4, 1), QDate(2007, 5, 1), 10000.0, QVariant(),
                 1000.0, 999.0, 3.0, "Chq 4567 of 3/4", 500.0, 100.0, cashOf124, "BANK OF BARODA"}},
               {{"9", mnoOfOld, QVariant(), QVariant(), QVariant(), QVariant(), 2000.0, QDate(2006, 1, 31), 0.0,
                 1500.0, 7.0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}},
               {{kMarker, "1", QVariant(), QVariant(), QDate(2008, 1, 1), QVariant(), 1.0, QVariant(), 0.0, 0.0, 3.0,
                 "x", 0.0, 0.0, 1.0, "CASH A/C"}},
               {{QVariant(), "1", QVariant(), QVariant(), QDate(2008, 1, 1), QVariant(), 1.0, QVariant(), 0.0, 0.0,
                 3.0, "x", 0.0, 0.0, 1.0, "CASH A/C"}}});
        table("LoanTran", kLoanTrans,
              {{{QDate(2007, 6, 1), "123", "B", 1000.0, 3.0, "CASH A/C", "Instalment"}},
               {{QDate(2007, 6, 2), "123", "b", 50.0, 3.0, "INTEREST A/C", "Charge"}},
               {{QVariant(), "123", "B", 70.0, 3.0, "CASH A/C", "Undated"}}});
    }

    QList<QSqlRecord> voucherOf(const char* lno)
    {
        return db().records("SELECT Rec_No, Sid, M_Type, AcNo, Mno, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Chq_No, Narration, "
                            "RptMod, TranDate FROM TranMast WHERE Rec_No = ? ORDER BY Rno",
                            {QString::fromLatin1(lno).right(4).toInt()});
    }
};

TEST_P(LoanImport, OldLoansCarryTheirBalanceAndNewOnesTheirBalancedVoucher)
{
    formerLoans();
    const ImportReport report = ImportLoans(session(), folder());

    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi WHERE Code = 3 AND Name = 'SABHASAD LOAN' AND "
                    "LoanPost = 'MEMBERS LOAN A/C' AND LinkWith = ''"),
              1);
    const QList<QSqlRecord> loans = db().records(
        "SELECT Lno, LoanType, Mno, Jamin1, Jamin2, SecDate, InstFrom, cl_Dt, LoanAmt, InstAmt, Roi, Op_Baldue "
        "FROM LoanMast ORDER BY Lno");
    ASSERT_EQ(loans.size(), 3) << "the marker and the row without a number stay behind";
    // Sanctioned the day before the cut-over: the balance due, no voucher.
    EXPECT_EQ(loans[1].value("Lno").toString(), "000123");
    EXPECT_EQ(loans[1].value("Mno").toString(), "000045");
    EXPECT_EQ(loans[1].value("LoanType").toString(), "SABHASAD LOAN");
    EXPECT_EQ(loans[1].value("Jamin1").toString(), "000007");
    EXPECT_EQ(loans[1].value("Jamin2").toString(), "");
    EXPECT_DOUBLE_EQ(loans[1].value("Op_Baldue").toDouble(), 4000);
    EXPECT_DOUBLE_EQ(loans[1].value("Roi").toDouble(), 0);
    EXPECT_EQ(storedDate(loans[1].value("InstFrom")), QDate(2007, 5, 1));
    EXPECT_TRUE(voucherOf("000123").isEmpty());
    // Sanctioned on the cut-over: no balance due, four voucher rows that balance.
    EXPECT_EQ(loans[2].value("Lno").toString(), "000124");
    EXPECT_TRUE(loans[2].value("Op_Baldue").isNull());
    const QList<QSqlRecord> v = voucherOf("000124");
    ASSERT_EQ(v.size(), 4);
    struct Leg {
        int sid;
        const char *kind, *acNo, *mno;
        double cr, dr;
        const char *head, *chq, *narration, *rptMod;
    };
    const Leg legs[] = {{0, "LOAN", "000124", "", 0, 10000, "MEMBERS LOAN A/C", "4567", "New Loan Given", "LOAN"},
                        {1, "MEMB", "000045", "000045", 500, 0, "SHARE CAPITAL A/C", "", "Diduct from Loan 000124", "NEWL"},
                        {8, "", "", "000045", 100, 0, "ADHESIVE STAMP A/C", "", "Diduct from Loan 000124", "NEWL"},
                        {0, "", "", "000045", 9400, 0, "BANK OF BARODA", "4567", "Ramesh Patel", "NEWL"}};
    double credits = 0, debits = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].value("Sid").toInt(), legs[i].sid);
        EXPECT_EQ(v[i].value("M_Type").toString(), legs[i].kind);
        EXPECT_EQ(v[i].value("AcNo").toString(), legs[i].acNo);
        EXPECT_EQ(v[i].value("Mno").toString(), legs[i].mno);
        EXPECT_DOUBLE_EQ(v[i].value("Cr_Amt").toDouble(), legs[i].cr);
        EXPECT_DOUBLE_EQ(v[i].value("Dr_Amt").toDouble(), legs[i].dr);
        EXPECT_EQ(v[i].value("Cr_Ac").toString(), legs[i].head);
        EXPECT_TRUE(v[i].value("Dr_Ac").isNull());
        EXPECT_EQ(v[i].value("Chq_No").toString(), legs[i].chq);
        EXPECT_EQ(v[i].value("Narration").toString(), legs[i].narration);
        EXPECT_EQ(v[i].value("RptMod").toString(), legs[i].rptMod);
        EXPECT_EQ(storedDate(v[i].value("TranDate")), QDate(2007, 4, 1));
        credits += legs[i].cr;
        debits += legs[i].dr;
    }
    EXPECT_DOUBLE_EQ(credits, debits);
    // No sanction date: 1 January 1950, so an old loan; its product is
    // unknown, so it names none; it is closed.
    EXPECT_EQ(loans[0].value("Lno").toString(), "000009");
    EXPECT_EQ(storedDate(loans[0].value("SecDate")), QDate(1950, 1, 1));
    EXPECT_EQ(loans[0].value("LoanType").toString(), "");
    EXPECT_DOUBLE_EQ(loans[0].value("Op_Baldue").toDouble(), 1500);
    EXPECT_EQ(storedDate(loans[0].value("cl_Dt")), QDate(2006, 1, 31));

    // The transactions: the loan's head in Cr_Ac whichever the side; "b" is
    // a debit; an undated row is none.
    const QList<QSqlRecord> t = db().records(
        "SELECT TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac FROM TranMast WHERE Rec_No = 0 AND AcNo = '000123' ORDER BY TranDate");
    ASSERT_EQ(t.size(), 2);
    EXPECT_DOUBLE_EQ(t[0].value("Cr_Amt").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(t[1].value("Dr_Amt").toDouble(), 50);
    EXPECT_DOUBLE_EQ(t[1].value("Cr_Amt").toDouble(), 0);
    for (const QSqlRecord& r : t)
        EXPECT_EQ(r.value("Cr_Ac").toString(), "MEMBERS LOAN A/C");
    EXPECT_EQ(t[1].value("Dr_Ac").toString(), "INTEREST A/C");

    EXPECT_DOUBLE_EQ(headBalance(db(), "MEMBERS LOAN A/C", QDate()), -10000 + 1000 - 50);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("process over for Loan Transfer")) << text.toStdString();
    EXPECT_TRUE(text.contains("LoanMast: 5 read, 3 taken, 2 skipped (marker row: 1; no loan number: 1)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("LoanTran: 3 read, 2 taken, 1 skipped (no date: 1)")) << text.toStdString();
    for (const ImportReport::Amount& a : report.amounts)
        EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();
    EXPECT_GT(report.headsReconciled, 0);

    // A second run adds nothing.
    EXPECT_THROW(ImportLoans(session(), folder()), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 1);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A new loan's voucher (its loan's leg and the legs of the deductions and
// the cash paid) balances as the program's own new-loan voucher does: the
// year end closes the books it stands in.
TEST_P(LoanImport, TheYearEndClosesTheBooksANewLoansVoucherStandsIn)
{
    formerLoans();
    ImportLoans(session(), folder());
    ASSERT_EQ(voucherOf("000124").size(), 4);
    expectYearEndCarries(QDate(2008, 3, 31));
}

// Pressed before the members are imported, a new loan's cash row is
// narrated by the borrower's name in the former members' table; a borrower
// neither holds is listed.
TEST_P(LoanImport, ANewLoanBeforeTheMembersAreImportedIsNarratedByTheFormerMembersName)
{
    formerLoans();
    db().exec("DELETE FROM MMMember");  // the member import has not run
    table("MMMember", {{"mno", 'C', 8}, {"MName", 'C', 30}}, {{{" 45", "Kanti Shah"}}, {{"46", "Other"}}});
    const ImportReport report = ImportLoans(session(), folder());
    const QList<QSqlRecord> v = voucherOf("000124");
    ASSERT_EQ(v.size(), 4);
    EXPECT_EQ(v[3].value("Narration").toString(), "Kanti Shah");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod IN ('LOAN', 'NEWL') AND COALESCE(Narration, '') = ''"),
              0);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A voucher that does not balance, a new loan whose product has no head, a
// bad row in the middle: the run is refused, naming why, and writes nothing.
TEST_P(LoanImport, ARunThatCannotBeMadeWholeWritesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* said;
    };
    const QList<Case> cases{
        {"a voucher that does not balance", [&] { formerLoans(9000.0); },
         "LoanMast, record 2: loan 000124 of 01/04/2007 for 10000.00 against share 500.00, stamp 100.00 and cash 9000.00"},
        {"no head for the new loan's product",
         [&] {
             formerLoans();
             session().PolicyIni.WriteValue("LOAN3", "LoanPosting", "");
         },
         "[LOAN3] LoanPosting"},
        {"a loan without its member in the middle", [&] { formerLoans(9400.0, QVariant()); },
         "LoanMast, record 3: mno is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session().PolicyIni.WriteValue("LOAN3", "LoanPosting", "MEMBERS LOAN A/C");
        c.prepare();
        try {
            ImportLoans(session(), folder());
            ADD_FAILURE() << "the run went through";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.said))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("Nothing was imported")) << e.description().toStdString();
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
}

TEST_P(LoanImport, AProductTheSocietyKeepsIsUsedNotAddedAgain)
{
    formerLoans();
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost, LinkWith) VALUES (3, 'MEMBERS LOAN', '', '')");
    const ImportReport report = ImportLoans(session(), folder());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE LoanType = 'MEMBERS LOAN'"), 2);
    // Its head is its section's, as it names none of its own.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Cr_Ac = 'MEMBERS LOAN A/C'"), 3);
    EXPECT_TRUE(report.text().contains("Lo_Multi holds the product 3 already")) << report.text().toStdString();
}

// A former loan type that no product has, where a row needs its head, is
// refused naming the type, the loans that carry it and the rows that need
// it; once a product of that code is made, its head serves.
TEST_P(LoanImport, ALoanTypeWithoutAProductIsRefusedSayingWhichUntilTheProductIsMade)
{
    formerLoans();
    // Loan 9 (record 3) is of type 7: its balance due needs no head, its
    // transactions do.
    table("LoanTran", kLoanTrans,
          {{{QDate(2007, 6, 1), "123", "B", 1000.0, 3.0, "CASH A/C", "Instalment"}},
           {{QDate(2006, 1, 3), "9", "B", 100.0, 7.0, "CASH A/C", "Repaid"}},
           {{QDate(2006, 1, 4), "9", "D", 25.0, 7.0, "CASH A/C", "Repaid"}}});
    expectRefused([&] { ImportLoans(session(), folder()); },
                  "The former loan type 7 has no loan product: 1 loan carries it (LoanMast, record 3), and these rows "
                  "need its head: LoanTran, records 2, 3. Make a loan product of code 7 first");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);

    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost, LinkWith) VALUES (7, 'STAFF LOAN', 'STAFF LOAN A/C', '')");
    ImportLoans(session(), folder());
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE Lno = '000009' AND LoanType = 'STAFF LOAN'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000009' AND Cr_Ac = 'STAFF LOAN A/C'"), 2);
    EXPECT_DOUBLE_EQ(headBalance(db(), "STAFF LOAN A/C", QDate()), 125);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// The loan master's payouts on a loan brought in, sanctioned `sanction` and
// paid out `paid`: a paisa past what is left of the sanction is refused in
// words and writes nothing; what is left is paid out.
void expectSanctionLeft(Session& session, ScriptedDialogs& dialogs, const QString& lno, const QString& product,
                        double sanction, double paid)
{
    SCOPED_TRACE(lno.toStdString());
    session.PolicyIni.WriteValue("GENERAL", "Cash", "CASH A/C");
    const auto pay = [&](double amount) {
        Transaction t(session.db());
        WriteLoanDisbursement(session, {.lno = lno, .product = product, .sanctioned = QDate(2010, 6, 1),
                                        .amount = amount});
        t.commit();
    };
    const double left = roundPaise(sanction - paid);
    const qint64 rows = session.db().scalar("SELECT COUNT(*) FROM TranMast").toLongLong();
    dialogs.clear();
    EXPECT_THROW(pay(left + 0.01), Refused);
    ASSERT_FALSE(dialogs.messages.isEmpty());
    const auto money = [](double v) { return QString::number(v, 'f', 2); };
    EXPECT_EQ(dialogs.messages.last().text,
              QStringLiteral("Loan %1 is sanctioned %2 and has been paid out %3: a payout of %4 would pay it out "
                             "past its sanction. %5 Nothing was saved.")
                  .arg(lno, money(sanction), money(paid), money(left + 0.01),
                       left > 0 ? QStringLiteral("At most %1 more can be paid out on it.").arg(money(left))
                                : QStringLiteral("It has been paid out in full.")));
    EXPECT_EQ(session.db().scalar("SELECT COUNT(*) FROM TranMast").toLongLong(), rows);
    if (left > 0) {
        pay(left);
        EXPECT_EQ(LoanPaidOut(session.db(), lno), sanction);
    }
}

// A former loan whose figures go beyond the loan (brought in owing more than
// it lent, an instalment larger than the loan, a payout past its sanction, a
// repayment of more than it owes then) is taken as it stands and noted by the
// record that holds the figure; a new loan counts as paid out what its rows
// pay out, one brought in owing what it owes, so the program pays it out no
// further than its sanction.
TEST_P(LoanImport, FiguresBeyondTheLoanAreNotedByRecordAndTheLoanIsPaidOutNoFurther)
{
    table("Lo_Multi", kProducts, {{{3.0, "SABHASAD LOAN"}}});
    const auto loan = [](const char* lno, const QDate& opened, double amount, double instalment, double owing) {
        return DbaseRecord{{lno, "45", QVariant(), QVariant(), opened, QVariant(), amount, QVariant(), instalment,
                            owing, 3.0, "Chq 1", 500.0, 100.0, amount - 600.0, "CASH A/C"}};
    };
    table("LoanMast", kLoans,
          {loan("201", QDate(2006, 4, 1), 107000.0, 200000.0, 200000.0),
           loan("202", QDate(2006, 5, 1), 107000.0, 3000.0, 80252.0),
           loan("203", QDate(2006, 6, 1), 8000.0, 8000.0, 5000.0),
           loan("124", QDate(2007, 4, 1), 10000.0, 1000.0, 0.0)});
    table("LoanTran", kLoanTrans,
          {// 80,252 owed, 1,000 repaid, 500 of interest charged: 79,752 owed.
           {{QDate(2007, 5, 1), "202", "B", 1000.0, 3.0, "CASH A/C", "Instalment"}},
           {{QDate(2007, 5, 2), "202", "I", 500.0, 3.0, "INTEREST A/C", "Interest"}},
           {{QDate(2007, 6, 1), "202", "B", 900000.0, 3.0, "CASH A/C", "Instalment"}},
           // Repaid to the paisa: within what it owes.
           {{QDate(2007, 6, 1), "203", "D", 5000.0, 3.0, "CASH A/C", "Repaid"}},
           // Paid out 10,000 on its voucher, and 500 more brought in.
           {{QDate(2007, 4, 2), "124", "**", 500.0, 3.0, "CASH A/C", "Opening"}},
           // Dated before its loan was sanctioned: left out, and so not held
           // to what the loan owes.
           {{QDate(2006, 5, 1), "203", "D", 9000.0, 3.0, "CASH A/C", "Early"}}});
    const QString text = ImportLoans(session(), folder()).text();

    for (const char* note :
         {"LoanMast, record 1: loan 000201 is sanctioned 107000.00 (Lon_Amt) and brought in owing 200000.00 "
          "(Op_Baldue), more than it lent; it is taken as it stands.",
          "LoanMast, record 1: loan 000201 of 107000.00 (Lon_Amt) has an instalment of 200000.00 (Ins_Amt), more than "
          "the loan; it is taken as it stands.",
          "LoanTran, record 3: the repayment of 900000.00 (Tamt) on 01/06/2007 is more than the 79752.00 loan 000202 "
          "owes then; it is taken as it stands.",
          "LoanTran, record 5: the payout of 500.00 (Tamt) on 02/04/2007 takes loan 000124 past its sanction of "
          "10000.00: it is paid out 10500.00 in all; it is taken as it stands.",
          "LoanMast, record 2: loan 000202 is sanctioned 107000.00 (Lon_Amt) and brought in owing 80252.00 "
          "(Op_Baldue); the former files do not show what was paid out of it, so it is taken as paid out 80252.00, "
          "what it owes, and the rest of its sanction can be paid out on it.",
          "LoanTran, record 6: the row of loan 000203 is dated 01/05/2006, before the loan was opened on 01/06/2006. "
          "The record was left out (1 ledger row, credits 9000.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(note))) << note << "\n" << text.toStdString();
    for (const char* quiet : {"record 2: loan 000202 of", "record 3: loan 000203 of", "LoanTran, record 1:",
                              "LoanTran, record 4:", "LoanTran, record 6: the repayment", "later repayments"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(quiet))) << quiet << "\n" << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE Lno = '000201' AND Op_Baldue = 200000 AND InstAmt = 200000"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000202' AND Cr_Amt = 900000"), 1);

    expectSanctionLeft(session(), dialogs(), "000202", "SABHASAD LOAN", 107000, 80252);
    expectSanctionLeft(session(), dialogs(), "000203", "SABHASAD LOAN", 8000, 5000);
    // The voucher's 10,000 and the 500 brought in.
    dialogs().clear();
    {
        Transaction t(db());
        EXPECT_THROW(WriteLoanDisbursement(session(), {.lno = "000124", .product = "SABHASAD LOAN",
                                                       .sanctioned = QDate(2010, 6, 1), .amount = 1}),
                     Refused);
    }
    ASSERT_FALSE(dialogs().messages.isEmpty());
    EXPECT_TRUE(dialogs().messages.last().text.startsWith("Loan 000124 is sanctioned 10000.00 and has been paid out "
                                                         "10500.00"))
        << dialogs().messages.last().text.toStdString();
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A former loan brought in owing part of its sanction takes the rest after
// the import: the former files show what it owes, not what was paid out of
// it, so it is taken as paid out what it owes (noted by its record), and a
// payout its former transactions show counts besides.
TEST_P(LoanImport, ALoanBroughtInOwingPartOfItsSanctionTakesTheRestOfIt)
{
    table("Lo_Multi", kProducts, {{{3.0, "SABHASAD LOAN"}}});
    const auto loan = [](const char* lno, double owing) {
        return DbaseRecord{{lno, "45", QVariant(), QVariant(), QDate(2006, 4, 1), QVariant(), 100000.0, QVariant(),
                            2000.0, owing, 3.0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}};
    };
    table("LoanMast", kLoans, {loan("500", 60000.0), loan("501", 60000.0), loan("502", 100000.0)});
    table("LoanTran", kLoanTrans,
          {{{QDate(2007, 5, 1), "501", "A", 10000.0, 3.0, "CASH A/C", "New Loan Given"}},
           {{QDate(2007, 6, 1), "500", "B", 2000.0, 3.0, "CASH A/C", "Instalment"}}});
    const QString text = ImportLoans(session(), folder()).text();
    EXPECT_TRUE(text.contains("LoanMast, record 1: loan 000500 is sanctioned 100000.00 (Lon_Amt) and brought in owing "
                              "60000.00 (Op_Baldue); the former files do not show what was paid out of it, so it is "
                              "taken as paid out 60000.00, what it owes, and the rest of its sanction can be paid out on it."))
        << text.toStdString();
    EXPECT_FALSE(text.contains("record 3: loan 000502")) << "owing its whole sanction\n" << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE Op_PaidOut = 60000 AND Lno IN ('000500', '000501')"), 2);

    expectSanctionLeft(session(), dialogs(), "000500", "SABHASAD LOAN", 100000, 60000);
    expectSanctionLeft(session(), dialogs(), "000501", "SABHASAD LOAN", 100000, 70000);
    expectSanctionLeft(session(), dialogs(), "000502", "SABHASAD LOAN", 100000, 100000);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

class DepositLoanImport : public ImportTest {
protected:
    // Loan 15 sanctioned on the cut-over, 16 the day after, 17 without a date;
    // a repayment and a charge of 16, an undated row, a row without a loan.
    void formerLoans(const QVariant& middleNo = "16")
    {
        table("PiLonMas", kDepositLoans,
              {{{"15", "45", QDate(2010, 4, 1), 6000.0, QVariant(), 12.5, 3000.0, "12"}},
               {{middleNo, "46", QDate(2010, 4, 2), 5000.0, QVariant(), 13.0, 999.0, "13"}},
               {{"17", "47", QVariant(), 2000.0, QDate(2011, 1, 5), QVariant(), 800.0, "1234"}}});
        table("PiLonTrn", kDepositLoanTrans,
              {{{"16", QDate(2010, 5, 1), "B", 500.0, "CASH A/C", "Repaid"}},
               {{"16", QDate(2010, 5, 2), "I", 40.0, "LOAN INTEREST A/C", "Interest"}},
               {{"16", QVariant(), "B", 70.0, "CASH A/C", "Undated"}},
               {{QVariant(), QDate(2010, 5, 3), "b", 5.0, "CASH A/C", "No loan"}}});
    }
};

TEST_P(DepositLoanImport, OnTheCutOverTheBalanceDueAfterItTheDisbursementOnTheProductsHead)
{
    formerLoans();
    const ImportReport report = ImportDepositLoans(session(), folder());

    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi WHERE Code = 99 AND Name = 'DAILY DEPOSIT LOAN' AND "
                    "LoanPost = 'DAILY DEPOSIT LOAN A/C' AND LinkWith = 'Daily Deposit'"),
              1);
    const QList<QSqlRecord> loans = db().records(
        "SELECT Lno, LoanType, Mno, Jamin1, SecDate, InstFrom, cl_Dt, LoanAmt, InstAmt, Roi, Op_Baldue, Op_InsPaid, "
        "FrmAcNo, FrmType FROM LoanMast ORDER BY Lno");
    ASSERT_EQ(loans.size(), 3);
    EXPECT_EQ(loans[0].value("Lno").toString(), "D00015");
    EXPECT_EQ(loans[0].value("Mno").toString(), "000045");
    EXPECT_EQ(loans[0].value("LoanType").toString(), "DAILY DEPOSIT LOAN");
    EXPECT_DOUBLE_EQ(loans[0].value("Op_Baldue").toDouble(), 3000) << "on the cut-over: its balance due";
    EXPECT_DOUBLE_EQ(loans[0].value("Roi").toDouble(), 12.5);
    EXPECT_EQ(loans[0].value("FrmAcNo").toString(), "12") << "the deposit's number as the former data hold it";
    EXPECT_EQ(loans[0].value("FrmType").toString(), "PIPG");
    EXPECT_EQ(loans[0].value("Jamin1").toString(), "");
    EXPECT_TRUE(loans[1].value("Op_Baldue").isNull()) << "after the cut-over: its disbursement";
    EXPECT_EQ(storedDate(loans[2].value("SecDate")), QDate(1950, 1, 1));
    EXPECT_EQ(storedDate(loans[2].value("InstFrom")), QDate(1950, 1, 1));
    EXPECT_EQ(storedDate(loans[2].value("cl_Dt")), QDate(2011, 1, 5));
    EXPECT_DOUBLE_EQ(loans[2].value("Op_Baldue").toDouble(), 800);

    const QList<QSqlRecord> rows = db().records("SELECT Sid, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, "
                                                "RptMod FROM TranMast ORDER BY Rno");
    ASSERT_EQ(rows.size(), 3);
    // The one disbursement, on the head its repayments carry.
    EXPECT_EQ(rows[0].value("AcNo").toString(), "D00016");
    EXPECT_EQ(rows[0].value("Sid").toInt(), 1);
    EXPECT_EQ(storedDate(rows[0].value("TranDate")), QDate(2010, 4, 2));
    EXPECT_DOUBLE_EQ(rows[0].value("Dr_Amt").toDouble(), 5000);
    EXPECT_EQ(rows[0].value("Dr_Ac").toString(), "CASH A/C");
    EXPECT_EQ(rows[0].value("RptMod").toString(), "DLON");
    for (const QSqlRecord& r : rows)
        EXPECT_EQ(r.value("Cr_Ac").toString(), "DAILY DEPOSIT LOAN A/C");
    EXPECT_DOUBLE_EQ(rows[1].value("Cr_Amt").toDouble(), 500);
    EXPECT_DOUBLE_EQ(rows[2].value("Dr_Amt").toDouble(), 40);
    // A row without its loan's number stands on no loan: it is left out and
    // listed, for a clerk to enter it.
    EXPECT_TRUE(report.text().contains("PiLonTrn, record 4: PiLno is empty, so the row names no account. "
                                       "The record was left out (1 ledger row, credits 0.00, debits 5.00, on "
                                       "03/05/2010), for a clerk to enter it."))
        << report.text().toStdString();
    EXPECT_DOUBLE_EQ(headBalance(db(), "DAILY DEPOSIT LOAN A/C", QDate()), -5000 + 500 - 40);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());

    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("Process Over")) << text.toStdString();
    EXPECT_TRUE(text.contains("on or before 01/04/2010")) << text.toStdString();
    for (const ImportReport::Amount& a : report.amounts)
        EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();

    EXPECT_THROW(ImportDepositLoans(session(), folder()), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 1);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A loan against a daily deposit repaid more than it owes is noted by the
// repayment's record; paid out on import, it is paid out no further, and
// brought in owing, no further than its sanction.
TEST_P(DepositLoanImport, ARepaymentBeyondTheLoanIsNotedAndTheLoanIsPaidOutNoFurther)
{
    table("PiLonMas", kDepositLoans,
          {{{"31", "45", QDate(2010, 5, 1), 16800.0, QVariant(), 12.0, QVariant(), "12"}},
           {{"32", "46", QDate(2010, 1, 1), 6000.0, QVariant(), 12.0, 3000.0, "13"}}});
    table("PiLonTrn", kDepositLoanTrans,
          {{{"31", QDate(2010, 6, 1), "B", 99999.0, "CASH A/C", "Repaid"}},
           {{"32", QDate(2010, 6, 1), "B", 3000.0, "CASH A/C", "Repaid"}}});
    const QString text = ImportDepositLoans(session(), folder()).text();
    EXPECT_TRUE(text.contains("PiLonTrn, record 1: the repayment of 99999.00 (Tamt) on 01/06/2010 is more than the "
                              "16800.00 loan D00031 owes then; it is taken as it stands."))
        << text.toStdString();
    EXPECT_FALSE(text.contains("PiLonTrn, record 2")) << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = 'D00031' AND Cr_Amt = 99999"), 1);

    expectSanctionLeft(session(), dialogs(), "D00031", "DAILY DEPOSIT LOAN", 16800, 16800);
    expectSanctionLeft(session(), dialogs(), "D00032", "DAILY DEPOSIT LOAN", 6000, 3000);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

TEST_P(DepositLoanImport, TheProductKeptAlreadyIsUsedAndABadRowWritesNothing)
{
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost, LinkWith) VALUES (99, 'PIGMI LOAN', 'PIGMI LOAN HEAD', "
              "'Daily Deposit')");
    formerLoans(QVariant());
    try {
        ImportDepositLoans(session(), folder());
        ADD_FAILURE() << "the run went through";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("PiLonMas, record 2: PiLno is empty")) << e.description().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);

    formerLoans();
    ImportDepositLoans(session(), folder());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE LoanType = 'PIGMI LOAN'"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Cr_Ac = 'PIGMI LOAN HEAD'"), 3);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

const QList<DbaseField> kOtherLoans{{"Lno", 'C', 8},     {"mno", 'C', 8},        {"Jmno1", 'C', 8},
                                    {"Jmno2", 'C', 8},   {"Op_Dt", 'D', 8},      {"INST_FROM", 'D', 8},
                                    {"Lon_Amt", 'N', 12, 2}, {"cl_Dt", 'D', 8},  {"Ins_Amt", 'N', 10, 2},
                                    {"LoType", 'N', 3},  {"CBNerra", 'C', 40},   {"CashbkAc", 'C', 30}};
const QList<DbaseField> kOtherLoanTrans{{"TDate", 'D', 8},    {"Lno", 'C', 8},       {"Type", 'C', 2},
                                        {"Tamt", 'N', 12, 2}, {"Lo_Post", 'C', 30}, {"OtherAc", 'C', 30},
                                        {"TDetail", 'C', 40}};

class OtherLoanImport : public ImportTest {
protected:
    // Products 1 (a name with a head) and 2 (the same name in small letters:
    // none); loans from 1 April 2010 taken, the ones before it or undated not.
    void formerLoans(const QVariant& headOfInterest = "SECURD LOAN A/C")
    {
        table("Lo_Multi", kProducts, {{{1.0, "JAT JAMIN LOAN"}}, {{2.0, "jat jamin loan"}}});
        table("LoanMast", kOtherLoans,
              {{{"R12", "45", QVariant(), QVariant(), QDate(2010, 4, 1), QVariant(), 3000.0, QVariant(), 300.0, 9.0,
                 QVariant(), "CASH A/C"}},
               {{"S12", "46", QVariant(), QVariant(), QDate(2010, 3, 31), QVariant(), 4000.0, QVariant(), 400.0, 1.0,
                 "Chq 5", "CASH A/C"}},
               {{"12", "47", QVariant(), QVariant(), QDate(2010, 4, 2), QVariant(), 5000.0, QVariant(), 500.0, 1.0,
                 "Chq 77 of 2/4", "BANK OF BARODA"}},
               {{"13", "48", QVariant(), QVariant(), QDate(2010, 4, 2), QVariant(), 600.0, QVariant(), 60.0, 2.0,
                 QVariant(), "CASH A/C"}},
               {{"14", "49", QVariant(), QVariant(), QVariant(), QVariant(), 700.0, QVariant(), 70.0, 1.0, QVariant(),
                 "CASH A/C"}}});
        table("LoanTran", kOtherLoanTrans,
              {{{QDate(2010, 5, 1), "S12", "I", 100.0, headOfInterest, "CASH A/C", "Interest"}},
               {{QDate(2010, 5, 2), "R0L012", "**", 200.0, "OPENING HEAD", "CASH A/C", "Opening"}},
               {{QDate(2010, 5, 3), "R0L012", "B", 50.0, "OTHER HEAD", "CASH A/C", "Repaid"}}});
    }
};

TEST_P(OtherLoanImport, TheRowsThisRunWritesGetTheHeadsTheirNumbersCallForAndNoOthers)
{
    // A row of a former run without a loan head keeps it.
    TranRow former;
    former.M_Type = AccountKind::LOAN;
    former.AcNo = "R00099";
    former.TranDate = QDate(2010, 1, 5);
    former.TranType = "";
    former.Dr_Amt = 10;
    former.Cr_Ac = "";
    former.Dr_Ac = "CASH A/C";
    former.RptMod = AccountKind::LOAN;
    insertTranRow(db(), former);
    formerLoans();

    const ImportReport report = ImportOtherLoans(session(), folder());

    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi WHERE Code = 1 AND LoanPost = 'MEMBERS LOAN A/C'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi WHERE Code = 2 AND LoanPost IS NULL"), 1);
    const QList<QSqlRecord> loans =
        db().records("SELECT Lno, LoanType, Roi, Op_Baldue FROM LoanMast ORDER BY Lno");
    ASSERT_EQ(loans.size(), 3) << "opened before 1 April 2010, or undated: not taken";
    EXPECT_EQ(loans[0].value("Lno").toString(), "000012");
    EXPECT_EQ(loans[0].value("LoanType").toString(), "JAT JAMIN LOAN");
    EXPECT_EQ(loans[2].value("Lno").toString(), "R00012");
    for (const QSqlRecord& l : loans) {
        EXPECT_TRUE(l.value("Roi").isNull());
        EXPECT_TRUE(l.value("Op_Baldue").isNull());
    }

    struct Row {
        const char *acNo, *type;
        double cr, dr;
        const char *crAc, *drAc, *chq;
    };
    const Row expected[] = {
        {"R00012", "", 0, 3000, "UNSECURED LOAN A/C", "CASH A/C", "0"},
        {"000012", "", 0, 5000, "MEMBERS LOAN A/C", "BANK OF BARODA", "77"},
        {"000013", "", 0, 600, "", "CASH A/C", "0"},
        {"S00012", "I", 0, 100, "SECURD LOAN A/C", "INT.ON SECURED LOAN A/C", nullptr},
        {"R0L012", "**", 0, 200, "OPENING HEAD", "CASH A/C", nullptr},
        {"R0L012", "B", 50, 0, "V.U.N.LINKED LOAN A/C", "CASH A/C", nullptr},
    };
    const QList<QSqlRecord> rows = db().records(
        "SELECT AcNo, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Chq_No, Narration FROM TranMast WHERE AcNo <> 'R00099' "
        "ORDER BY Rno");
    ASSERT_EQ(rows.size(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].value("AcNo").toString(), expected[i].acNo);
        EXPECT_EQ(rows[i].value("TranType").toString(), expected[i].type);
        EXPECT_DOUBLE_EQ(rows[i].value("Cr_Amt").toDouble(), expected[i].cr);
        EXPECT_DOUBLE_EQ(rows[i].value("Dr_Amt").toDouble(), expected[i].dr);
        EXPECT_EQ(rows[i].value("Cr_Ac").toString(), expected[i].crAc);
        EXPECT_EQ(rows[i].value("Dr_Ac").toString(), expected[i].drAc);
        if (expected[i].chq) {
            EXPECT_EQ(rows[i].value("Chq_No").toString(), expected[i].chq);
            EXPECT_EQ(rows[i].value("Narration").toString(), "New Loan Given");
        }
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = 'R00099' AND Cr_Ac = ''"), 1)
        << "a former run's row keeps its head";
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("process over for Loan Transfer")) << text.toStdString();
    EXPECT_TRUE(text.contains("LoanMast: 5 read, 3 taken, 2 skipped (Op_Dt before 01/04/2010: 1; no Op_Dt: 1)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("the row of loan 000013 names no loan head")) << text.toStdString();
    for (const ImportReport::Amount& a : report.amounts)
        EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();

    EXPECT_THROW(ImportOtherLoans(session(), folder()), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 7);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 2);
}

// A transaction without its head is a fault of its record, which the books
// stand without: it is left out and listed, and the loans come in.
TEST_P(OtherLoanImport, ATransactionWithoutItsHeadIsLeftOutAndListed)
{
    formerLoans(QVariant());
    const QString text = ImportOtherLoans(session(), folder()).text();
    EXPECT_TRUE(text.contains("LoanTran, record 1: Lo_Post is empty. The record was left out")) << text.toStdString();
    EXPECT_TRUE(text.contains("(a value that cannot be read: ")) << text.toStdString();
    EXPECT_GT(count("SELECT COUNT(*) FROM LoanMast"), 0);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

const QList<DbaseField> kThirdSetLoans{{"Lno", 'C', 8},      {"mno", 'C', 8},       {"Jmno1", 'C', 8},
                                       {"Jmno2", 'C', 8},    {"SecDate", 'D', 8},   {"Op_Dt", 'D', 8},
                                       {"INST_FROM", 'D', 8}, {"Lon_Amt", 'N', 12, 2}, {"cl_Dt", 'D', 8},
                                       {"Ins_Amt", 'N', 10, 2}, {"Op_Baldue", 'N', 12, 2}, {"LoType", 'N', 3}};

class ThirdSetLoanImport : public ImportTest {
protected:
    // The society keeps product 3; loan 17 sanctioned the day before the
    // cut-over, 18 on it (opened before), one without a sanction date; a
    // transaction of each of the first two, and one of product 5, which the
    // society has not.
    void formerLoans()
    {
        db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost, LinkWith) VALUES (3, 'SABHASAD LOAN', "
                  "'MEMBERS LOAN A/C', '')");
        table("Lo_Multi", {{"Code", 'N', 3}}, {});
        table("LoanMast", kThirdSetLoans,
              {{{"17", "45", QVariant(), QVariant(), QDate(2010, 3, 31), QDate(2010, 3, 31), QVariant(), 900.0,
                 QVariant(), 90.0, 900.0, 3.0}},
               {{"18", "46", "45", QVariant(), QDate(2010, 4, 1), QDate(2010, 3, 15), QDate(2010, 5, 1), 1200.0,
                 QVariant(), 100.0, 1100.0, 3.0}},
               {{"19", "47", QVariant(), QVariant(), QVariant(), QDate(2010, 5, 1), QVariant(), 500.0, QVariant(),
                 50.0, 500.0, 3.0}}});
        table("LoanTran", kLoanTrans,
              {{{QDate(2010, 4, 10), "17", "B", 100.0, 3.0, "CASH A/C", "Repaid"}},
               {{QDate(2010, 4, 11), "18", "I", 12.0, 3.0, "LOAN INTEREST A/C", "Interest"}},
               {{QDate(2010, 4, 12), "18", "C", 30.0, 5.0, "CASH A/C", "Other product"}}});
    }
};

TEST_P(ThirdSetLoanImport, LoansFromTheCutOverWithTheirBalanceAndEveryTransactionOnItsProductsHead)
{
    formerLoans();
    // A loan type without a product stops the run, naming the type and
    // the row that needs its head.
    try {
        TransferLoans(session(), folder());
        ADD_FAILURE() << "the run went through";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("The former loan type 5 has no loan product: no loan of LoanMast "
                                             "carries it, and these rows need its head: LoanTran, record 3."))
            << e.description().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 0);

    session().PolicyIni.WriteValue("LOAN5", "LoanPosting", "STAFF LOAN A/C");
    const ImportReport report = TransferLoans(session(), folder());
    const QList<QSqlRecord> loans =
        db().records("SELECT Lno, LoanType, Mno, Jamin1, SecDate, Op_Baldue, Roi FROM LoanMast");
    ASSERT_EQ(loans.size(), 1) << "sanctioned before 1 April 2010, or undated: not taken";
    EXPECT_EQ(loans[0].value("Lno").toString(), "000018");
    EXPECT_EQ(loans[0].value("LoanType").toString(), "SABHASAD LOAN");
    EXPECT_EQ(loans[0].value("Jamin1").toString(), "000045");
    EXPECT_EQ(storedDate(loans[0].value("SecDate")), QDate(2010, 3, 15)) << "its opening date";
    EXPECT_DOUBLE_EQ(loans[0].value("Op_Baldue").toDouble(), 1100);
    EXPECT_TRUE(loans[0].value("Roi").isNull());

    const QList<QSqlRecord> rows =
        db().records("SELECT AcNo, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac FROM TranMast ORDER BY TranDate");
    ASSERT_EQ(rows.size(), 3) << "the transactions of a loan left out are kept";
    EXPECT_EQ(rows[0].value("AcNo").toString(), "000017");
    EXPECT_DOUBLE_EQ(rows[0].value("Cr_Amt").toDouble(), 100);
    EXPECT_EQ(rows[0].value("Cr_Ac").toString(), "MEMBERS LOAN A/C");
    EXPECT_DOUBLE_EQ(rows[1].value("Dr_Amt").toDouble(), 12);
    EXPECT_EQ(rows[1].value("Cr_Ac").toString(), "MEMBERS LOAN A/C");
    EXPECT_EQ(rows[2].value("Cr_Ac").toString(), "STAFF LOAN A/C");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 1) << "it adds no product";
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("process over for Loan Transfer")) << text.toStdString();
    EXPECT_TRUE(text.contains("LoanMast: 3 read, 1 taken, 2 skipped (SecDate before 01/04/2010: 1; no SecDate: 1)"))
        << text.toStdString();
    for (const ImportReport::Amount& a : report.amounts)
        EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();

    EXPECT_THROW(TransferLoans(session(), folder()), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 3);
}

TEST_P(DepositLoanImport, TheThirdSetPartsOldLoansFromNewOnTheFirstOfApril2008)
{
    table("PiLonMas", kDepositLoans,
          {{{"17", "45", QDate(2008, 4, 1), 6000.0, QVariant(), 12.0, 3000.0, "12"}},
           {{"18", "46", QDate(2008, 4, 2), 5000.0, QVariant(), 12.0, 999.0, "13"}}});
    table("PiLonTrn", kDepositLoanTrans, {{{"17", QDate(2008, 5, 1), "D", 500.0, "CASH A/C", "Repaid"}}});

    const ImportReport report = TransferDepositLoans(session(), folder());
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE Lno = 'D00017' AND Op_Baldue = 3000"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE Lno = 'D00018' AND Op_Baldue IS NULL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = 'D00018' AND RptMod = 'DLON' AND Dr_Amt = 5000 "
                    "AND Cr_Ac = 'DAILY DEPOSIT LOAN A/C'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = 'D00017' AND Cr_Amt = 500 "
                    "AND Cr_Ac = 'DAILY DEPOSIT LOAN A/C'"),
              1);
    EXPECT_TRUE(report.text().startsWith("Process Over")) << report.text().toStdString();
    EXPECT_TRUE(report.text().contains("on or before 01/04/2008")) << report.text().toStdString();
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());

    EXPECT_THROW(TransferDepositLoans(session(), folder()), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi WHERE Code = 99"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 2);
}

const QList<DbaseField> kSarvelLoans{{"Lno", 'C', 8},     {"mno", 'C', 8},         {"Jmno1", 'C', 8},
                                     {"Jmno2", 'C', 8},   {"Op_Dt", 'D', 8},       {"INST_FROM", 'D', 8},
                                     {"Lon_Amt", 'N', 12, 2}, {"cl_Dt", 'D', 8},   {"Ins_Amt", 'N', 10, 2},
                                     {"ROF_INT", 'C', 6}, {"LoType", 'N', 3},      {"Op_Baldue", 'N', 12, 2},
                                     {"CashbkAc", 'C', 30}, {"CBNerra", 'C', 40}};

class SarvelLoanImport : public ImportTest {};

TEST_P(SarvelLoanImport, OldLoansCarryTheirBalanceNewOnesTheirDisbursementOnTheirTypesHead)
{
    // The society keeps a loan type 2 already.
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost, LinkWith) VALUES (2, 'STAFF LOAN', 'STAFF LOAN A/C', '')");
    table("LoanMast", kSarvelLoans,
          {{{"21", "45", QVariant(), "7", QDate(2010, 3, 31), QVariant(), 8000.0, QVariant(), 500.0, "12.5", 1.0,
             4000.0, "CASH A/C", "PAID BY CHQ 4000"}},
           {{kMarker, "1", QVariant(), QVariant(), QDate(2010, 4, 1), QVariant(), 1.0, QVariant(), 0.0, QVariant(),
             1.0, 0.0, "CASH A/C", QVariant()}},
           {{"22", "46", QVariant(), QVariant(), QDate(2010, 4, 1), QVariant(), 9000.0, QVariant(), 900.0, "x", 2.0,
             999.0, "BANK OF BARODA", "PAID BY CHQ 4521 ON 3/5"}}});
    table("LoanTran", kOtherLoanTrans,
          {{{QDate(2010, 5, 1), "21", "C", 500.0, "SABHASAD LOAN A/C", "CASH A/C", "Repaid"}},
           {{QDate(2010, 5, 2), "21", "c", 500.0, QVariant(), "CASH A/C", "No head"}},
           {{QVariant(), "21", "C", 70.0, "SABHASAD LOAN A/C", "CASH A/C", "Undated"}}});

    const ImportReport report = ConvertSarvelLoans(session(), folder());

    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 9) << "the type kept is not added again";
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi WHERE Code = 3 AND Name = 'f.D.AGAINST LOAN' "
                    "AND LoanPost = 'LOAN AGAINST F.D. A/C' AND LinkWith IS NULL"),
              1);
    const QList<QSqlRecord> loans = db().records(
        "SELECT Lno, LoanType, Jamin2, SecDate, Roi, Op_Baldue FROM LoanMast ORDER BY Lno");
    ASSERT_EQ(loans.size(), 2) << "the marker row is no loan";
    EXPECT_EQ(loans[0].value("LoanType").toString(), "SABHASAD LOAN");
    EXPECT_EQ(loans[0].value("Jamin2").toString(), "000007");
    EXPECT_DOUBLE_EQ(loans[0].value("Roi").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(loans[0].value("Op_Baldue").toDouble(), 4000) << "opened 31 March 2010: its balance due";
    EXPECT_EQ(loans[1].value("LoanType").toString(), "STAFF LOAN");
    EXPECT_DOUBLE_EQ(loans[1].value("Roi").toDouble(), 0) << "a rate that is no number";
    EXPECT_TRUE(loans[1].value("Op_Baldue").isNull());

    const QList<QSqlRecord> rows = db().records(
        "SELECT AcNo, TranDate, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Chq_No, Narration FROM TranMast ORDER BY Rno");
    ASSERT_EQ(rows.size(), 3);
    // Opened 1 April 2010: its disbursement, on the head of the type kept.
    EXPECT_EQ(rows[0].value("AcNo").toString(), "000022");
    EXPECT_EQ(storedDate(rows[0].value("TranDate")), QDate(2010, 4, 1));
    EXPECT_DOUBLE_EQ(rows[0].value("Dr_Amt").toDouble(), 9000);
    EXPECT_EQ(rows[0].value("Cr_Ac").toString(), "STAFF LOAN A/C");
    EXPECT_EQ(rows[0].value("Dr_Ac").toString(), "BANK OF BARODA");
    EXPECT_EQ(rows[0].value("Chq_No").toString(), "4521");
    EXPECT_EQ(rows[0].value("Narration").toString(), "New Loan Given");
    EXPECT_DOUBLE_EQ(rows[1].value("Cr_Amt").toDouble(), 500);
    EXPECT_EQ(rows[1].value("Cr_Ac").toString(), "SABHASAD LOAN A/C");
    EXPECT_DOUBLE_EQ(rows[2].value("Dr_Amt").toDouble(), 500) << "a small c is a debit";
    EXPECT_EQ(rows[2].value("Cr_Ac").toString(), "");
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());

    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("process over for Loan Transfer")) << text.toStdString();
    EXPECT_TRUE(text.contains("Lo_Multi holds the loan type 2 already")) << text.toStdString();
    EXPECT_TRUE(text.contains("LoanTran, record 2: the row of loan 000021 names no loan head")) << text.toStdString();
    for (const ImportReport::Amount& a : report.amounts)
        EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();

    EXPECT_THROW(ConvertSarvelLoans(session(), folder()), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 9);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 3);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

TEST_P(SarvelLoanImport, AMissingTableWritesNotEvenTheLoanTypes)
{
    table("LoanMast", kSarvelLoans, {});
    try {
        ConvertSarvelLoans(session(), folder());
        ADD_FAILURE() << "the run went through";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("LoanTran")) << e.description().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 0);
}

TEST(LoanImportButtons, TheLoanButtonsRunTheLoanImports)
{
    EXPECT_EQ(importProcedure(3, ImportSet::PreviousVersion), &ImportLoans);
    EXPECT_EQ(importProcedure(3, ImportSet::OtherSoftware), &ImportOtherLoans);
    EXPECT_EQ(importProcedure(3, ImportSet::ThirdSet), &TransferLoans);
    EXPECT_EQ(importProcedure(9, ImportSet::PreviousVersion), &ImportDepositLoans);
    EXPECT_EQ(importProcedure(9, ImportSet::ThirdSet), &TransferDepositLoans);
    bool sarvel = false;
    for (const ConverterButton& b : sarvelButtons())
        if (b.name == "Command10")
            sarvel = b.run == &ConvertSarvelLoans;
    EXPECT_TRUE(sarvel);
}

KOVIRA_INSTANTIATE_ENGINES(LoanImport);
KOVIRA_INSTANTIATE_ENGINES(DepositLoanImport);
KOVIRA_INSTANTIATE_ENGINES(OtherLoanImport);
KOVIRA_INSTANTIATE_ENGINES(ThirdSetLoanImport);
KOVIRA_INSTANTIATE_ENGINES(SarvelLoanImport);

} // namespace
