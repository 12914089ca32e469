// The receipt voucher lines as the setup screen shows and saves them.

#include "registers/PrintoutsFixture.h"
#include "forms/QtFormBuilder.h"
#include "loans/ReceiptVouchers.h"
#include "printing/ShortReceipt.h"
#include "registers/ReceiptRange.h"
#include "registers/layouts/FieldCatalogue.h"
#include "registers/layouts/ReceiptLineSetup.h"
#include "registers/layouts/frmSetReceiptVoucher.h"
#include "shell/QtScreenRegistry.h"
#include "support/TestFolders.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

namespace kovira::test {
namespace {

class SetReceiptVoucherTest : public PrintoutsTest {
protected:
    void SetUp() override
    {
        PrintoutsTest::SetUp();
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('SHARE CAPITAL', 'LIABILITY')");
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('ADMISSION FEE', 'INCOME')");
        const clsINI& ini = session().PolicyIni;
        ini.WriteValue("RCPTEng", "TotalField", "3");
        const char* lines[][5] = {{"Share", "MEMB", "SHARE CAPITAL", "100", "2%"},
                                  {"Admission", "", "ADMISSION FEE", "10", ""},
                                  {"Loan", "LOAN", "", "", ""},
                                  {"Saving", "SAVE", "", "", ""},
                                  {"Beyond", "NIDH", "", "", ""}};
        for (int i = 0; i < 5; ++i) {
            const QString n = QString::number(i);
            ini.WriteValue("RCPTEng", n, lines[i][0]);
            ini.WriteValue("RCPTEng", n + "Type", lines[i][1]);
            ini.WriteValue("RCPTEng", n + "AC", lines[i][2]);
            ini.WriteValue("RCPTEng", n + "MFee", lines[i][3]);
            ini.WriteValue("RCPTEng", n + "LFee", lines[i][4]);
        }
        ini.WriteValue("RCPTGuj", "TotalField", "0");
    }
    static QComboBox* combo(frmSetReceiptVoucher& s, int row, int column)
    {
        return qobject_cast<QComboBox*>(s.grid()->cellWidget(row, column));
    }
    QString stored(const QString& key) { return session().PolicyIni.GetValue("RCPTEng", key); }
};

TEST_P(SetReceiptVoucherTest, OpensAfterTheAlertWithTheLinesTotalFieldCounts)
{
    ScreenRegistry registry;
    registerProgramScreens(registry);
    std::unique_ptr<QWidget> w(registry.create("frmSetReceiptVoucher", session()));
    EXPECT_EQ(ts->dialogs.modalScreens, QStringList{"frmMissMessage"});
    auto* s = qobject_cast<frmSetReceiptVoucher*>(w.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->TrnForm, "RCPT");
    EXPECT_EQ(text(*s, "txtTotalField"), "3");
    QTableWidget* grid = s->grid();
    EXPECT_EQ(grid->rowCount(), 16);
    EXPECT_EQ(cell(grid, 0, 0), "1");
    EXPECT_EQ(cell(grid, 0, 1), "Share");
    EXPECT_EQ(combo(*s, 0, 2)->currentText(), "Share");
    EXPECT_EQ(combo(*s, 0, 3)->currentText(), "SHARE CAPITAL");
    EXPECT_EQ(cell(grid, 0, 5), "2%");
    EXPECT_EQ(combo(*s, 1, 2)->currentText(), "Other General Balance");
    EXPECT_EQ(cell(grid, 3, 1), "Saving");
    EXPECT_EQ(cell(grid, 4, 1), "");

    // The grid grows to the lines TotalField counts; nothing is written yet.
    s->form().setText("txtTotalField", "20");
    EXPECT_EQ(grid->rowCount(), 21);
    EXPECT_EQ(cell(grid, 4, 1), "Beyond");
    EXPECT_EQ(stored("TotalField"), "3");
}

TEST_P(SetReceiptVoucherTest, SaveWritesEveryRowAndTotalFieldCancelNothing)
{
    auto s = open<frmSetReceiptVoucher>();
    QTableWidget* grid = s->grid();
    type(*s, "txtTotalField", "15");
    // The last row of the grid, a cleared description, a kind changed to a
    // plain ledger head and a kind left empty.
    grid->item(15, 1)->setText("Last line");
    grid->item(15, 4)->setText("5");
    combo(*s, 15, 2)->setCurrentText("Niddhi");
    grid->item(2, 1)->setText("");
    combo(*s, 0, 2)->setCurrentText("Other General Balance");
    grid->item(6, 1)->setText("No kind");
    click(*s, "cmdCancel");
    EXPECT_EQ(stored("TotalField"), "3");
    EXPECT_EQ(stored("15"), "");

    auto again = open<frmSetReceiptVoucher>();
    // A count that is no whole number is refused and nothing is written.
    type(*again, "txtTotalField", "1,5");
    click(*again, "cmdSave");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("\"1,5\""));
    EXPECT_EQ(stored("TotalField"), "3");
    grid = again->grid();
    type(*again, "txtTotalField", "15");
    grid->item(15, 1)->setText("Last line");
    grid->item(15, 4)->setText("5");
    combo(*again, 15, 2)->setCurrentText("Niddhi");
    grid->item(2, 1)->setText("");
    combo(*again, 0, 2)->setCurrentText("Other General Balance");
    grid->item(6, 1)->setText("No kind");
    click(*again, "cmdSave");
    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
    EXPECT_EQ(stored("TotalField"), "15");
    EXPECT_EQ(stored("15"), "Last line");
    EXPECT_EQ(stored("15Type"), "NIDH");
    EXPECT_EQ(stored("15MFee"), "5");
    EXPECT_EQ(stored("2"), "");
    EXPECT_EQ(stored("0Type"), "");
    EXPECT_EQ(stored("0AC"), "SHARE CAPITAL");
    EXPECT_EQ(stored("6"), "No kind");
    EXPECT_FALSE(session().PolicyIni.HasKey("RCPTEng", "6Type"));
    EXPECT_EQ(stored("3Type"), "SAVE");
    // The other language's lines are left alone.
    EXPECT_EQ(session().PolicyIni.GetAllKeys("RCPTGuj"), QStringList{"TotalField"});
    EXPECT_EQ(session().PolicyIni.GetValue("RCPTGuj", "TotalField"), "0");
}

TEST_P(SetReceiptVoucherTest, TheGujaratiScreenKeepsItsOwnSection)
{
    ts->setLanguage("Gujarati");
    EXPECT_EQ(StoredReceiptLineTotal(session()), "0");
    SaveReceiptLines(session(), "1", {{"Sher", "Share", "", "", ""}});
    EXPECT_EQ(session().PolicyIni.GetValue("RCPTGuj", "0Type"), "MEMB");
    EXPECT_EQ(session().PolicyIni.GetValue("RCPTEng", "0"), "Share");
}

// Every reader of a count of receipt lines reads it alike: a whole number up
// to the most a receipt takes, or a refusal in words naming the key.
TEST_P(SetReceiptVoucherTest, EveryReaderOfALineCountReadsItAlike)
{
    EXPECT_EQ(ReceiptLineTotal(""), 0);
    EXPECT_EQ(ReceiptLineTotal(" +12 "), 12);
    EXPECT_EQ(ReceiptLineTotal("100"), 100);
    for (const char* bad : {"12abc", "12.5", "1e1", "0x10", "nan", "-1", "101", "2147483648",
                            "99999999999999999999"})
        EXPECT_FALSE(ReceiptLineTotal(bad).has_value()) << bad;

    const auto fixtureValue = [](const char* name, const char* section) {
        return clsINI(fixturePath(QStringLiteral("totalfield/") + QLatin1String(name)))
            .GetValue(QLatin1String(section), "TotalField");
    };
    const auto refused = [](const std::function<void()>& read, const char* names) {
        try {
            read();
            ADD_FAILURE() << "read " << names;
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(names))) << e.description().toStdString();
        }
    };
    for (const char* name : {"lenguage-rcpteng-totalfield-1e20.ini", "lenguage-rcpteng-totalfield-999999.ini"}) {
        session().PolicyIni.WriteValue("RCPTEng", "TotalField", fixtureValue(name, "RCPTEng"));
        refused([&] { ReceiptLineCount(session()); }, "section RCPTEng: TotalField");
        refused([&] { ReceiptLineSettings(session()); }, "section RCPTEng: TotalField");
        // The setup screen shows the lines it lays out and refuses to save.
        auto s = open<frmSetReceiptVoucher>();
        EXPECT_EQ(s->grid()->rowCount(), 16);
        ts->dialogs.clear();
        click(*s, "cmdSave");
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].contains("from 0 to 100")) << messages()[0].toStdString();
    }
    session().CustReptIni.WriteValue(
        "Receipt", "TotalField", fixtureValue("cust-rept-receipt-totalfield-1e20.ini", "Receipt"));
    refused([&] { BuildFieldCatalogue(session().CustReptIni, "Receipt"); }, "section Receipt: TotalField");
    refused([&] { ReadReceiptLayout(session()); }, "TotalField");
    refused([&] { ReceiptSlotCount(session()); }, "");
}

// A settings file of the receipt lines with a count far past the most: the
// screen opens at once with the lines it lays out, reading the file once.
TEST_P(SetReceiptVoucherTest, AHugeCountInTheFileOpensTheScreenAtOnce)
{
    for (const char* name : {"receipt-lines-totalfield-288-slow.bin", "receipt-lines-totalfield-499999-timeout.bin"}) {
        QFile in(fixturePath(QStringLiteral("layouts/") + QLatin1String(name)));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // The lines as a desk's file held them, taken into the society's settings.
        const QString path = QDir(session().DataFolder).filePath(QStringLiteral("lines.ini"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(in.readAll().mid(1));  // the first byte chose the reader that was given the rest
        out.close();
        for (const IniEntry& e : clsINI(path).GetAllEntries())
            if (e.section.compare("RCPTEng", Qt::CaseInsensitive) == 0)
                session().PolicyIni.WriteValue(e.section, e.key, e.value);
        auto s = open<frmSetReceiptVoucher>();
        EXPECT_EQ(s->grid()->rowCount(), 16) << name;
    }
}

KOVIRA_INSTANTIATE_ENGINES(SetReceiptVoucherTest);

} // namespace
} // namespace kovira::test
