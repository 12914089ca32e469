// The dividend register, its printout, the removal of unsettled rows and the
// transfers of unsettled dividend.

#include "interest/DividendFixture.h"
#include "interest/DividendRegister.h"
#include "ledger/AccountBalance.h"
#include "platform/Errors.h"
#include "printing/runtime/ReportPainter.h"

#include <QFile>

namespace kovira::test {
namespace {

class DividendRegister : public DividendTest {
protected:
    DividendTransfer transfer(const QString& kind)
    {
        DividendTransfer t;
        t.year = "2010-2011";
        t.kind = kind;
        t.date = QDate(2011, 6, 15);
        t.narration = "Dividend 2010-2011";
        return t;
    }
    void saving(const QString& table, const QString& key, const QString& no, const QString& mno,
                const QDate& closed = QDate())
    {
        db().exec("INSERT INTO " + table + " (" + key + ", MemNo, cl_Dt) VALUES (?, ?, ?)", {no, mno, dateParam(closed)});
    }
};

TEST_P(DividendRegister, GridPagesAndTotal)
{
    member("000001", "Ramesh Patel");
    member("000002", "Sita Shah");
    member("000003", "Mohan Das", QDate(2005, 1, 1), QDate(), "002");
    dividend("000001", "2010-2011", 50);
    dividend("000002", "2010-2011", 70.5, "DIVIDEND PAYABLE", QDate(2011, 6, 1));
    dividend("000003", "2010-2011", 30);
    dividend("000004", "2010-2011", 5);   // its member is not on the register
    dividend("000001", "2009-2010", 40);

    const QList<QStringList> grid = dividendRegisterGrid(dividendRegisterRows(session(), "2010-2011", "001"));
    ASSERT_EQ(grid.size(), 5);
    EXPECT_EQ(grid[0], (QStringList{"000001", "Ramesh Patel", "1000", "1000", "50", "DIVIDEND PAYABLE", ""}));
    EXPECT_EQ(grid[1][6], "01/06/2011");
    EXPECT_EQ(grid[2], QStringList(7, QString()));
    EXPECT_EQ(grid[3][4], "120.5");
    EXPECT_EQ(grid[3][0], "");
    EXPECT_EQ(grid[4], QStringList(7, QString()));

    const QList<QStringList> all = dividendRegisterGrid(dividendRegisterRows(session(), "2010-2011", ""));
    ASSERT_EQ(all.size(), 7);
    EXPECT_EQ(all[3][1], "");   // no member of that number
    EXPECT_EQ(all[5][4], "155.5");
    EXPECT_TRUE(dividendRegisterGrid(dividendRegisterRows(session(), "", "")).isEmpty());

    session().CompName = "Shree Sahakari Mandali";
    const ReportDocument doc = dividendRegisterDocument(session(), "2010-2011", "", "Head Office");
    EXPECT_EQ(doc.texts("Text2"), (QStringList{"000001", "000002", "000003"}));
    EXPECT_EQ(doc.texts("Text5"), (QStringList{"", "01/06/2011", ""}));
    EXPECT_EQ(doc.texts("lblTotal"), QStringList{"150.5"});
    EXPECT_EQ(doc.texts("lblHead1").value(0), "Shree Sahakari Mandali");
    EXPECT_EQ(doc.texts("lblHead2").value(0), "Dividand Register Year 2010-2011 ( Head Office )");
    EXPECT_EQ(doc.texts("Label5").value(0), "Sign");
    const QString pdf = ts->path("register.pdf");
    writeReportPdf(doc, pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));

    // In Gujarati the heading is the display font's text, the columns stay English.
    ts->setLanguage("Gujarati");
    const ReportDocument gujarati = dividendRegisterDocument(session(), "2010-2011", "", "Head Office");
    const QList<ReportItem> heading = gujarati.all("lblHead2");
    ASSERT_FALSE(heading.isEmpty());
    EXPECT_TRUE(heading[0].text.startsWith(QString::fromLatin1("DIVID")));
    EXPECT_TRUE(heading[0].text.endsWith("2010-2011 ( Head Office )"));
    EXPECT_EQ(heading[0].font.name, "Own");
    EXPECT_EQ(gujarati.texts("Label8").value(0), "T O T A L");
    ts->setLanguage("English");

    const ReportDocument empty = dividendRegisterDocument(session(), "", "", "");
    EXPECT_EQ(empty.texts("lblTotal"), QStringList{"0"});
    EXPECT_TRUE(empty.texts("Text2").isEmpty());

    // Remove takes the year's unsettled rows of every office.
    EXPECT_EQ(removeUnsettledDividends(db(), "2010-2011"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Dividand WHERE Div_Year = '2010-2011'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Dividand WHERE Div_Year = '2009-2010'"), 1);
}

TEST_P(DividendRegister, TheBankListGivesEachMembersAccountAndTheTotal)
{
    member("000001", "Ramesh Patel");
    member("000002", "Sita Shah", QDate(2005, 1, 1), QDate(), "002");
    db().exec("UPDATE MMMember SET ExtDetail = 'SB 1234' WHERE Mno = '000001'");
    dividend("000001", "2010-2011", 50.25);
    dividend("000002", "2010-2011", 70);
    dividend("000004", "2010-2011", 5);  // its member is not on the register
    dividend("000001", "2009-2010", 40);
    session().CompName = "Shree Sahakari Mandali";

    const ReportDocument doc = dividendBankListDocument(session(), "2010-2011", "");
    EXPECT_EQ(doc.texts("Text1"), (QStringList{"000001", "000002"}));
    EXPECT_EQ(doc.texts("Text4"), (QStringList{"SB 1234", ""}));
    EXPECT_EQ(doc.texts("lblTotal"), QStringList{"120.25"});
    EXPECT_EQ(doc.texts("lblHead1").value(0), "Shree Sahakari Mandali");
    EXPECT_TRUE(doc.texts("lblHead2").value(0).endsWith("2010-2011"));
    // A page number on every page, the request to the bank once at the end.
    EXPECT_EQ(doc.all("txtPage").size(), doc.pageCount());
    EXPECT_EQ(doc.all("Label8").size(), 1);
    // An English desk reads it in English words and an ordinary font.
    for (const char* name : {"Text2", "Label5", "Label8"})
        EXPECT_EQ(doc.all(name).value(0).font.name, "Arial") << name;
    EXPECT_EQ(doc.texts("Label5"), QStringList{"Signature"});

    // One office: only its members.
    EXPECT_EQ(dividendBankListDocument(session(), "2010-2011", "002").texts("Text1"), QStringList{"000002"});
}

TEST_P(DividendRegister, SavingTransferPostsOnceToOpenAccounts)
{
    member("000001", "Ramesh Patel");
    member("000002", "Sita Shah");
    member("000003", "Mohan Das");
    member("000004", "Gita Rao", QDate(2005, 1, 1), QDate(), "002");
    saving("SaveMast", "Sno", "S00001", "000001");
    saving("SaveMast", "Sno", "S00002", "000002", QDate(2011, 1, 1));   // closed
    saving("SaveMast", "Sno", "S00004", "000004");
    saving("SaveMast", "Sno", "S00005", "000005");
    dividend("000001", "2010-2011", 50);
    dividend("000002", "2010-2011", 60);
    dividend("000003", "2010-2011", 70, "DIVIDEND PAYABLE", QDate(2011, 6, 1));
    dividend("000004", "2010-2011", 80);

    // The register's office limits the saving kinds.
    DividendTransfer t = transfer(DividendTransferKind::Saving);
    t.office = "001";
    EXPECT_EQ(RunDividendTransfer(session(), t), 1);
    const QList<QSqlRecord> rows = db().records(
        "SELECT M_Type, AcNo, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod, Rec_No, Narration FROM TranMast "
        "WHERE TranType = 'DD'");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(0).toString(), "SAVE");
    EXPECT_EQ(rows[0].value(1).toString(), "S00001");
    EXPECT_EQ(rows[0].value(3).toDouble(), 50);
    EXPECT_EQ(rows[0].value(5).toString(), "SAVING DEPOSIT");
    EXPECT_EQ(rows[0].value(6).toString(), "DIVIDEND PAYABLE");
    EXPECT_EQ(rows[0].value(7).toString(), "SAVE");
    EXPECT_EQ(rows[0].value(8).toDouble(), 0);
    EXPECT_EQ(storedDate(column("000001", "2010-2011", "PDate")), QDate(2011, 6, 15));
    EXPECT_TRUE(column("000002", "2010-2011", "PDate").isNull());
    EXPECT_EQ(storedDate(column("000003", "2010-2011", "PDate")), QDate(2011, 6, 1));
    EXPECT_EQ(unsettledDividendTotal(db(), "2010-2011"), 140);

    // A second run writes nothing; every office next.
    EXPECT_EQ(RunDividendTransfer(session(), t), 0);
    t.office.clear();
    EXPECT_EQ(RunDividendTransfer(session(), t), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranType = 'DD'"), 2);

    // Reserve fund settles what is left, posting nothing.
    EXPECT_EQ(RunDividendTransfer(session(), transfer(DividendTransferKind::ReserveFund)), 1);
    EXPECT_EQ(unsettledDividendTotal(db(), "2010-2011"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranType = 'DD'"), 2);
}

TEST_P(DividendRegister, AnUnknownHeadWritesNothing)
{
    member("000001", "Ramesh Patel");
    member("000002", "Sita Shah");
    saving("CsavMast", "CsNo", "C00001", "000001");
    saving("CsavMast", "CsNo", "C00002", "000002");
    dividend("000001", "2010-2011", 50);
    dividend("000002", "2010-2011", 60, "GONE HEAD");
    EXPECT_THROW(RunDividendTransfer(session(), transfer(DividendTransferKind::CompulsorySaving)), Refused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    EXPECT_EQ(unsettledDividendTotal(db(), "2010-2011"), 110);

    db().exec("UPDATE Dividand SET Div_Ac = 'DIVIDEND PAYABLE'");
    session().PolicyIni.WriteValue("CSAV", "SavePosting", "");
    EXPECT_THROW(RunDividendTransfer(session(), transfer(DividendTransferKind::CompulsorySaving)), Refused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);

    // A day that is not open, a date after the working date, no kind.
    session().PolicyIni.WriteValue("CSAV", "SavePosting", "COMPULSORY SAVING");
    DividendTransfer late = transfer(DividendTransferKind::CompulsorySaving);
    late.date = QDate(2011, 7, 1);
    EXPECT_THROW(RunDividendTransfer(session(), late), Refused);
    EXPECT_THROW(RunDividendTransfer(session(), transfer(QString())), Refused);
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    EXPECT_THROW(RunDividendTransfer(session(), transfer(DividendTransferKind::CompulsorySaving)), Refused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
    openDay(QDate(2011, 6, 15));
    EXPECT_EQ(RunDividendTransfer(session(), transfer(DividendTransferKind::CompulsorySaving)), 2);
}

TEST_P(DividendRegister, LoanTransferClearsNoMoreThanTheBalance)
{
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (1, 'Member Loan', 'MEMBER LOAN')");
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost, LinkWith) VALUES (2, 'FD Loan', 'MEMBER LOAN', 'FIXD')");
    auto loan = [&](const QString& lno, const QString& mno, const QString& type, double amount) {
        db().exec("INSERT INTO LoanMast (Lno, Mno, LoanType, SecDate, LoanAmt) VALUES (?, ?, ?, ?, ?)",
                  {lno, mno, type, QDate(2010, 1, 1), amount});
        TranRow r;
        r.M_Type = AccountKind::LOAN;
        r.AcNo = lno;
        r.TranDate = QDate(2010, 1, 1);
        r.Dr_Amt = amount;
        r.Cr_Ac = "CASH A/C";
        r.Dr_Ac = "MEMBER LOAN";
        r.RptMod = AccountKind::LOAN;
        insertTranRow(db(), r);
    };
    for (const char* mno : {"000001", "000002", "000003"})
        member(mno, "Member " + QString::fromLatin1(mno));
    loan("L00001", "000001", "Member Loan", 50);   // dividend 50: cleared
    loan("L00002", "000002", "Member Loan", 50);   // dividend 51: passed over
    loan("L00003", "000003", "FD Loan", 500);      // tied to a deposit
    dividend("000001", "2010-2011", 50);
    dividend("000002", "2010-2011", 51);
    dividend("000003", "2010-2011", 20);

    DividendTransfer t = transfer(DividendTransferKind::Loan);
    t.loanType = "Member Loan";
    EXPECT_EQ(RunDividendTransfer(session(), t), 1);
    EXPECT_EQ(accountBalance(db(), AccountKind::LOAN, "L00001", QDate()), 0);
    EXPECT_EQ(accountBalance(db(), AccountKind::LOAN, "L00002", QDate()), -50);
    EXPECT_TRUE(column("000002", "2010-2011", "PDate").isNull());
    EXPECT_TRUE(column("000003", "2010-2011", "PDate").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranType = 'DD' AND RptMod = 'LOAN' AND Cr_Ac = 'MEMBER LOAN'"),
              1);
    EXPECT_EQ(RunDividendTransfer(session(), t), 0);
}

KOVIRA_INSTANTIATE_ENGINES(DividendRegister);

} // namespace
} // namespace kovira::test
