// The QTV society's converter: its journal, loan types, heads, offices and
// member records, taken over in one run that stands whole or not at all.

#include "ImportFixture.h"

#include "import/ConvertQtv.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/PostingChecks.h"

#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

const QList<DbaseField> kBranches{{"BrCode", 'C', 3}, {"brName", 'C', 30}};
const QList<DbaseField> kParties{{"PRTCOD", 'N', 5}, {"PRTNAM", 'C', 30}, {"OPNBAL", 'N', 12, 2}};
const QList<DbaseField> kJournal{{"TRSRNO", 'N', 6},    {"TRDATE", 'D', 8},    {"TRCODE", 'C', 6},
                                 {"TRECOD", 'N', 8},    {"TRDAMT", 'N', 12, 2}, {"TRCAMT", 'N', 12, 2},
                                 {"TRPRT1", 'C', 30},   {"TRPRT2", 'C', 30}};

// The member file: every field, and records given by the fields they fill.
QList<DbaseField> memberFields()
{
    QList<DbaseField> fields{{"EmCode", 'C', 8},     {"MAEBRC", 'C', 3},     {"MAENAM", 'C', 30},
                             {"NONAME", 'C', 30},    {"NORELT", 'C', 10},    {"NO_AGE", 'N', 3},
                             {"MAJNDT", 'D', 8},     {"MAERDT", 'D', 8},     {"MAEBDT", 'D', 8},
                             {"MAESHR", 'N', 12, 2}, {"MAESSF", 'N', 12, 2}, {"MAEDIS", 'N', 10, 2},
                             {"MAECDP", 'N', 12, 2}, {"MAESSV", 'N', 12, 2}};
    // Each loan: its date, amount, instalment, balance and months.
    for (const char* name : {"MAEODT", "MAEOMT", "MAEOIS", "MAEOFA", "MAEOIA", "MAESDT", "MAESMT", "MAESIS",
                             "MAESFA", "MAESIA", "MAECDT", "MAECMT", "MAECIS", "MAECFA", "MAECIA", "MAEHDT1",
                             "MAEHMT1", "MAEHIS1", "MAEHFA1", "MAEHIA1"}) {
        const bool date = name[4] == 'D';
        fields << DbaseField{name, date ? 'D' : 'N', date ? 8 : 12, date ? 0 : 2};
    }
    return fields;
}

DbaseRecord member(const QMap<QString, QVariant>& filled)
{
    DbaseRecord record;
    for (const DbaseField& f : memberFields())
        record.values << filled.value(QString::fromLatin1(f.name));
    return record;
}

class QtvConversion : public ImportTest {
protected:
    // The former books: two branches, four parties (code 5003 twice), a
    // journal of every sort of row and three member records.
    void formerBooks()
    {
        table("MABRCH", kBranches, {{{"1", "Head Office"}}, {{"2", "Station Road"}}});
        table("MAPRTY", kParties,
              {{{5003.0, "CONSUMERS FINANCE", -250.0}},
               {{1007.0, "COMPULSORY SAVING", 300.0}},
               {{1001.0, "SAVING", QVariant()}},
               {{5003.0, "NOT THE FIRST", 0.0}}});
        const QDate day(2010, 4, 1);
        table("JTRN99", kJournal,
              {{{1.0, day, "5003", 45.0, 0.0, 1000.0, "Loan repaid", "cash"}},
               {{1.0, day, "1007", 45.0, 500.0, QVariant(), QVariant(), "by transfer"}},
               {{2.0, QDate(1900, 1, 1), "1006", 45.0, 10.0, 0.0, "Other", QVariant()}},
               {{3.0, day, "5001", 123456.0, 0.0, 75.0, "Long code", QVariant()}},
               {{4.0, day, "1009", QVariant(), 0.0, 20.0, "No member", QVariant()}}});
        table("MASOCT", memberFields(),
              {member({{"EmCode", "12"},
                       {"MAEBRC", "1"},
                       {"MAENAM", "Ramesh Patel"},
                       {"NONAME", "Sita"},
                       {"NORELT", "Wife"},
                       {"NO_AGE", -3.0},
                       {"MAERDT", QDate(2030, 5, 31)},
                       {"MAEBDT", QDate(1850, 2, 1)},
                       {"MAESHR", -250.0},
                       {"MAESSF", 100.0},
                       {"MAEDIS", -100.0},
                       {"MAECDP", -300.0},
                       {"MAESSV", 400.0},
                       {"MAEODT", QDate(2009, 6, 1)},
                       {"MAEOMT", -5000.0},
                       {"MAEOIS", 500.0},
                       {"MAEOFA", -5000.0},
                       {"MAEOIA", 24.0}}),
               member({{"EmCode", "45"}, {"MAENAM", "Kanu Shah"}, {"MAJNDT", QDate(2001, 7, 9)}}),
               member({{"EmCode", "123456"}, {"MAENAM", "Too Long"}})});
    }
    QSqlRecord row(const QString& sql, const QVariantList& params = {})
    {
        const QList<QSqlRecord> rows = db().records(sql, params);
        EXPECT_EQ(rows.size(), 1) << sql.toStdString();
        return rows.value(0);
    }
    void expectNothingWritten()
    {
        for (const char* t : {"TranMast", "Lo_Multi", "Acc_Mast", "MMMember", "LoanMast", "CsavMast",
                              "SaveMast", "FDMember", "ImportRun"})
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))), 0) << t;
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
};

TEST_P(QtvConversion, TakesTheJournalHeadsOfficesAndMemberRecordsOverInOneRun)
{
    formerBooks();
    const ImportReport report = ConvertQtv(session(), folder());

    // The journal: the account of the holder by the code, the kind and the
    // head by the code, the narration of its two parts.
    struct Leg {
        double recNo;
        QVariant acNo;
        const char* kind;
        const char* head;
        double dr, cr;
        const char* narration;
        QVariant date;
    };
    const QDate day(2010, 4, 1);
    const QList<Leg> legs{
        {1, "C00045", "LOAN", "CONSUMERS FINANCE", 0, 1000, "Loan repaid, cash", day},
        {1, "000045", "CSAV", "COMPULSORY SAVING", 500, 0, ", by transfer", day},
        {2, QVariant(), "", "", 10, 0, "Other", QVariant()},
    };
    const QList<QSqlRecord> rows = db().records(
        "SELECT Rec_No, Sid, AcNo, M_Type, RptMod, Cr_Ac, Dr_Ac, Dr_Amt, Cr_Amt, Narration, TranDate, TranType "
        "FROM TranMast ORDER BY Rno");
    ASSERT_EQ(rows.size(), legs.size());
    for (int i = 0; i < legs.size(); ++i) {
        SCOPED_TRACE(i);
        const QSqlRecord& r = rows[i];
        EXPECT_DOUBLE_EQ(r.value("Rec_No").toDouble(), legs[i].recNo);
        EXPECT_DOUBLE_EQ(r.value("Sid").toDouble(), 0);
        EXPECT_EQ(r.value("AcNo").isNull(), legs[i].acNo.isNull());
        EXPECT_EQ(r.value("AcNo").toString(), legs[i].acNo.toString());
        EXPECT_EQ(r.value("M_Type").toString(), QString::fromLatin1(legs[i].kind));
        EXPECT_EQ(r.value("RptMod").toString(), QString::fromLatin1(legs[i].kind));
        EXPECT_EQ(r.value("Cr_Ac").toString(), QString::fromLatin1(legs[i].head));
        EXPECT_TRUE(r.value("Dr_Ac").isNull());
        EXPECT_DOUBLE_EQ(r.value("Dr_Amt").toDouble(), legs[i].dr);
        EXPECT_DOUBLE_EQ(r.value("Cr_Amt").toDouble(), legs[i].cr);
        EXPECT_EQ(r.value("Narration").toString(), QString::fromLatin1(legs[i].narration));
        EXPECT_EQ(toDate(r.value("TranDate")), legs[i].date.toDate());
    }

    // The loan types, the heads with their openings, the offices.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi WHERE (Code = 1 AND Name = 'ORDINERY FINANCE') "
                    "OR (Code = 3 AND Name = 'CONSUMERS FINANCE' AND LoanPost = 'CONSUMERS FINANCE') "
                    "OR (Code = 4 AND Name = 'HOUSING LOAN')"),
              3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 4);
    struct Head {
        const char* name;
        double dr, cr;
    };
    for (const Head& h : {Head{"CONSUMERS FINANCE", 250, 0}, Head{"COMPULSORY SAVING", 0, 300}, Head{"SAVING", 0, 0},
                          Head{"NOT THE FIRST", 0, 0}}) {
        const QSqlRecord r = row("SELECT AType, Op_Dr, Op_Cr FROM Acc_Mast WHERE Name = ?", {h.name});
        EXPECT_EQ(r.value("AType").toString(), "Expense") << h.name;
        EXPECT_DOUBLE_EQ(r.value("Op_Dr").toDouble(), h.dr) << h.name;
        EXPECT_DOUBLE_EQ(r.value("Op_Cr").toDouble(), h.cr) << h.name;
    }
    EXPECT_DOUBLE_EQ(headBalance(db(), "CONSUMERS FINANCE", QDate()), -250 + 1000);
    EXPECT_DOUBLE_EQ(headBalance(db(), "COMPULSORY SAVING", QDate()), 300 - 500);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMFirmms WHERE OfficeID = '2' AND Name = 'Station Road'"), 1);

    // Member 12 with its four loans and three deposits.
    const QSqlRecord m = row("SELECT * FROM MMMember WHERE Mno = '000012'");
    EXPECT_EQ(m.value("OID1").toString(), "1");
    EXPECT_DOUBLE_EQ(m.value("EmpNo").toDouble(), 12);
    EXPECT_EQ(m.value("Name").toString(), "Ramesh Patel");
    EXPECT_EQ(m.value("BType").toString(), "Service");
    EXPECT_TRUE(m.value("Op_Dt").isNull()) << "no joining date";
    EXPECT_EQ(toDate(m.value("PDate")), QDate(2030, 5, 31));
    EXPECT_TRUE(m.value("BirthDate").isNull()) << "a day before 1900";
    EXPECT_DOUBLE_EQ(m.value("Op_Baldue").toDouble(), 250);
    EXPECT_DOUBLE_EQ(m.value("Niddhi").toDouble(), 100);
    EXPECT_DOUBLE_EQ(m.value("NAge").toDouble(), -3);
    EXPECT_EQ(m.value("NRelation").toString(), "Wife");
    EXPECT_EQ(toDate(row("SELECT Op_Dt FROM MMMember WHERE Mno = '000045'").value(0)), QDate(2001, 7, 9));

    const QList<QSqlRecord> loans = db().records(
        "SELECT Lno, LoanType, Mno, SecDate, InstFrom, LoanAmt, Sec_Amt, InstAmt, Op_Baldue, LimitMonth, LastIntDate "
        "FROM LoanMast WHERE Mno = '000012' ORDER BY Lno");
    ASSERT_EQ(loans.size(), 4);
    QStringList numbers;
    for (const QSqlRecord& l : loans) {
        numbers << l.value("Lno").toString();
        EXPECT_EQ(toDate(l.value("LastIntDate")), QDate(2010, 3, 31));
    }
    EXPECT_EQ(numbers, QStringList({"C00012", "H00012", "O00012", "S00012"}));
    const QSqlRecord ordinary = loans[2];
    EXPECT_EQ(ordinary.value("LoanType").toString(), "ORDINERY FINANCE");
    EXPECT_EQ(toDate(ordinary.value("SecDate")), QDate(2009, 6, 1));
    EXPECT_EQ(toDate(ordinary.value("InstFrom")), QDate(2009, 6, 1));
    // The former books keep a sanction, as a balance, as a debit below 0.
    EXPECT_DOUBLE_EQ(ordinary.value("LoanAmt").toDouble(), 5000);
    EXPECT_DOUBLE_EQ(ordinary.value("Sec_Amt").toDouble(), 5000);
    EXPECT_DOUBLE_EQ(ordinary.value("Op_Baldue").toDouble(), 5000);
    EXPECT_DOUBLE_EQ(ordinary.value("InstAmt").toDouble(), 500);
    EXPECT_DOUBLE_EQ(ordinary.value("LimitMonth").toDouble(), 24);
    EXPECT_TRUE(loans[0].value("SecDate").isNull());
    EXPECT_DOUBLE_EQ(loans[0].value("LoanAmt").toDouble(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE Lno = 'C00045' AND LoanType = 'CONSUMERS FINANCE'"), 1)
        << "the account of the journal's code 5003";

    const QSqlRecord cs = row("SELECT MemNo, Op_Dt, MonthlyAmt, Op_Baldue FROM CsavMast WHERE CsNo = '000012'");
    EXPECT_EQ(cs.value("MemNo").toString(), "000012");
    EXPECT_TRUE(cs.value("Op_Dt").isNull());
    EXPECT_DOUBLE_EQ(cs.value("MonthlyAmt").toDouble(), -100);
    EXPECT_DOUBLE_EQ(cs.value("Op_Baldue").toDouble(), 300);
    const QSqlRecord sv = row("SELECT MemNo, Name, AType, Operated, Op_Baldue, MonthlyAmt FROM SaveMast WHERE Sno = '000012'");
    EXPECT_EQ(sv.value("Name").toString(), "Ramesh Patel");
    EXPECT_EQ(sv.value("AType").toString(), "Individual");
    EXPECT_EQ(sv.value("Operated").toString(), "Self");
    EXPECT_DOUBLE_EQ(sv.value("Op_Baldue").toDouble(), 400);
    EXPECT_EQ(row("SELECT Nominee FROM FDMember WHERE AcNo = '000012' AND MemNo = '000012'").value(0).toString(), "Sita");

    // The member code too long for its numbers: listed, nothing of it written.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 8);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast WHERE Name = 'Too Long'"), 0);
    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("ALL OVER")) << text.toStdString();
    EXPECT_TRUE(text.contains("MASOCT, record 3: the member code 123456")) << text.toStdString();
    EXPECT_TRUE(text.contains("JTRN99, record 4: the member code 123456 is longer than the numbers hold (five "
                              "digits after the loan's letter), so the row's account cannot be told."))
        << text.toStdString();
    // The journal's rows of no member, held to their owners: left out and
    // listed by record with their sums.
    for (const char* line : {"JTRN99, record 4: no account is found for its TRECOD, so the row names none. The record "
                             "was left out (1 ledger row, credits 75.00, debits 0.00, on 01/04/2010)",
                             "JTRN99, record 5: no member is found for its TRECOD, so the row names none. The record "
                             "was left out (1 ledger row, credits 20.00, debits 0.00, on 01/04/2010)"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains("MASOCT: 3 read, 2 taken, 1 skipped")) << text.toStdString();
    EXPECT_TRUE(text.contains("31/03/2010")) << "the changeover constant";
    for (const ImportReport::Amount& a : report.amounts)
        EXPECT_DOUBLE_EQ(a.read, a.written) << a.what.toStdString();
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    EXPECT_TRUE(dialogs().messages.isEmpty()) << "no message inside the run";

    // A second run adds nothing, loan types, heads and offices included.
    expectRefused([&] { ConvertQtv(session(), folder()); }, "ran on");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMFirmms"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 3);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

TEST_P(QtvConversion, EmptyFormerTablesStillGiveTheFourLoanTypes)
{
    table("MABRCH", kBranches, {});
    table("MAPRTY", kParties, {});
    table("JTRN99", kJournal, {});
    table("MASOCT", memberFields(), {});
    const ImportReport report = ConvertQtv(session(), folder());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    EXPECT_TRUE(report.text().startsWith("ALL OVER"));
}

// A row that cannot be converted, a former table missing or a key the
// database holds already stops the run before anything stands written.
// A former voucher's legs each stand under their account's kind (a saving's
// debit, a compulsory saving's credit): together they balance, and the year
// end closes the converted books.
TEST_P(QtvConversion, TheYearEndClosesTheConvertedBooks)
{
    formerBooks();
    const QDate day(2010, 4, 1);
    table("JTRN99", kJournal,
          {{{2.0, day, "1001", 45.0, 75.0, 0.0, "To compulsory saving", QVariant()}},
           {{2.0, day, "1007", 45.0, 0.0, 75.0, "From saving", QVariant()}}});
    ConvertQtv(session(), folder());
    ASSERT_EQ(count("SELECT COUNT(DISTINCT RptMod) FROM TranMast WHERE Rec_No = 2"), 2);
    // The converter writes every head of the former chart as an expense; the
    // clerk gives the deposits' and loans' heads their types.
    db().exec("UPDATE Acc_Mast SET AType = 'LIABILITY'");
    expectYearEndCarries(QDate(2011, 3, 31));
}

TEST_P(QtvConversion, ARunThatCannotBeMadeWholeWritesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* said;
    };
    const QList<Case> cases{
        {"an empty member code", [&] { table("MASOCT", memberFields(), {member({{"MAENAM", "Nobody"}})}); },
         "MASOCT, record 1: EmCode \"\" is no code"},
        {"a member code twice",
         [&] { table("MASOCT", memberFields(), {member({{"EmCode", "7"}}), member({{"EmCode", "07"}})}); },
         "MMMember"},
        {"no party table", [&] { QFile::remove(folder() + "/MAPRTY.DBF"); }, "MAPRTY"},
        {"an office kept already",
         [&] { db().exec("INSERT INTO MMFirmms (OfficeID, Name) VALUES ('2', 'Kept')"); },
         "MMFirmms already holds the OfficeID \"2\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM MMFirmms");
        formerBooks();
        c.spoil();
        const qint64 offices = count("SELECT COUNT(*) FROM MMFirmms");
        expectRefused([&] { ConvertQtv(session(), folder()); }, QString::fromLatin1(c.said));
        EXPECT_EQ(count("SELECT COUNT(*) FROM MMFirmms"), offices);
        expectNothingWritten();
    }
}

// A value of a journal row that the converter's caption reads (its day, its
// member's code) and that cannot be read leaves out that record, listed,
// not the conversion; the other leg of its voucher goes with it, also when
// its day cannot be read (the one voucher of its number it balances).
TEST_P(QtvConversion, AJournalRowWhoseCaptionCannotBeReadIsLeftOutNotTheConversion)
{
    const QDate day(2010, 4, 1);
    for (const auto& [field, value] : {std::pair{1, QVariant(QByteArray("20100229"))},
                                       std::pair{3, QVariant(QByteArray("********"))}}) {
        SCOPED_TRACE(kJournal[field].name);
        db().exec("DELETE FROM MMFirmms");
        formerBooks();
        DbaseRecord damaged{{1.0, day, "1007", 45.0, 0.0, 500.0, "Deposit", QVariant()}};
        damaged.values[field] = value;
        table("JTRN99", kJournal,
              {damaged,
               {{1.0, day, "1001", 45.0, 500.0, 0.0, "To compulsory saving", QVariant()}},
               {{2.0, day, "1001", 45.0, 75.0, 0.0, "To compulsory saving", QVariant()}},
               {{2.0, day, "1007", 45.0, 0.0, 75.0, "From saving", QVariant()}}});
        Transaction undone(db());
        const QString text = ConvertQtv(session(), folder()).text();
        EXPECT_TRUE(text.contains(QStringLiteral("JTRN99, record 1: the field %1 of ").arg(kJournal[field].name)))
            << text.toStdString();
        EXPECT_TRUE(text.contains("The record was left out")) << text.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = 2"), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = 1"), 0);
        EXPECT_GT(count("SELECT COUNT(*) FROM MMMember"), 0);
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
}

// A journal row of a value that cannot be read is left out and listed with
// the figures of it that can be read, and so is the rest of a voucher it
// leaves out of balance; a voucher it does not is kept, and the rest of the
// conversion comes in.
TEST_P(QtvConversion, AJournalRowThatCannotBeReadIsLeftOutWithTheVoucherItLeavesOutOfBalance)
{
    formerBooks();
    const QDate day(2010, 4, 1);
    table("JTRN99", kJournal,
          {{{1.0, day, "1007", 45.0, 0.0, 500.0, "Deposit", QVariant()}},
           {{1.0, day, "50O3", 45.0, 500.0, 0.0, "Paid", QVariant()}},
           {{2.0, day, "40000", 45.0, 0.0, 1.0, "Alone", QVariant()}},
           {{3.0, day, "1007", 45.0, 0.0, 70.0, "Kept", QVariant()}}});
    const QString text = ConvertQtv(session(), folder()).text();
    for (const char* said :
         {"JTRN99, record 2: TRCODE \"50O3\" is no code. The record was left out (TRDATE 01/04/2010, TRDAMT 500.00), "
          "for a clerk to enter it.",
          "JTRN99, record 1: voucher 1 on 01/04/2010 is out of balance without JTRN99, record 2, which was left out: "
          "credits 500.00, debits 0.00. It was left out with its leg, for a clerk to enter it.",
          "JTRN99, record 3: TRCODE 40000 is no account code. The record was left out (TRDATE 01/04/2010, TRCAMT "
          "1.00), for a clerk to enter it.",
          "JTRN99: 4 read, 1 taken, 3 skipped (a value that cannot be read: 2; voucher left out: 1)"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(said))) << said << "\n" << text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000045' AND M_Type = 'CSAV' AND Cr_Amt = 70"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 2);
    EXPECT_TRUE(importRunOf(db(), "QTV"));
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

// A journal row of a member the files lack names a loan the masters lack:
// it is listed by its record. A loan's sanction, kept by the former books
// as a debit below 0, is its size; a loan brought in owing more than it, or
// less, a repayment of more than the loan owes and a payout past the
// sanction are noted as the loan import notes them. A debit of a loan is
// written as a payout.
TEST_P(QtvConversion, ARowOfNoMemberIsListedAndLoansAreHeldToTheirSanction)
{
    formerBooks();
    const QDate day(2010, 4, 1);
    table("JTRN99", kJournal,
          {{{1.0, day, "5003", 77.0, 0.0, 1000.0, "Loan repaid", QVariant()}},
           {{2.0, day, "5002", 12.0, 0.0, 3500.0, "Loan repaid", QVariant()}},
           {{3.0, day.addDays(1), "5002", 12.0, 2500.0, 0.0, "Lent", QVariant()}}});
    table("MASOCT", memberFields(),
          {member({{"EmCode", "12"},
                   {"MAENAM", "Ramesh Patel"},
                   {"MAEODT", QDate(2009, 6, 1)},
                   {"MAEOMT", -5000.0},
                   {"MAEOFA", -6000.0},
                   {"MAESDT", QDate(2009, 6, 1)},
                   {"MAESMT", -5000.0},
                   {"MAESFA", -3000.0}}),
           member({{"EmCode", "45"}, {"MAENAM", "Kanu Shah"}})});
    const ImportReport report = ConvertQtv(session(), folder());
    const QString text = report.text();
    for (const char* said :
         {"JTRN99, record 1: the row of loan C00077 names no account of LoanMast; it is written as it stands.",
          "MASOCT, record 1: loan O00012 is sanctioned 5000.00 (MAEOMT) and brought in owing 6000.00 (MAEOFA), more "
          "than it lent; it is taken as it stands.",
          "MASOCT, record 1: loan S00012 is sanctioned 5000.00 (MAESMT) and brought in owing 3000.00 (MAESFA); the "
          "former files do not show what was paid out of it",
          "JTRN99, record 2: the repayment of 3500.00 (TRCAMT) on 01/04/2010 is more than the 3000.00 loan S00012 "
          "owes then; it is taken as it stands.",
          "JTRN99, record 3: the payout of 2500.00 (TRDAMT) on 02/04/2010 takes loan S00012 past its sanction of "
          "5000.00: it is paid out 5500.00 in all; it is taken as it stands."})
        EXPECT_TRUE(text.contains(QString::fromLatin1(said))) << said << "\n" << text.toStdString();
    EXPECT_DOUBLE_EQ(db().scalar("SELECT LoanAmt FROM LoanMast WHERE Lno = 'S00012'").toDouble(), 5000);
    // The journal's debit of a loan is written as a payout, which the sanction
    // guard counts.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = 'S00012' AND Payment = 'PAYOUT'"), 1);
    EXPECT_DOUBLE_EQ(LoanPaidOut(db(), "S00012"), 5500);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Op_PaidOut FROM LoanMast WHERE Lno = 'S00012'").toDouble(), 3000);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(QtvConversion);

} // namespace
