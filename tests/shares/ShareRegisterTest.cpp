// The share register screen: numbering within a series, the worked-out
// fields, and the saves it refuses.

#include "SharesFixture.h"

#include "shares/ShareRegister.h"
#include "shares/frmCertPrint.h"
#include "shares/frmShareReg.h"

#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

class ShareRegisterTest : public SharesTest {
protected:
    // Series 1 holds certificates 1 to 40 (the last one returned), ending at
    // share 4000; rows taken over from a former system carry no series.
    void fortyCertificates()
    {
        for (int n = 1; n <= 40; ++n)
            certificate("000012", 1, n, (n - 1) * 100 + 1, n * 100, 1000,
                        n == 40 ? QDate(2024, 5, 1) : QDate());
        certificate("000013", 0, 900, 1, 9000, 90000);
    }
    // A new certificate typed on the open screen, numbers as proposed.
    void typeCertificate(frmShareReg& f, const QString& qty, const QString& rate)
    {
        type(f, "dtpSh_Date", "01/06/2024");
        type(f, "txtMno", "13");
        focus(f, "txtSh_Cert_No");
        type(f, "txtSh_Qty", qty);
        focus(f, "txtSh_F_No");
        focus(f, "txtSh_Rate");
        type(f, "txtSh_Rate", rate);
        focus(f, "txtLno");
    }
};

TEST_P(ShareRegisterTest, ProposesTheNextNumbersOfTheChosenSeries)
{
    EXPECT_EQ(ProposeCertificate(db(), 1).certNo, 1);
    EXPECT_EQ(ProposeCertificate(db(), 1).firstShare, 1);
    fortyCertificates();

    auto f = open<frmShareReg>();
    click(*f, "cmdAdd");
    EXPECT_TRUE(checked(*f, "opt1"));
    focus(*f, "txtSh_Cert_No");
    EXPECT_EQ(text(*f, "txtSh_Cert_No"), "41");
    EXPECT_EQ(text(*f, "txtSh_F_No"), "4001");
    click(*f, "opt2");
    EXPECT_EQ(text(*f, "txtSh_Cert_No"), "1");
    focus(*f, "txtSh_Qty");
    focus(*f, "txtSh_Cert_No");
    EXPECT_EQ(text(*f, "txtSh_Cert_No"), "1");
    EXPECT_EQ(text(*f, "txtSh_F_No"), "1");
}

TEST_P(ShareRegisterTest, WorksOutTheLastShareAndTheAmountAndSavesTheCertificate)
{
    fortyCertificates();
    auto f = open<frmShareReg>();
    click(*f, "cmdAdd");
    typeCertificate(*f, "100", "10");
    EXPECT_EQ(text(*f, "txtSh_T_No"), "4100");
    EXPECT_EQ(text(*f, "txtSh_Amt"), "1000");
    EXPECT_EQ(text(*f, "lblAddress"), "Sita Shah");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << dialogs().messages.first().text.toStdString();
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.first().description.toStdString();

    QSqlQuery q = db().query("SELECT Mno, Sh_Cert_No, Sh_F_No, Sh_T_No, Sh_Qty, Sh_Rate, Sh_Amt, Series, Sh_Date, "
                             "Retu_Date FROM ShareReg WHERE Sh_Cert_No = 41");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "000013");
    EXPECT_EQ(q.value(2).toDouble(), 4001);
    EXPECT_EQ(q.value(3).toDouble(), 4100);
    EXPECT_EQ(q.value(4).toDouble(), 100);
    EXPECT_EQ(q.value(5).toDouble(), 10);
    EXPECT_EQ(q.value(6).toDouble(), 1000);
    EXPECT_EQ(q.value(7).toInt(), 1);
    EXPECT_EQ(toDate(q.value(8)), QDate(2024, 6, 1));
    EXPECT_TRUE(q.value(9).isNull());

    // The rate of the certificate shown last is offered for the next one.
    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtSh_Rate"), "10");
}

TEST_P(ShareRegisterTest, NumbersTakenAtAnotherDeskMeanwhileMoveOnAtSave)
{
    fortyCertificates();
    auto f = open<frmShareReg>();
    click(*f, "cmdAdd");
    typeCertificate(*f, "10", "10");
    // Another desk issues certificate 41 with shares 4001-4050 first.
    certificate("000012", 1, 41, 4001, 4050, 500);
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty());
    QSqlQuery q = db().query("SELECT Sh_F_No, Sh_T_No FROM ShareReg WHERE Sh_Cert_No = 42 AND Series = 1");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 4051);
    EXPECT_EQ(q.value(1).toDouble(), 4060);
}

TEST_P(ShareRegisterTest, RefusesNumbersInUseAndWhatIsNoNumberAndWritesNothing)
{
    fortyCertificates();
    const int before = count("SELECT COUNT(*) FROM ShareReg");
    struct Case {
        const char* field;
        const char* typed;
    };
    for (const Case& c : {Case{"txtSh_Cert_No", "12"}, Case{"txtSh_F_No", "3950"}, Case{"txtSh_Qty", "12abc"},
                          Case{"txtSh_Cert_No", "1,500"}}) {
        auto f = open<frmShareReg>();
        click(*f, "cmdAdd");
        typeCertificate(*f, "100", "10");
        type(*f, c.field, c.typed);
        if (QString(c.field) == "txtSh_F_No")
            focus(*f, "txtSh_Rate");
        dialogs().clear();
        click(*f, "cmdUpdate");
        EXPECT_EQ(dialogs().messages.size(), 1) << c.field << " " << c.typed;
        EXPECT_EQ(count("SELECT COUNT(*) FROM ShareReg"), before) << c.field << " " << c.typed;
        EXPECT_TRUE(f->addMode());
    }
    // Series 2 counts its own numbers: certificate 12 of series 2 is free.
    auto f = open<frmShareReg>();
    click(*f, "cmdAdd");
    click(*f, "opt2");
    typeCertificate(*f, "100", "10");
    type(*f, "txtSh_Cert_No", "12");
    dialogs().clear();
    click(*f, "cmdUpdate");
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShareReg WHERE Series = 2 AND Sh_Cert_No = 12"), 1);
}

TEST_P(ShareRegisterTest, AReturnedCertificateKeepsWhatItHeld)
{
    certificate("000012", 1, 1, 1, 100, 1000, QDate(2024, 5, 1));
    auto f = open<frmShareReg>();
    f->unlockRecord();
    type(*f, "txtSh_Qty", "50");
    click(*f, "cmdUpdate");
    EXPECT_EQ(messagesNumbered(8), 1);
    EXPECT_EQ(value("SELECT Sh_Qty FROM ShareReg").toDouble(), 100);
    EXPECT_EQ(text(*f, "txtSh_Qty"), "100");
}

TEST_P(ShareRegisterTest, TheGridShowsTheRegisterAndPrintOpensCertificatePrinting)
{
    certificate("000012", 1, 2, 101, 200, 1000);
    certificate("000013", 2, 1, 1, 50, 500);
    certificate("000099", 1, 3, 201, 300, 1000);  // no such member: not in the grid
    auto f = open<frmShareReg>();
    auto* grid = f->findChild<QTableWidget*>("DGShareReg");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), "000013");
    EXPECT_EQ(grid->item(0, 1)->text(), "Sita Shah");
    grid->setCurrentCell(1, 1);
    EXPECT_EQ(text(*f, "txtMno"), "000012");
    EXPECT_EQ(text(*f, "txtSh_Cert_No"), "2");
    EXPECT_TRUE(checked(*f, "opt1"));
    grid->setCurrentCell(0, 1);
    EXPECT_TRUE(checked(*f, "opt2"));
    EXPECT_EQ(text(*f, "lblAddress"), "Sita Shah");

    click(*f, "cmdPrint");
    frmCertPrint* cert = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<frmCertPrint*>(w))
            cert = c;
    ASSERT_NE(cert, nullptr);
    EXPECT_EQ(cert->certType(), "Share");
    cert->close();
}

KOVIRA_INSTANTIATE_ENGINES(ShareRegisterTest);

} // namespace
