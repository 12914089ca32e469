// The Sorveta society's converter: offices, members and their accounts by
// the former head, the Nidhi balances and the ledger, in one run that stands
// whole or not at all.

#include "ImportFixture.h"

#include "import/ConvertSorveta.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/PostingChecks.h"

#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

const QList<DbaseField> kPartyFields{
    {"SSNO", 'C', 8},     {"HCode", 'N', 4},    {"Alias", 'C', 30},   {"Ad1", 'C', 30},      {"Ad2", 'C', 30},
    {"Ad3", 'C', 30},     {"City", 'C', 20},    {"PIN", 'C', 6},      {"PHONE_R", 'C', 30},  {"CAd1", 'C', 30},
    {"CAd2", 'C', 30},    {"CAd3", 'C', 30},    {"CCity", 'C', 20},   {"CPIN", 'C', 6},      {"PHONE_O", 'C', 30},
    {"BD", 'D', 8},       {"EmpNo", 'N', 6},    {"BRANCH", 'C', 30},  {"JOINDT", 'D', 8},    {"OPENING", 'N', 12, 2},
    {"THARAVNO", 'C', 10}, {"PCODE", 'N', 6}};
const QList<DbaseField> kLedgerFields{{"LEDSR", 'N', 6}, {"PCODE", 'C', 6},  {"extVno", 'N', 6},
                                      {"Date", 'D', 8},  {"TRTYPE", 'C', 1}, {"Amt", 'N', 12, 2},
                                      {"HCode", 'N', 4}, {"NOTE", 'C', 30},  {"ChqNo", 'C', 10}};

DbaseRecord party(const QMap<QString, QVariant>& filled)
{
    DbaseRecord record;
    for (const DbaseField& f : kPartyFields)
        record.values << filled.value(QString::fromLatin1(f.name));
    return record;
}

const QString kLongPhone = QStringLiteral("02692-240001 / 02692-240002");  // 27 characters

class SorvetaConversion : public ImportTest {
protected:
    void formerBooks()
    {
        table("BRANCH", {{"BRANCH", 'C', 30}}, {{{"Main"}}, {{"Market Yard"}}});
        table("AHEAD", {{"HCODE", 'N', 4}, {"HNAME", 'C', 30}},
              {{{101.0, "SHARE CAPITAL"}}, {{102.0, "COMPULSORY SAVING"}}, {{125.0, "NIDHI FUND"}},
               {{500.0, "CASH"}}});
        table("PARTY", kPartyFields,
              {party({{"SSNO", "45"}, {"HCode", 101.0}, {"Alias", " Ramesh "}, {"Ad2", "Station Road"},
                      {"City", "Anand"}, {"PHONE_R", kLongPhone}, {"CAd1", "Office"}, {"CPIN", "388001"},
                      {"BD", QDate(1900, 1, 1)}, {"EmpNo", 77.0}, {"BRANCH", "market yard"},
                      {"JOINDT", QDate(2005, 6, 1)}, {"OPENING", -1000.0}, {"THARAVNO", "T-9"}, {"PCODE", 1.0}}),
               party({{"SSNO", "45"}, {"HCode", 102.0}, {"OPENING", 500.0}, {"PCODE", 2.0}}),
               party({{"SSNO", "45"}, {"HCode", 125.0}, {"OPENING", -100.0}, {"PCODE", 3.0}}),
               party({{"SSNO", "7"}, {"HCode", 109.0}, {"OPENING", -2500.0}, {"PCODE", 4.0}}),
               party({{"SSNO", "7"}, {"HCode", 104.0}, {"Alias", "Kanu"}, {"PHONE_R", kLongPhone},
                      {"BD", QDate(1980, 1, 2)}, {"OPENING", 300.0}, {"PCODE", 5.0}}),
               party({{"SSNO", "7"}, {"HCode", 30.0}, {"PHONE_R", kLongPhone}, {"OPENING", 60.0}, {"PCODE", 6.0}}),
               party({{"SSNO", "A12"}, {"HCode", 101.0}, {"Alias", "Letter"}}),
               party({{"SSNO", "0"}, {"HCode", 190.0}}),
               party({{"SSNO", "45"}, {"HCode", 125.0}, {"OPENING", 250.0}, {"PCODE", 9.0}}),
               party({{"SSNO", "99"}, {"HCode", 125.0}, {"OPENING", 5.0}}),
               party({{"SSNO", "8"}, {"HCode", 190.0}, {"OPENING", 40.0}}),
               party({{"SSNO", "1234567"}, {"HCode", 104.0}, {"OPENING", 10.0}})});
        const QDate day(2009, 4, 2);
        table("LEDGER", kLedgerFields,
              {{{12.0, "2", 17.0, day, "C", 500.0, 102.0, "Deposit", "123"}},
               {{13.0, "0", 17.0, day, "D", 500.0, 500.0, "Cash", QVariant()}},
               {{14.0, "4", 18.0, day, "C", 100.0, 125.0, QVariant(), QVariant()}},
               {{15.0, "77", 19.0, day, "c", 30.0, 999.0, "Lower case", QVariant()}},
               {{16.0, "1", 20.0, QDate(1899, 12, 31), "D", -50.0, 101.0, "Sign kept", QVariant()}}});
    }
};

TEST_P(SorvetaConversion, TakesOfficesPartiesAndLedgerOverInOneRun)
{
    formerBooks();
    const ImportReport report = ConvertSorveta(session(), folder());

    EXPECT_EQ(count("SELECT COUNT(*) FROM MMFirmms WHERE (OfficeID = '1' AND Name = 'Main') "
                    "OR (OfficeID = '2' AND Name = 'Market Yard')"),
              2);

    // The member: its two addresses, its office by the branch's name, its
    // Nidhi balance from the later head-125 row.
    const QList<QSqlRecord> members = db().records("SELECT * FROM MMMember");
    ASSERT_EQ(members.size(), 1);
    const QSqlRecord& m = members[0];
    EXPECT_EQ(m.value("Mno").toString(), "000045");
    EXPECT_EQ(m.value("Name").toString(), "Ramesh");
    EXPECT_EQ(m.value("RAddress").toString(), "\r\nStation Road\r\nAnand - ");
    EXPECT_EQ(m.value("OAddress").toString(), "Office") << "no city, no PIN";
    EXPECT_EQ(m.value("RPhone1").toString(), kLongPhone.left(25));
    EXPECT_TRUE(m.value("BirthDate").isNull()) << "1 January 1900";
    EXPECT_EQ(toDate(m.value("Op_Dt")), QDate(2005, 6, 1));
    EXPECT_DOUBLE_EQ(m.value("EmpNo").toDouble(), 77);
    EXPECT_EQ(m.value("BRANCH").toString(), "market yard");
    EXPECT_EQ(m.value("OID1").toString(), "2");
    EXPECT_DOUBLE_EQ(m.value("Op_Baldue").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(m.value("Niddhi").toDouble(), 250);
    EXPECT_EQ(m.value("ExtDetail").toString(), "T-9");

    // The accounts, each numbered by its member.
    const QList<QSqlRecord> cs = db().records("SELECT CsNo, MemNo, Op_Dt, Op_Baldue, MonthlyAmt FROM CsavMast");
    ASSERT_EQ(cs.size(), 1);
    EXPECT_EQ(cs[0].value("CsNo").toString(), "000045");
    EXPECT_EQ(cs[0].value("MemNo").toString(), "000045");
    EXPECT_EQ(toDate(cs[0].value("Op_Dt")), QDate(2009, 3, 31));
    EXPECT_DOUBLE_EQ(cs[0].value("Op_Baldue").toDouble(), 500);
    const QList<QSqlRecord> loans = db().records("SELECT * FROM LoanMast");
    ASSERT_EQ(loans.size(), 1);
    EXPECT_EQ(loans[0].value("Lno").toString(), "000007");
    EXPECT_EQ(loans[0].value("LoanType").toString(), "MEMBER LOAN");
    EXPECT_DOUBLE_EQ(loans[0].value("Op_Baldue").toDouble(), 2500);
    EXPECT_DOUBLE_EQ(loans[0].value("LoanAmt").toDouble(), 0);
    EXPECT_DOUBLE_EQ(loans[0].value("LimitMonth").toDouble(), 60);
    EXPECT_EQ(toDate(loans[0].value("SecDate")), QDate(2009, 3, 31));
    const QList<QSqlRecord> saving = db().records("SELECT * FROM SaveMast");
    ASSERT_EQ(saving.size(), 1);
    EXPECT_EQ(saving[0].value("Sno").toString(), "000007");
    EXPECT_EQ(saving[0].value("Phone1").toString(), kLongPhone.left(25));
    EXPECT_EQ(toDate(saving[0].value("BDate")), QDate(1980, 1, 2));
    EXPECT_EQ(saving[0].value("AType").toString(), "Individual");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DSaveMast WHERE Sno = '000007' AND Phone1 = ? AND Op_Baldue = 60",
                    {kLongPhone.left(25)}),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OMSaveMast WHERE Sno = '000008' AND MemNo = '000008' AND Op_Baldue = 40"),
              1);

    // The ledger: the account of the posting's party, padded; the side by
    // TRTYPE, C and D only; the kind by the head.
    struct Posting {
        QVariant acNo;
        QVariant kind;
        const char* head;
        double cr, dr;
        double recNo;
    };
    const QList<Posting> postings{
        {"000045", "CSAV", "COMPULSORY SAVING", 500, 0, 17}, {QVariant(), QVariant(), "CASH", 0, 500, 17},
        {"000007", "NIDH", "NIDHI FUND", 100, 0, 18},        {"", QVariant(), "", 0, 0, 19},
        {"000045", "MEMB", "SHARE CAPITAL", 0, -50, 20},
    };
    const QList<QSqlRecord> rows =
        db().records("SELECT AcNo, M_Type, RptMod, Cr_Ac, Dr_Ac, Cr_Amt, Dr_Amt, Rec_No, Sid, TranDate, Chq_No "
                     "FROM TranMast ORDER BY Rno");
    ASSERT_EQ(rows.size(), postings.size());
    for (int i = 0; i < postings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].value("AcNo").isNull(), postings[i].acNo.isNull());
        EXPECT_EQ(rows[i].value("AcNo").toString(), postings[i].acNo.toString());
        EXPECT_EQ(rows[i].value("M_Type").isNull(), postings[i].kind.isNull());
        EXPECT_EQ(rows[i].value("M_Type").toString(), postings[i].kind.toString());
        EXPECT_EQ(rows[i].value("RptMod").toString(), postings[i].kind.toString());
        EXPECT_EQ(rows[i].value("Cr_Ac").toString(), QString::fromLatin1(postings[i].head));
        EXPECT_TRUE(rows[i].value("Dr_Ac").isNull());
        EXPECT_DOUBLE_EQ(rows[i].value("Cr_Amt").toDouble(), postings[i].cr);
        EXPECT_DOUBLE_EQ(rows[i].value("Dr_Amt").toDouble(), postings[i].dr);
        EXPECT_DOUBLE_EQ(rows[i].value("Rec_No").toDouble(), postings[i].recNo);
        EXPECT_DOUBLE_EQ(rows[i].value("Sid").toDouble(), 0);
    }
    EXPECT_EQ(rows[0].value("Chq_No").toString(), "123");
    EXPECT_TRUE(rows[4].value("TranDate").isNull()) << "a day before 1900";
    EXPECT_DOUBLE_EQ(headBalance(db(), "SHARE CAPITAL", QDate()), 50);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());

    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("OVER")) << text.toStdString();
    for (const char* said : {"PARTY: 12 read, 8 taken, 4 skipped", "record 1: PHONE_R", "record 6: PHONE_R",
                             "record 10: the Nidhi balance 5.00 of member 000099", "\"1234567\"",
                             "\"MEMBER LOAN\"", "31/03/2009", "1 postings whose TRTYPE", "\"SHARE CAPITAL\""})
        EXPECT_TRUE(text.contains(QString::fromLatin1(said))) << said << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("record 5: PHONE_R")) << "a saving account's phone is cut without a word";
    for (const ImportReport::Amount& a : report.amounts)
        EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();

    // A second run adds nothing.
    expectRefused([&] { ConvertSorveta(session(), folder()); }, "ran on");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMFirmms"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 5);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Niddhi FROM MMMember").toDouble(), 250);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A posting of an account's kind whose party code names no party names no
// account: it is held to its owner as every converter's row is, left out
// and listed by its record with its sums, and the rest comes in; one of a
// party whose account the run does not write is listed and written.
TEST_P(SorvetaConversion, APostingOfNoPartyIsLeftOutAndListedWithItsSums)
{
    formerBooks();
    const QDate day(2009, 4, 2);
    table("LEDGER", kLedgerFields,
          {{{1.0, "99", 30.0, day, "C", 500.0, 102.0, "Deposit", QVariant()}},
           {{2.0, "2", 31.0, day, "C", 200.0, 102.0, "Deposit", QVariant()}},
           {{3.0, "5", 32.0, day, "C", 70.0, 102.0, "No such account", QVariant()}}});
    const ImportReport report = ConvertSorveta(session(), folder());
    const QString text = report.text();
    for (const char* said :
         {"LEDGER, record 1: no account is found for its PCODE in PARTY, so the row names none. The record was left "
          "out (1 ledger row, credits 500.00, debits 0.00, on 02/04/2009), for a clerk to enter it.",
          "LEDGER, record 3: the row of compulsory saving account 000007 names no account of CsavMast; it is written "
          "as it stands.",
          "LEDGER: 3 read, 2 taken, 1 skipped (no account named: 1)"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(said))) << said << "\n" << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = '' OR AcNo IS NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000045' AND M_Type = 'CSAV' AND Cr_Amt = 200"), 1);
    EXPECT_DOUBLE_EQ(headBalance(db(), "COMPULSORY SAVING", QDate()), 270);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A leg its owner leaves out (it names no party, or it is dated before its
// account was opened) takes with it the rest of the voucher it leaves out of
// balance, listed: no cash leg stands without the account that received it.
TEST_P(SorvetaConversion, ALegItsOwnerLeavesOutTakesItsVoucherWithIt)
{
    formerBooks();
    const QDate day(2009, 4, 2);
    const QDate before(2009, 3, 1);
    table("LEDGER", kLedgerFields,
          {{{1.0, "99", 17.0, day, "C", 500.0, 102.0, "Deposit", QVariant()}},
           {{2.0, "0", 17.0, day, "D", 500.0, 500.0, "Cash", QVariant()}},
           {{3.0, "2", 18.0, before, "C", 100.0, 102.0, "Deposit", QVariant()}},
           {{4.0, "0", 18.0, before, "D", 100.0, 500.0, "Cash", QVariant()}},
           {{5.0, "2", 19.0, day, "C", 70.0, 102.0, "Deposit", QVariant()}},
           {{6.0, "0", 19.0, day, "D", 70.0, 500.0, "Cash", QVariant()}}});
    const QString text = ConvertSorveta(session(), folder()).text();
    for (const char* said :
         {"LEDGER, record 1: no account is found for its PCODE in PARTY, so the row names none. The record was left "
          "out",
          "LEDGER, record 2: voucher 17 on 02/04/2009 is out of balance without LEDGER, record 1, which was left out: "
          "credits 0.00, debits 500.00. It was left out with its leg, for a clerk to enter it.",
          "LEDGER, record 3: the row of compulsory saving account 000045 is dated 01/03/2009, before the compulsory "
          "saving account was opened on 31/03/2009",
          "LEDGER, record 4: voucher 18 on 01/03/2009 is out of balance without LEDGER, record 3, which was left out: "
          "credits 0.00, debits 100.00. It was left out with its leg, for a clerk to enter it.",
          "LEDGER: 6 read, 2 taken, 4 skipped"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(said))) << said << "\n" << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No IN (17, 18)"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = 19"), 2);
    EXPECT_DOUBLE_EQ(headBalance(db(), "CASH", QDate()), -70);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A withdrawal that takes a compulsory saving the books held before the run
// below what its rows hold is noted by its record; a loan's debit is
// written as a payout, which the loan's paid-out figure counts, and a
// repayment of more than the loan owes then is noted, and so is a payout
// past the sanction of a loan the books held. Each is taken as it stands.
TEST_P(SorvetaConversion, RowsBeyondWhatTheirAccountHoldsAreNotedAndALoansDebitIsAPayout)
{
    formerBooks();
    db().exec("INSERT INTO CsavMast (CsNo, MemNo, Op_Dt) VALUES ('000077', '000045', ?)", {QDate(2009, 1, 1)});
    TranRow held;
    held.M_Type = held.RptMod = AccountKind::CSAV;
    held.AcNo = "000077";
    held.TranDate = QDate(2009, 2, 1);
    held.TranType = "D";
    held.Cr_Amt = 500;
    held.Cr_Ac = "COMPULSORY SAVING";
    held.Dr_Ac = "CASH";
    insertTranRow(db(), held);
    db().exec("INSERT INTO LoanMast (Lno, Mno, LoanType, LoanAmt, SecDate) VALUES ('000088', '000045', 'MEMBER LOAN', "
              "1000, ?)",
              {QDate(2009, 1, 1)});
    TranRow lent;
    lent.M_Type = lent.RptMod = AccountKind::LOAN;
    lent.AcNo = "000088";
    lent.TranDate = QDate(2009, 2, 1);
    lent.TranType = "NL";
    lent.Dr_Amt = 800;
    lent.Cr_Ac = "CASH";
    lent.Dr_Ac = "MEMBER LOAN";
    insertTranRow(db(), lent);
    table("PARTY", kPartyFields,
          {party({{"SSNO", "7"}, {"HCode", 109.0}, {"OPENING", -2000.0}, {"PCODE", 4.0}}),
           party({{"SSNO", "77"}, {"HCode", 500.0}, {"PCODE", 8.0}}),
           party({{"SSNO", "88"}, {"HCode", 500.0}, {"PCODE", 9.0}})});
    const QDate day(2009, 4, 2);
    table("LEDGER", kLedgerFields,
          {{{1.0, "8", 30.0, day, "D", 5000.0, 102.0, "Withdrawn", QVariant()}},
           {{2.0, "0", 30.0, day, "C", 5000.0, 500.0, "Cash", QVariant()}},
           {{3.0, "4", 31.0, day, "D", 1000.0, 109.0, "Lent", QVariant()}},
           {{4.0, "0", 31.0, day, "C", 1000.0, 500.0, "Cash", QVariant()}},
           {{5.0, "4", 32.0, QDate(2009, 4, 3), "C", 9000.0, 109.0, "Repaid", QVariant()}},
           {{6.0, "0", 32.0, QDate(2009, 4, 3), "D", 9000.0, 500.0, "Cash", QVariant()}},
           {{7.0, "9", 33.0, day, "D", 500.0, 109.0, "Lent", QVariant()}},
           {{8.0, "0", 33.0, day, "C", 500.0, 500.0, "Cash", QVariant()}},
           {{9.0, "9", 34.0, QDate(2009, 4, 3), "C", 2000.0, 109.0, "Repaid", QVariant()}},
           {{10.0, "0", 34.0, QDate(2009, 4, 3), "D", 2000.0, 500.0, "Cash", QVariant()}}});
    const QString text = ConvertSorveta(session(), folder()).text();
    for (const char* said :
         {"LEDGER, record 1: the withdrawal of 5000.00 on 02/04/2009 takes compulsory saving account 000077, which the "
          "books held before the run, below what it holds (500.00 then); it is taken as it stands.",
          "LEDGER, record 5: the repayment of 9000.00 (Amt) on 03/04/2009 is more than the 3000.00 loan 000007 owes "
          "then; it is taken as it stands.",
          "LEDGER, record 7: the payout of 500.00 (Amt) on 02/04/2009 takes loan 000088, which the books held before "
          "the run, past its sanction of 1000.00: it is paid out 1300.00 in all; it is taken as it stands.",
          "LEDGER, record 9: the repayment of 2000.00 (Amt) on 03/04/2009 is more than the 1300.00 loan 000088, which "
          "the books held before the run, owes then; it is taken as it stands."})
        EXPECT_TRUE(text.contains(QString::fromLatin1(said))) << said << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("loan 000007 past its sanction")) << "the former files hold none" << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000007' AND Payment = 'PAYOUT' AND Dr_Amt = 1000"), 1);
    EXPECT_DOUBLE_EQ(LoanPaidOut(db(), "000007"), 3000);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A posting of a value that cannot be read is left out and listed with the
// figures of it that can be read, and so is the rest of the voucher it
// leaves out of balance; a voucher it does not is kept.
TEST_P(SorvetaConversion, APostingThatCannotBeReadIsLeftOutWithTheVoucherItLeavesOutOfBalance)
{
    formerBooks();
    const QDate day(2009, 4, 2);
    table("LEDGER", kLedgerFields,
          {{{1.0, "0", 17.0, day, "C", 500.0, 500.0, "Received", QVariant()}},
           {{2.0, "2.5", 17.0, day, "D", 500.0, 500.0, "Paid", QVariant()}},
           {{3.0, "0", 18.0, day, "C", 30.0, 500.0, "Kept", QVariant()}}});
    const QString text = ConvertSorveta(session(), folder()).text();
    for (const char* said :
         {"LEDGER, record 2: the field PCODE of ",
          "The record was left out (Date 02/04/2009, Amt 500.00), for a clerk to enter it.",
          "LEDGER, record 1: voucher 17 on 02/04/2009 is out of balance without LEDGER, record 2, which was left out: "
          "credits 500.00, debits 0.00. It was left out with its leg, for a clerk to enter it.",
          "LEDGER: 3 read, 1 taken, 2 skipped (a value that cannot be read: 1; voucher left out: 1)"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(said))) << said << "\n" << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1);
    EXPECT_DOUBLE_EQ(headBalance(db(), "CASH", QDate()), 30);
    EXPECT_TRUE(importRunOf(db(), "SORVETA"));
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A posting whose voucher's number or day cannot be read is of the one
// voucher of its day, or of its number, that it would balance: that voucher
// is left out with it. Where it would balance several, none can be told:
// they stand, each named, for a clerk to enter the posting with its own.
TEST_P(SorvetaConversion, APostingWhoseVoucherCannotBeReadTakesTheVoucherItBalancesOrNamesThoseItMay)
{
    formerBooks();
    const QDate day(2009, 4, 2);
    const QVariant badNumber = QByteArray("******");
    const QVariant badDay = QByteArray("20090231");
    struct Case {
        const char* what;
        QList<DbaseRecord> rows;
        QStringList said;
        qint64 written;
    };
    const QList<Case> cases{
        {"its number unread",
         {{{1.0, "2", badNumber, day, "C", 500.0, 102.0, "Deposit", QVariant()}},
          {{2.0, "0", 17.0, day, "D", 500.0, 500.0, "Cash", QVariant()}},
          {{3.0, "2", 18.0, day, "C", 70.0, 102.0, "Deposit", QVariant()}},
          {{4.0, "0", 18.0, day, "D", 70.0, 500.0, "Cash", QVariant()}}},
         {"LEDGER, record 2: voucher 17 on 02/04/2009 is out of balance without LEDGER, record 1, which was left out, "
          "whose voucher is told by its amount: its number cannot be read: credits 0.00, debits 500.00. It was left "
          "out with its leg, for a clerk to enter it."},
         2},
        {"its day unread",
         {{{1.0, "2", 17.0, badDay, "C", 500.0, 102.0, "Deposit", QVariant()}},
          {{2.0, "0", 17.0, day, "D", 500.0, 500.0, "Cash", QVariant()}},
          {{3.0, "2", 18.0, day, "C", 500.0, 102.0, "Deposit", QVariant()}},
          {{4.0, "0", 18.0, day, "D", 500.0, 500.0, "Cash", QVariant()}}},
         {"LEDGER, record 2: voucher 17 on 02/04/2009 is out of balance without LEDGER, record 1, which was left out, "
          "whose voucher is told by its amount: its day cannot be read"},
         2},
        {"two vouchers it may be of",
         {{{1.0, "2", badNumber, day, "C", 500.0, 102.0, "Deposit", QVariant()}},
          {{2.0, "0", 17.0, day, "D", 500.0, 500.0, "Cash", QVariant()}},
          {{3.0, "0", 19.0, day, "D", 500.0, 500.0, "Cash", QVariant()}}},
         {"LEDGER, record 1 was left out, and its voucher's number cannot be read, so its voucher cannot be told; the "
          "vouchers it may be of stand out of balance without it, as they are: voucher 17 on 02/04/2009 (credits "
          "0.00, debits 500.00), voucher 19 on 02/04/2009 (credits 0.00, debits 500.00). A clerk enters it with its "
          "voucher."},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table("LEDGER", kLedgerFields, c.rows);
        Transaction undone(db());
        const QString text = ConvertSorveta(session(), folder()).text();
        EXPECT_TRUE(text.contains("LEDGER, record 1: the field ")) << text.toStdString();
        for (const QString& said : c.said)
            EXPECT_TRUE(text.contains(said)) << said.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), c.written);
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
}

// A former voucher's legs each stand under their account's kind (the
// compulsory saving's credit, the cash's debit): together they balance, and
// the year end closes the converted books.
TEST_P(SorvetaConversion, TheYearEndClosesTheConvertedBooks)
{
    formerBooks();
    const QDate day(2009, 4, 2);
    table("LEDGER", kLedgerFields,
          {{{12.0, "2", 17.0, day, "C", 500.0, 102.0, "Deposit", "123"}},
           {{13.0, "0", 17.0, day, "D", 500.0, 500.0, "Cash", QVariant()}},
           {{14.0, "3", 18.0, day, "C", 100.0, 125.0, QVariant(), QVariant()}},
           {{15.0, "0", 18.0, day, "D", 100.0, 500.0, QVariant(), QVariant()}}});
    ConvertSorveta(session(), folder());
    ASSERT_EQ(count("SELECT COUNT(DISTINCT COALESCE(RptMod, '')) FROM TranMast WHERE Rec_No = 17"), 2);
    expectYearEndCarries(QDate(2010, 3, 31));
}

TEST_P(SorvetaConversion, ARunThatCannotBeMadeWholeWritesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* said;
    };
    const QList<Case> cases{
        {"no head table", [&] { QFile::remove(folder() + "/AHEAD.DBF"); }, "AHEAD"},
        {"an office kept already", [&] { db().exec("INSERT INTO MMFirmms (OfficeID, Name) VALUES ('1', 'Kept')"); },
         "MMFirmms already holds the OfficeID \"1\""},
        {"a member twice",
         [&] {
             table("PARTY", kPartyFields,
                   {party({{"SSNO", "45"}, {"HCode", 101.0}}), party({{"SSNO", "045"}, {"HCode", 101.0}})});
         },
         "MMMember"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM MMFirmms");
        formerBooks();
        c.spoil();
        const qint64 offices = count("SELECT COUNT(*) FROM MMFirmms");
        expectRefused([&] { ConvertSorveta(session(), folder()); }, QString::fromLatin1(c.said));
        EXPECT_EQ(count("SELECT COUNT(*) FROM MMFirmms"), offices);
        for (const char* t : {"TranMast", "MMMember", "LoanMast", "CsavMast", "SaveMast", "OMSaveMast", "DSaveMast",
                              "ImportRun"})
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))), 0) << t;
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
}

KOVIRA_INSTANTIATE_ENGINES(SorvetaConversion);

} // namespace
