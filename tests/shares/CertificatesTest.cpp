// Certificates over a range: the printed fields of each kind, the blank-paper
// designs one certificate to a page, each deposit's own photograph, and the
// printing screen's range.

#include "SharesFixture.h"

#include "core/AmountInWords.h"
#include "printing/runtime/ReportPainter.h"
#include "shares/Certificates.h"
#include "shares/frmCertPrint.h"
#include "support/PageChecks.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QTest>

using namespace kovira;
using namespace kovira::test;

namespace {

class CertificatesTest : public SharesTest {
protected:
    void photo(const QString& acNo, const QSize& size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        db().exec("INSERT INTO PhotoMas (AcNo, M_Type, Side1) VALUES (?, 'FIXD', ?)", {acNo, bytes});
    }
};

TEST_P(CertificatesTest, ShareCertificatesOfARangeRenderOnePageEachToPdf)
{
    db().exec("UPDATE MMMember SET Nominee = 'Gita Patel', OID1 = 'A1' WHERE Mno = '000012'");
    certificate("000012", 1, 5, 401, 500, 1000);
    certificate("000013", 1, 6, 501, 550, 500);
    certificate("000013", 2, 6, 1, 20, 200);
    certificate("000013", 1, 9, 551, 600, 500);
    session().CustReptIni = clsINI(ts->path("Cust_Rept_INI.INI"));
    session().CustReptIni.WriteValue("ShareCertificate", "City", "Anand");

    const ReportRows rows = ShareCertificateRows(session(), 5, 6);
    ASSERT_EQ(rows.rowCount(), 3);  // both series
    EXPECT_EQ(rows.text(0, "Cert_No"), "5");
    EXPECT_EQ(rows.text(0, "Mno"), "000012");
    EXPECT_EQ(rows.text(0, "Name"), "Ramesh Patel");
    EXPECT_EQ(rows.text(0, "OId1"), "A1");
    EXPECT_EQ(rows.text(0, "Nominee"), "Gita Patel");
    EXPECT_EQ(rows.text(0, "Sh_Amt"), "1000.00");
    EXPECT_EQ(rows.text(0, "Sh_F_No"), "401");
    EXPECT_EQ(rows.text(0, "Sh_Date"), "01/04/2023");
    EXPECT_EQ(rows.text(0, "AmtWord1"), AmountInWords(1000, "", "English").toUpper());
    EXPECT_EQ(rows.text(0, "AmtWord2"), rows.text(0, "AmtWord1"));
    EXPECT_EQ(rows.text(0, "Day"), "1");
    EXPECT_EQ(rows.text(0, "Mahe"), QLocale().monthName(4).toUpper());
    EXPECT_EQ(rows.text(0, "Sane"), "2023");
    EXPECT_EQ(rows.text(0, "City"), "Anand.");

    const ReportDocument doc = BuildBlankCertificates(session(), CertKind::Share, rows);
    ASSERT_EQ(doc.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        ASSERT_NE(doc.pages[p].find("txtAmt"), nullptr);
        EXPECT_EQ(doc.pages[p].find("txtMNo")->text, rows.text(p, "Mno"));
        EXPECT_EQ(doc.pages[p].find("imgBack"), nullptr);
    }
    EXPECT_EQ(session().CustReptIni.GetValue("ShareCertificate", "BackImageYN"), "N");

    const QString pdf = ts->path("certificates.pdf");
    writeReportPdf(doc, pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 3);

    // A range beyond the register prints nothing.
    EXPECT_EQ(PrintCertificates(session(), CertKind::Share, "70", "80", false), 0);
    EXPECT_TRUE(dialogs().previews.isEmpty());
}

TEST_P(CertificatesTest, EachDepositCertificateCarriesItsOwnPhotograph)
{
    for (const char* fdr : {"000071", "000072", "000073"}) {
        insertRow(db(), "FDMaster",
                  {{"FdrNo", fdr}, {"AcNo", "000061"}, {"Fd_Amt", 10000.0}, {"Fd_Date", QDate(2024, 6, 12)},
                   {"PMonth", 12.0}, {"PDay", 15.0}, {"Roi", 9.5}, {"Matu_Amt", 11000.0}});
    }
    insertRow(db(), "FDMember", {{"AcNo", "000061"}, {"Name", "Fixed Depositor"}, {"MemNo", "000012"}});
    photo("000071", QSize(40, 30));
    photo("000072", QSize(20, 50));

    const ReportRows rows = FdCertificateRows(session(), "000071", "000073");
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.text(0, "Period"), "12 Month, 15 Days");
    EXPECT_EQ(rows.text(0, "Fd_Amt"), "10000.00");
    EXPECT_EQ(rows.text(0, "Matu_AMt"), "11000.00");
    EXPECT_EQ(rows.text(0, "ROI"), "9.5 %");
    EXPECT_EQ(rows.text(0, "AmtWord1"), AmountInWords(10000, "", "English"));
    EXPECT_EQ(rows.text(0, "AmtWord2"), AmountInWords(11000, "", "English"));

    const ReportDocument doc = BuildBlankCertificates(session(), CertKind::FD, rows);
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.pages[0].find("Image1")->image.size(), QSize(40, 30));
    EXPECT_EQ(doc.pages[1].find("Image1")->image.size(), QSize(20, 50));
    EXPECT_TRUE(doc.pages[2].find("Image1") == nullptr || doc.pages[2].find("Image1")->image.isNull());
}

// Every field of a deposit's certificate on blank paper is filled from the
// deposit, its holder and the society, and stands whole: the amounts in
// words, the holder's address, the society's name and the title.
TEST_P(CertificatesTest, EveryFieldOfADepositCertificateIsFilledAndWhole)
{
    const QString society = "Shree Sardar Vallabhbhai Patel Nagarik Sahakari Dhiran Mandali Limited";
    const QString address = "Plot 1234, Near Old Bus Stand, Station Road, Vallabh Vidyanagar 388120";
    const QString holderAddress = "12, Gokul Society, Near Water Tank, Anand 388001";
    clsINI info = session().settingsFile("CompInfo.ini");
    for (const char* section : {"English", "ENGLISH"}) {
        info.WriteValue(section, "key1", society);
        info.WriteValue(section, "key2", address);
    }
    insertRow(db(), "FDMember", {{"AcNo", "000061"}, {"Name", "Fixed Depositor"}, {"MemNo", "000012"},
                                 {"Address", holderAddress}});
    insertRow(db(), "FDMaster", {{"FdrNo", "000071"}, {"AcNo", "000061"}, {"Fd_Amt", 10000.0},
                                 {"Fd_Date", QDate(2024, 6, 12)}, {"AsOfDate", QDate(2024, 6, 12)},
                                 {"Matu_Date", QDate(2025, 6, 12)}, {"PMonth", 12.0}, {"Roi", 8.0},
                                 {"Matu_Amt", 10800.0}});
    const ReportRows rows = FdCertificateRows(session(), "000071", "000071");
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.text(0, "AmtWord2"), AmountInWords(10800, "", "English"));
    const ReportDocument doc = BuildBlankCertificates(session(), CertKind::FD, rows);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(emptyFields(doc, rptFDCerti()), QStringList());
    const QStringList whole{society, address, holderAddress};
    EXPECT_EQ(pageFaults(doc, whole), QStringList());
    const ReportPage& page = doc.pages[0];
    EXPECT_EQ(page.find("txtSocietyName")->text, society);
    EXPECT_EQ(page.find("txtSocietyAddress")->text, address);
    EXPECT_EQ(page.find("lblTitle")->text, "FIXED DEPOSIT CERTIFICATE");
    EXPECT_EQ(page.find("Text4")->text, holderAddress);
    for (const char* box : {"Text14", "Text28"})
        EXPECT_EQ(page.find(box)->text, AmountInWords(10800, "", "English")) << box;

    // With the certificate's own picture behind, the heading is the picture's.
    QImage back(60, 80, QImage::Format_RGB32);
    back.fill(Qt::white);
    ASSERT_TRUE(back.save(ts->path("blank-fd.png")));
    session().CustReptIni = clsINI(ts->path("Cust_Rept_INI.INI"));
    session().CustReptIni.WriteValue("FDCertificate", "BackImageYN", "Y");
    session().CustReptIni.WriteValue("FDCertificate", "BackImageName", ts->path("blank-fd.png"));
    const ReportDocument pictured = BuildBlankCertificates(session(), CertKind::FD, rows);
    EXPECT_EQ(pictured.pages[0].find("lblTitle"), nullptr);
}

TEST_P(CertificatesTest, CompulsorySavingCertificatesPrintTheFirstDeposit)
{
    insertRow(db(), "CsavMast", {{"CsNo", "000031"}, {"MemNo", "000012"}, {"Op_Dt", QDate(2024, 4, 5)},
                                 {"MonthlyAmt", 500.0}, {"Roi", 6.0}, {"CertSerialNo", "17"}});
    insertRow(db(), "CsavMast", {{"CsNo", "000032"}, {"MemNo", "000013"}, {"Op_Dt", QDate(2024, 4, 6)},
                                 {"MonthlyAmt", 250.5}});
    post(db(), {.M_Type = "CSAV", .AcNo = "000031", .TranDate = QDate(2024, 5, 20), .TranType = "D", .Cr_Amt = 500,
                .RptMod = "CSAV"});
    const ReportRows rows = CsCertificateRows(session(), "000031", "000032");
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.text(0, "Op_Dt"), "20/05/2024");
    EXPECT_EQ(rows.text(0, "Day"), "5");
    EXPECT_EQ(rows.text(0, "Sane"), "2024");
    EXPECT_EQ(rows.text(0, "Amount"), "500/=");
    EXPECT_EQ(rows.text(0, "Name"), "Ramesh Patel");
    EXPECT_EQ(rows.text(0, "CertSerialNo"), "17");
    EXPECT_EQ(rows.text(0, "AmtWord2"), AmountInWords(500, "", "English"));
    EXPECT_EQ(rows.text(1, "Op_Dt"), "06/04/2024");
    EXPECT_EQ(rows.text(1, "Amount"), "250.5/=");
}

TEST_P(CertificatesTest, ABackgroundPictureSpansTheCertificate)
{
    certificate("000012", 1, 5, 401, 500, 1000);
    QImage back(60, 80, QImage::Format_RGB32);
    back.fill(Qt::white);
    const QString file = ts->path("blank-share.png");
    ASSERT_TRUE(back.save(file));
    session().CustReptIni = clsINI(ts->path("Cust_Rept_INI.INI"));
    session().CustReptIni.WriteValue("ShareCertificate", "BackImageYN", "Y");
    session().CustReptIni.WriteValue("ShareCertificate", "BackImageName", file);
    session().CustReptIni.WriteValue("ShareCertificate", "ReportWidth", "11000");
    session().CustReptIni.WriteValue("ShareCertificate", "ReportHeight", "16000");
    const ReportDocument doc = BuildBlankCertificates(session(), CertKind::Share, ShareCertificateRows(session(), 5, 5));
    ASSERT_EQ(doc.pageCount(), 1);
    const ReportItem* item = doc.pages[0].find("imgBack");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->rect.size(), QSize(11000, 16000));
    EXPECT_EQ(item->image.size(), QSize(60, 80));

    // A picture that cannot be read is said, not printed blank.
    session().CustReptIni.WriteValue("ShareCertificate", "BackImageName", ts->path("missing.png"));
    EXPECT_THROW(BuildBlankCertificates(session(), CertKind::Share, ShareCertificateRows(session(), 5, 5)),
                 KoviraError);
}

TEST_P(CertificatesTest, DepositPeriods)
{
    EXPECT_EQ(DepositPeriodText(12, 0, "English"), "12 Month");
    EXPECT_EQ(DepositPeriodText(0, 45, "English"), "45 Days");
    EXPECT_EQ(DepositPeriodText(0, 0, "English"), "");
    EXPECT_EQ(DepositPeriodText(6, 10, "Gujarati"), "6 MiHNa, 10 idVS");
}

TEST_P(CertificatesTest, TheScreenPadsDepositNumbersAndRefusesAShareRangeThatIsNoNumber)
{
    auto f = open<frmCertPrint>();
    f->setCertType("FD");
    type(*f, "txtFrmNo", "12");
    focus(*f, "txtTo_No");
    EXPECT_EQ(text(*f, "txtFrmNo"), "000012");
    EXPECT_EQ(text(*f, "txtTo_No"), "000012");

    f->setCertType("Share");
    type(*f, "txtFrmNo", "12");
    focus(*f, "txtTo_No");
    EXPECT_EQ(text(*f, "txtTo_No"), "12");
    // An upper bound the clerk typed stays when the first is typed again.
    type(*f, "txtTo_No", "20");
    type(*f, "txtFrmNo", "15");
    focus(*f, "txtTo_No");
    EXPECT_EQ(text(*f, "txtTo_No"), "20");
    type(*f, "txtTo_No", "1x");
    click(*f, "cmdOK");
    EXPECT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().previews.isEmpty());
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(CertificatesTest, EnterOnTheScreenPrintsTheRangeAsOKDoes)
{
    insertRow(db(), "FDMaster",
              {{"FdrNo", "000012"}, {"AcNo", "000061"}, {"Fd_Amt", 10000.0}, {"Fd_Date", QDate(2024, 6, 12)},
               {"PMonth", 12.0}, {"PDay", 0.0}, {"Roi", 9.5}, {"Matu_Amt", 11000.0}});
    insertRow(db(), "FDMember", {{"AcNo", "000061"}, {"Name", "Fixed Depositor"}, {"MemNo", "000012"}});
    auto f = open<frmCertPrint>();
    f->setCertType("FD");
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->findChild<QRadioButton*>("optBlank")->setChecked(true);
    type(*f, "txtFrmNo", "12");
    QTest::keyClick(f->findChild<QWidget*>("txtFrmNo"), Qt::Key_Return);
    // The number is left as by a click on OK: padded and taken as the range.
    EXPECT_EQ(text(*f, "txtTo_No"), "000012");
    EXPECT_EQ(dialogs().previews.size(), 1);
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(CertificatesTest);

} // namespace
