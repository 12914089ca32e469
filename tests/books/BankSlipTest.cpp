// Bank deposit slips: a slip and its cheque lines saved together, removed
// together, and printed from what is stored.

#include "books/BankSlip.h"
#include "books/LedgerVouchersFixture.h"
#include "books/frmBankSlipEntry.h"
#include "forms/QtFormBuilder.h"

#include <QComboBox>

namespace kovira::test {

class BankSlipTest : public LedgerVouchersTest {
protected:
    void addSlip(frmBankSlipEntry& s, const QString& number, const QList<QStringList>& lines)
    {
        click(s, "cmdAdd");
        type(s, "txtSlipNo", number);
        type(s, "dtpSlipDate", "12/06/2024");
        s.findChild<QComboBox*>("cboBankName")->setCurrentText("State Bank");
        for (int r = 0; r < lines.size(); ++r)
            for (int c = 0; c < lines[r].size(); ++c)
                setCell(s.grid(), r, c, lines[r][c]);
        click(s, "cmdUpdate");
    }
};

TEST_P(BankSlipTest, ASlipStoresItsLinesWithABankNameAndPrintsWhatItStored)
{
    session().CompName = "Kovira Credit Society";
    auto s = open<frmBankSlipEntry>();
    EXPECT_FALSE(enabled(*s, "cmdRemove"));
    addSlip(*s, "12", {{"Union Bank", "Main Road", "100234", "1500", "Mehta Traders", "rent"},
                       {"", "", "100235", "250", "Without a bank", ""},
                       {"Canara Bank", "Station Road", "7781", "2000.5", "R. Shah", ""}});

    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
    // The saved slip is shown from what was stored: its lines, a blank one, their total.
    EXPECT_EQ(s->grid()->rowCount(), 3);
    EXPECT_EQ(s->form().text("Label2"), "3500.5");
    const auto slip = db().records("SELECT SlipDate, BankName FROM BankSlipMast WHERE SlipNo = 12");
    ASSERT_EQ(slip.size(), 1);
    EXPECT_EQ(storedDate(slip.front().value(0)), QDate(2024, 6, 12));
    EXPECT_EQ(slip.front().value(1).toString(), "State Bank");
    const QList<BankSlipLine> lines = BankSlipLines(db(), 12);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].srNo, 1);
    EXPECT_EQ(lines[0].bankName, "Union Bank");
    EXPECT_EQ(lines[0].chqAmt, 1500);
    EXPECT_EQ(lines[1].srNo, 3);
    EXPECT_EQ(lines[1].partyName, "R. Shah");
    EXPECT_EQ(lines[1].chqAmt, 2000.5);

    click(*s, "cmdPrint");
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    const ReportDocument& doc = ts->dialogs.previews.front();
    EXPECT_EQ(doc.texts("txtChqAmt"), QStringList({"1500.00", "2000.50"}));
    EXPECT_EQ(doc.texts("txtPartyName"), QStringList({"Mehta Traders", "R. Shah"}));
    EXPECT_EQ(doc.texts("Label12"), QStringList({"3500.50"}));
    EXPECT_EQ(doc.texts("Label2"), QStringList({"CLEARING STATEMENT FOR DATE : 12/06/2024"}));
    EXPECT_EQ(doc.texts("Label11"), QStringList({"State Bank"}));
    EXPECT_EQ(doc.texts("Label1"), QStringList({"Kovira Credit Society"}));
}

TEST_P(BankSlipTest, ASlipNumberInUseIsRefusedAndRemoveTakesTheLinesToo)
{
    auto s = open<frmBankSlipEntry>();
    addSlip(*s, "5", {{"Union Bank", "", "1", "100"}});
    ASSERT_EQ(count("SELECT COUNT(*) FROM BankSlipTran WHERE SlipNo = 5"), 1);

    addSlip(*s, "5", {{"Canara Bank", "", "2", "900"}, {"Canara Bank", "", "3", "50"}});
    EXPECT_EQ(messagesNumbered(7), 1);
    EXPECT_TRUE(s->addMode());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BankSlipMast"), 1);
    EXPECT_EQ(value("SELECT ChqAmt FROM BankSlipTran WHERE SlipNo = 5").toDouble(), 100);

    // An amount that cannot be read is refused, whole.
    type(*s, "txtSlipNo", "6");
    setCell(s->grid(), 1, 3, "1,500");
    click(*s, "cmdUpdate");
    EXPECT_EQ(warnings("is not an amount"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BankSlipMast"), 1);
    click(*s, "cmdCancel");

    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*s, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM BankSlipMast"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BankSlipTran"), 0);

    // Nothing stored under a number prints nothing.
    edit(*s, "txtSlipNo")->setText("5");
    click(*s, "cmdPrint");
    EXPECT_TRUE(ts->dialogs.previews.isEmpty());
    EXPECT_EQ(warnings("no saved slip"), 1);
}

KOVIRA_INSTANTIATE_ENGINES(BankSlipTest);

} // namespace kovira::test
