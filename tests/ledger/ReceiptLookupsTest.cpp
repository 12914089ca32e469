#include "ledger/ReceiptLookups.h"
#include "support/SocietyRows.h"
#include "support/TestSession.h"

#include <QBuffer>
#include <QDir>

using namespace kovira;
using namespace kovira::test;

namespace {

class ReceiptLookupsTest : public EngineTest {
protected:
    void receiptsOn() { ts->session.PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "Y"); }
    void receipt(const QString& rptMod, double recNo, const QDate& date)
    {
        postRow(ts->db(), "SAVE", "000001", date, 10, 0, "D", rptMod, recNo);
    }
};

TEST_P(ReceiptLookupsTest, NextReceiptNoRunsOneSeriesPerFinancialYearAcrossTheReceiptWriters)
{
    receiptsOn();
    // The session's year is 2024-2025. The year before ended with receipt 950.
    receipt("SAVE", 950, QDate(2024, 3, 31));
    EXPECT_EQ(NextReceiptNo(**ts), 1);

    // Both edges of the year count; the day after does not.
    receipt("LOAN", 7, QDate(2024, 4, 1));
    EXPECT_EQ(NextReceiptNo(**ts), 8);
    receipt("RCPT", 41, QDate(2025, 3, 31));
    receipt("PIMA", 900, QDate(2025, 4, 1));
    EXPECT_EQ(NextReceiptNo(**ts), 42);

    // Vouchers of other writers keep their own numbers.
    receipt("CASH", 500, QDate(2024, 6, 1));
    receipt("JRNL", 600, QDate(2024, 6, 1));
    receipt("PIPG", 700, QDate(2024, 6, 1));
    EXPECT_EQ(NextReceiptNo(**ts), 42);
    for (const char* writer : {"NEWL", "LMUL", "PENT", "FIXD", "MEMB", "CSAV", "OMSV", "DSAV"}) {
        const double next = double(NextReceiptNo(**ts));
        receipt(writer, next, QDate(2024, 7, 1));
        EXPECT_EQ(NextReceiptNo(**ts), qint64(next) + 1) << writer;
    }
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());
}

TEST_P(ReceiptLookupsTest, NextReceiptNoIsZeroWhenReceiptsAreNotPrintedAtOnce)
{
    ts->session.PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "N");
    // The switch alone decides: nothing is read. (PostgreSQL drops the views
    // over the table with it only when told.)
    ts->db().exec(ts->db().engine() == Engine::PostgreSQL ? "DROP TABLE TranMast CASCADE" : "DROP TABLE TranMast");
    EXPECT_EQ(NextReceiptNo(**ts), 0);

    // Not decided yet: asked once; No gives 0.
    ts->session.PolicyIni.DeleteKey("GENERAL", "OnlineReceiptPrint");
    ts->dialogs.answers.enqueue(Answer::No);
    EXPECT_EQ(NextReceiptNo(**ts), 0);
    EXPECT_EQ(ts->dialogs.messages.size(), 1);
}

TEST_P(ReceiptLookupsTest, DefaultChequeBankIsTheLatestChequeRowOnABankHead)
{
    Database& db = ts->db();
    EXPECT_EQ(GetDefaultChequeBank(**ts), "");
    db.exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('State Bank', 'BANK'), ('City Bank', 'BANK'), "
            "('Co-op Bank', 'BANK'), ('Cash In Hand', 'CASH')");
    auto cheque = [&](const QString& head, const QDate& date, const QString& chq, const QString& type) {
        TranRow r;
        r.M_Type = "SAVE";
        r.AcNo = "000001";
        r.TranDate = date;
        r.TranType = type;
        r.Cr_Amt = 100;
        r.Cr_Ac = "Saving";
        r.Dr_Ac = head;
        r.Chq_No = chq;
        r.RptMod = "SAVE";
        insertTranRow(db, r);
    };
    cheque("State Bank", QDate(2024, 12, 1), "111", "**");   // opening rows do not count
    EXPECT_EQ(GetDefaultChequeBank(**ts), "");
    cheque("City Bank", QDate(2024, 5, 1), "222", "D");
    cheque("Cash In Hand", QDate(2024, 9, 1), "333", "D");  // not a bank head
    cheque("State Bank", QDate(2024, 10, 1), "", "D");      // no cheque number
    EXPECT_EQ(GetDefaultChequeBank(**ts), "City Bank");
    cheque("Co-op Bank", QDate(2024, 8, 1), "444", "D");
    cheque("State Bank", QDate(2024, 8, 1), "555", "D");    // same date, written later
    cheque("City Bank", QDate(2024, 7, 1), "666", "D");     // written later, dated earlier
    EXPECT_EQ(GetDefaultChequeBank(**ts), "State Bank");
}

TEST_P(ReceiptLookupsTest, AgentOfADailyOrMonthlyDeposit)
{
    Database& db = ts->db();
    db.exec("INSERT INTO PipdaMas (Num, Ano, Name) VALUES ('000001', '0007', 'A')");
    db.exec("INSERT INTO PimaMast (Num, Ano, Name) VALUES ('000001', '0009', 'B')");
    db.exec("INSERT INTO PipdaMas (Num, Name) VALUES ('000002', 'C')");
    EXPECT_EQ(GetAccountAgent(**ts, "000001", "PIPG"), "0007");
    EXPECT_EQ(GetAccountAgent(**ts, "000001", "PIMA"), "0009");
    EXPECT_EQ(GetAccountAgent(**ts, "000002", "PIPG"), "");
    EXPECT_EQ(GetAccountAgent(**ts, "000404", "PIPG"), "");
    EXPECT_EQ(GetAccountAgent(**ts, "000001", "pipg"), "");
    EXPECT_EQ(GetAccountAgent(**ts, "000001", "SAVE"), "");
}

TEST_P(ReceiptLookupsTest, MemberPhotoIsDecodedInMemoryWithoutAScratchFile)
{
    Database& db = ts->db();
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    db.exec("INSERT INTO PhotoMas (AcNo, M_Type, Side1) VALUES (?, ?, ?)", {"000001", "FIXD", png});
    db.exec("INSERT INTO PhotoMas (AcNo, M_Type, Side1) VALUES (?, ?, ?)",
            {"000002", "FIXD", QVariant(QMetaType(QMetaType::QByteArray))});
    db.exec("INSERT INTO PhotoMas (AcNo, M_Type, Side1) VALUES (?, ?, ?)", {"000003", "FIXD", QByteArray("junk")});
    const QStringList before = QDir(ts->folder()).entryList(QDir::Files);

    QImage picture;
    EXPECT_TRUE(ExtractMemberPhoto(**ts, "000001", "FIXD", &picture));
    EXPECT_EQ(picture.size(), QSize(4, 3));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FALSE(ExtractMemberPhoto(**ts, "000001", "SAVE", &picture));
    EXPECT_TRUE(picture.isNull());
    EXPECT_FALSE(ExtractMemberPhoto(**ts, "000002", "FIXD", &picture));
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());

    EXPECT_FALSE(ExtractMemberPhoto(**ts, "000003", "FIXD", &picture));
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_EQ(ts->dialogs.messages[0].text, "Some error has been occure at the time of load picture");
    EXPECT_EQ(QDir(ts->folder()).entryList(QDir::Files), before);

    // Either side reads on its own, and no row is told apart from an empty side.
    db.exec("UPDATE PhotoMas SET Side1 = NULL, Side2 = ? WHERE AcNo = ?", {png, "000001"});
    EXPECT_EQ(ReadAccountPicture(**ts, "000001", "FIXD", 2, &picture), PictureRead::Loaded);
    EXPECT_EQ(picture.size(), QSize(4, 3));
    EXPECT_EQ(ReadAccountPicture(**ts, "000001", "FIXD", 1, &picture), PictureRead::EmptySide);
    EXPECT_TRUE(picture.isNull());
    EXPECT_EQ(ReadAccountPicture(**ts, "000009", "FIXD", 1, &picture), PictureRead::NoRow);
    EXPECT_EQ(ReadAccountPicture(**ts, "000003", "FIXD", 1, &picture), PictureRead::Unreadable);
    EXPECT_EQ(ts->dialogs.messages.size(), 1);
}

KOVIRA_INSTANTIATE_ENGINES(ReceiptLookupsTest);

} // namespace
