// The payment reports of the daily and monthly deposits: the closing
// register, the agents' collections of a month, the payment status summary
// and the matured deposits.

#include "closing/frmDailyMonthlyPayament.h"
#include "closing/frmDailyMonthlyPayment.h"
#include "closing/frmMonthlyDatewiseDetail.h"
#include "closing/frmMonthlyPaymentStatus.h"
#include "deposits/frmPipgTran.h"
#include "forms/QtFormBuilder.h"
#include "masters/MastersFixture.h"
#include "support/SocietyRows.h"

#include <QComboBox>
#include <QPointer>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

class PaymentReportsTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        session().WorkingDate = QDate(2012, 3, 31);
        session().CompName = "Sahakari Mandali";
        for (const char* ano : {"A001", "A002"})
            db().exec("INSERT INTO Pipagent (Ano, AName) VALUES (?, ?)", {ano, QStringLiteral("Agent ") + ano});
        session().LenguageIni.WriteValue("English", "optAll", "All");
        session().LenguageIni.WriteValue("English", "lblTotal", "Total");
    }

    void addDaily(const QString& num, const QString& ano, const QDate& opened, const QDate& closed = QDate(),
                  const QVariant& period = QVariant())
    {
        db().exec("INSERT INTO PipdaMas (Num, Ano, Name, Op_Dt, cl_Dt, Period) VALUES (?, ?, ?, ?, ?, ?)",
                  {num, ano, QStringLiteral("Holder ") + num, opened, dateParam(closed),
                   period.isValid() ? period : QVariant(QMetaType(QMetaType::Double))});
    }
    void collect(const QString& num, const QString& ano, const QDate& on, double cr, double dr = 0,
                 const QString& rptMod = QStringLiteral("PENT"), const QString& type = QStringLiteral("D"))
    {
        db().exec("INSERT INTO PipgTran (Rec_No, M_Type, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                  "VALUES (0, 'PIPG', ?, ?, ?, ?, ?, ?, ?)",
                  {num, ano, on, type, cr, dr, rptMod});
    }
    // A closing leg of voucher `recNo` in both ledgers, as the daily closing writes it.
    void closingLeg(double recNo, const QString& kind, const QString& acNo, const QDate& on, const QString& type,
                    double cr, double dr, const QString& rptMod = QStringLiteral("PCLO"))
    {
        postRow(db(), kind, acNo, on, cr, dr, type, rptMod, recNo);
    }

    template <class Screen>
    static QString cell(Screen& s, int row, int column)
    {
        const QTableWidgetItem* item = s.grid()->item(row, column);
        return item ? item->text() : QString();
    }
    static QStringList rowOf(QTableWidget* grid, int row, int from, int to)
    {
        QStringList cells;
        for (int c = from; c <= to; ++c)
            cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
        return cells;
    }
};

// The closing of a daily deposit of 10000 with interest 400, commission 200,
// stationery 20 and a loan of 3000 with interest 90 cleared, paid 7090 in
// cash; an earlier loan on the same account was closed on its own before.
TEST_P(PaymentReportsTest, TheRegisterShowsEachClosingWithItsOwnLoanLegsAndTotalsPerAgent)
{
    const QDate closed(2012, 3, 15);
    addDaily("000045", "A001", QDate(2011, 3, 1), closed);
    addLoan(db(), {.lno = "000060", .mno = "000001", .secDate = QDate(2011, 4, 1), .closed = QDate(2011, 9, 1),
                   .frmType = "PIPG", .frmAcNo = "000045"});
    closingLeg(3, "LOAN", "000060", QDate(2011, 9, 1), "I", 0, 10, "LCLO");
    closingLeg(3, "LOAN", "000060", QDate(2011, 9, 1), "C", 510, 0, "LCLO");
    addLoan(db(), {.lno = "000070", .mno = "000001", .secDate = QDate(2011, 10, 1), .closed = closed,
                   .frmType = "PIPG", .frmAcNo = "000045"});
    collect("000045", "A001", QDate(2011, 3, 1), 10000, 0, "PENT");
    closingLeg(7, "LOAN", "000070", closed, "I", 0, 90);
    closingLeg(7, "LOAN", "000070", closed, "C", 3090, 0);
    collect("000045", "", closed, 0, 3090, "PCLO", "C");
    for (const auto& [type, cr, dr] : std::initializer_list<std::tuple<const char*, double, double>>{
             {"S", 0, 20}, {"K", 0, 200}, {"I", 400, 0}, {"P", 0, 7090}}) {
        closingLeg(7, "PIPG", "000045", closed, type, cr, dr);
        collect("000045", "A001", closed, cr, dr, "PCLO", type);
    }
    // Another agent's account, closed the next day without a loan.
    addDaily("000046", "A002", QDate(2011, 3, 1), closed.addDays(1));
    closingLeg(8, "PIPG", "000046", closed.addDays(1), "P", 0, 1000);

    auto f = open<frmDailyMonthlyPayament>();
    EXPECT_EQ(f->findChild<QComboBox*>("txtANO")->currentText(), "All");
    f->form().setText("dtpFrom", "01/03/2012");
    f->form().setText("dtpTo", "31/03/2012");
    click(*f, "cmdOK");
    QTableWidget* g = f->grid();
    EXPECT_EQ(cell(*f, 0, 0), "Sahakari Mandali");
    EXPECT_EQ(cell(*f, 1, 0), "Daily Deposit Closing Report Date : 01/03/2012 - 31/03/2012");
    EXPECT_EQ(rowOf(g, 3, 0, 12), QStringList({"1", "000045", "A001", "Holder 000045", "10000", "400", "200", "20",
                                               "10180", "3090", "90", "7090", "GTot"}));
    EXPECT_EQ(rowOf(g, 4, 4, 11), QStringList({"10000", "400", "200", "20", "10180", "3090", "90", "7090"}));
    EXPECT_EQ(rowOf(g, 5, 0, 8), QStringList({"2", "000046", "A002", "Holder 000046", "1000", "", "", "", "1000"}));
    EXPECT_EQ(rowOf(g, 7, 4, 8), QStringList({"11000", "400", "200", "20", "11180"}));
    for (int c = 9; c <= 12; ++c)
        EXPECT_TRUE(g->isColumnHidden(c));
    EXPECT_EQ(session().ReptIni.GetValue("optPigmiR3", "GroupByYN"), "Y");

    // Printed portrait without the hidden columns.
    click(*f, "cmdPrint");
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& doc = dialogs().previews.last();
    EXPECT_LT(doc.paperWidth, doc.paperHeight);
    EXPECT_TRUE(doc.texts("Cell8").contains("10180"));
    EXPECT_TRUE(doc.texts("Cell9").isEmpty());
    EXPECT_EQ(doc.texts("Title1").value(0), "Daily Deposit Closing Report Date : 01/03/2012 - 31/03/2012");

    // A double click on an account prints its closing voucher again.
    EXPECT_TRUE(f->printVoucherOfRow(3));
    EXPECT_EQ(dialogs().previews.size() + dialogs().printed.size(), 2);

    // Without grouping, and for one agent: the data rows only.
    session().ReptIni.WriteValue("optPigmiR3", "GroupByYN", "N");
    auto* agents = f->findChild<QComboBox*>("txtANO");
    agents->setCurrentIndex(agents->findText("A002"));
    click(*f, "cmdOK");
    EXPECT_EQ(cell(*f, 1, 0), "Daily Deposit Closing Report Date : 01/03/2012 - 31/03/2012  Agent No. : A002 - "
                              "Agent A002");
    EXPECT_EQ(cell(*f, 3, 1), "000046");
    EXPECT_EQ(g->rowCount(), 4 + 10);
    EXPECT_FALSE(f->printVoucherOfRow(5));
}

TEST_P(PaymentReportsTest, TheCollectionGridFillsTheDaysOfTheMonthOnly)
{
    collect("000045", "A001", QDate(2012, 2, 1), 100);
    collect("000046", "A001", QDate(2012, 2, 1), 50);
    collect("000045", "A001", QDate(2012, 2, 29), 70);
    collect("000047", "A002", QDate(2012, 2, 5), 200);
    collect("000047", "A002", QDate(2012, 3, 1), 999);
    collect("000047", "A002", QDate(2012, 2, 6), 500, 0, "PCLO");

    auto f = open<frmMonthlyDatewiseDetail>();
    type(*f, "mskMonthName", "02/2012");
    click(*f, "cmdShow");
    EXPECT_EQ(cell(*f, 0, 0), "AGENT DATE WISE MONTHLY DEPOSIT FOR THE MONTH OF 02/2012");
    EXPECT_EQ(QStringList({cell(*f, 2, 0), cell(*f, 2, 2), cell(*f, 2, 30), cell(*f, 2, 31), cell(*f, 2, 32),
                           cell(*f, 2, 33)}),
              QStringList({"A001", "150", "70", "", "", "220"}));
    EXPECT_EQ(QStringList({cell(*f, 3, 0), cell(*f, 3, 6), cell(*f, 3, 7), cell(*f, 3, 33)}),
              QStringList({"A002", "200", "", "200"}));
    const int last = f->grid()->rowCount() - 1;
    EXPECT_EQ(last, 5);
    EXPECT_EQ(QStringList({cell(*f, last, 2), cell(*f, last, 3), cell(*f, last, 6), cell(*f, last, 30),
                           cell(*f, last, 31), cell(*f, last, 32), cell(*f, last, 33)}),
              QStringList({"150", "", "200", "70", "", "", "420"}));

    // Printed in landscape; a day cell opens that agent's collection sheet.
    click(*f, "cmdPrint");
    ASSERT_EQ(dialogs().printed.size(), 1);
    EXPECT_GT(dialogs().printed.last().paperWidth, dialogs().printed.last().paperHeight);
    QPointer<QWidget> sheet = f->openCollectionSheet(3, 6);
    ASSERT_TRUE(sheet);
    auto* pipg = qobject_cast<frmPipgTran*>(sheet.data());
    ASSERT_NE(pipg, nullptr);
    EXPECT_EQ(pipg->form().text("txtAno"), "A002");
    EXPECT_EQ(pipg->form().text("dtpTranDate"), "05/02/2012");
    EXPECT_EQ(f->openCollectionSheet(last, 6), nullptr);
    delete sheet.data();

    // A month text that names no month is refused and changes nothing.
    for (const char* typed : {"13/2012", "ab/cdef", "00/2012"}) {
        type(*f, "mskMonthName", typed);
        click(*f, "cmdShow");
        EXPECT_TRUE(dialogs().messages.last().text.contains("is not a month")) << typed;
        EXPECT_EQ(cell(*f, 2, 0), "A001");
    }
}

TEST_P(PaymentReportsTest, TheSummaryCountsAccountsFallingDueBeforeAndWithinThePeriod)
{
    // The period April to June 2012: accounts opened April to June 2011 fall due in it.
    addDaily("D00001", "A001", QDate(2011, 4, 1));                       // on the window's start
    addDaily("D00002", "A001", QDate(2011, 3, 31));                      // due before
    addDaily("D00003", "A001", QDate(2011, 5, 1), QDate(2012, 4, 1));    // closed on the From date
    addDaily("D00004", "A001", QDate(2011, 6, 1), QDate(2012, 8, 1));    // closed after the To date
    addDaily("D00005", "A001", QDate(2011, 7, 1));                       // not yet due
    const struct {
        const char* num;
        double balance;
    } balances[] = {{"D00001", 1000}, {"D00002", 200}, {"D00003", 300}, {"D00004", 400}, {"D00005", 500}};
    for (const auto& b : balances)
        collect(b.num, "A001", QDate(2011, 8, 1), b.balance);
    db().exec("INSERT INTO PimaMast (Num, Ano, Name, Op_Dt, Cl_Dt) VALUES ('M00001', 'A001', 'M', ?, ?)",
              {QDate(2011, 5, 1), QDate(2012, 5, 1)});
    postRow(db(), "PIMA", "M00001", QDate(2011, 5, 1), 600, 0);
    postRow(db(), "PIMA", "M00001", QDate(2012, 5, 1), 0, 600, "P", "PCLO");

    auto f = open<frmDailyMonthlyPayment>();
    f->form().setText("dtpFrom", "01/04/2012");
    f->form().setText("dtpTo", "30/06/2012");
    click(*f, "cmdShow");
    QTableWidget* g = f->grid();
    EXPECT_EQ(rowOf(g, 1, 0, 6), QStringList({"Daily Deposit", "Previous Pending", "200", "200", "1", "0", "1"}));
    EXPECT_EQ(rowOf(g, 2, 1, 6), QStringList({"Current Period", "1400", "1000", "3", "1", "2"}));
    EXPECT_EQ(rowOf(g, 3, 2, 6), QStringList({"0", "0", "0", "0", "0"}));
    // A monthly account closed by the closing screen counts its balance before the closing.
    EXPECT_EQ(rowOf(g, 4, 2, 6), QStringList({"600", "0", "1", "1", "0"}));
    EXPECT_EQ(rowOf(g, 5, 2, 6), QStringList({"", "", "", "", ""}));
}

TEST_P(PaymentReportsTest, TheMaturedListHoldsTermsEndingByTheDateWithTheirLoans)
{
    const QDate asOn(2012, 2, 29);
    addDaily("000001", "A001", QDate(2012, 1, 31), QDate(), 1);   // due 29/02/2012
    addDaily("000002", "A001", QDate(2011, 3, 1), QDate(), 12);   // due 01/03/2012: not yet
    addDaily("000003", "A002", QDate(2010, 3, 1), QDate(), 12);
    addDaily("000004", "A002", QDate(2010, 3, 1), QDate(2011, 3, 1), 12);   // closed
    addDaily("000005", "A002", QDate(2010, 3, 1));                          // no period
    collect("000001", "A001", QDate(2012, 2, 1), 1000);
    collect("000003", "A002", QDate(2011, 2, 1), 500);
    addLoan(db(), {.lno = "000080", .mno = "000009", .secDate = QDate(2012, 2, 2), .frmType = "PIPG",
                   .frmAcNo = "000003"});
    postRow(db(), "LOAN", "000080", QDate(2012, 2, 2), 0, 800);
    postRow(db(), "LOAN", "000080", QDate(2012, 3, 5), 100, 0);   // after the date

    auto f = open<frmMonthlyPaymentStatus>();
    f->setPType("PIPG");
    f->form().setText("dtpFrom", "29/02/2012");
    auto* agents = f->findChild<QComboBox*>("cboAno");
    // Nothing chosen lists nothing.
    click(*f, "cmdShow");
    EXPECT_EQ(f->grid()->rowCount(), 2);
    agents->setCurrentIndex(0);
    click(*f, "cmdShow");
    QTableWidget* g = f->grid();
    EXPECT_EQ(cell(*f, 0, 0), "Daily Deposit Payment Status Upto Date 29/02/2012");
    EXPECT_EQ(rowOf(g, 2, 0, 6), QStringList({"000003", "Holder 000003", "01/03/2010", "500", "800", "-300", "-300"}));
    EXPECT_EQ(rowOf(g, 3, 0, 6), QStringList({"000001", "Holder 000001", "31/01/2012", "1000", "", "1000", "700"}));
    EXPECT_EQ(g->rowCount(), 6);
    EXPECT_EQ(rowOf(g, 5, 1, 6), QStringList({"Total", "", "1500", "800", "700", "700"}));

    agents->setCurrentIndex(agents->findText("A001"));
    click(*f, "cmdShow");
    EXPECT_EQ(cell(*f, 2, 0), "000001");
    EXPECT_EQ(g->rowCount(), 5);

    click(*f, "cmdPrint");
    ASSERT_EQ(dialogs().printed.size(), 1);
    EXPECT_EQ(dialogs().printed.last().texts("Cell0").value(0), "000001");
}

KOVIRA_INSTANTIATE_ENGINES(PaymentReportsTest);

} // namespace
