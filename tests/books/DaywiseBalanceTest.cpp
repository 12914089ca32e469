// The day-wise balance of a head: opening and closing of every day from the
// kept day totals, the sign filter, and a day's line opening its day book.

#include "books/BooksFixture.h"

#include "books/frmDaywiseBalance.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtVoucherDrillDown.h"
#include "ledger/TranMast.h"

#include <QTableWidget>

namespace kovira::test {

class DaywiseBalanceTest : public BooksTest {
protected:
    void pay(const QDate& d, double amount, bool in)
    {
        TranRow r;
        r.M_Type = "GENL";
        r.RptMod = "GENL";
        r.TranDate = d;
        r.Cr_Amt = amount;
        r.Cr_Ac = in ? "OFFICE RENT" : "CASH A/C";
        r.Dr_Ac = in ? "CASH A/C" : "OFFICE RENT";
        insertTranRow(db(), r);
    }
    QStringList shownDays(QTableWidget* g)
    {
        QStringList days;
        for (int r = 0; r < g->rowCount(); ++r)
            if (!g->isRowHidden(r))
                days << g->item(r, 0)->text() + " " + g->item(r, 1)->text() + " " + g->item(r, 2)->text();
        return days;
    }
};

TEST_P(DaywiseBalanceTest, EveryDayCarriesTheDayBeforeAndTheFilterKeepsBySign)
{
    session().WorkingDate = QDate(2024, 6, 15);
    pay(QDate(2024, 3, 30), 100, false);  // before the range: the first opening
    pay(QDate(2024, 6, 2), 250, true);
    pay(QDate(2024, 6, 4), 150.5, false);
    auto s = open<frmDaywiseBalance>();
    choose(*s, "cboAcName", "OFFICE RENT");
    EXPECT_EQ(s->form().text("cboAcName"), "OFFICE RENT");
    s->form().setText("dtpFrom", "01/06/2024");
    s->form().setText("dtpTo", "05/06/2024");
    s->cmdOK_Click();
    EXPECT_EQ(dialogs().messages.last().text, "Process Over");
    EXPECT_EQ(shownDays(s->grid()), (QStringList{"01/06/2024 -100 -100", "02/06/2024 -100 150", "03/06/2024 150 150",
                                                 "04/06/2024 150 -0.5", "05/06/2024 -0.5 -0.5"}));
    click(*s, "optMinusBalance");
    EXPECT_EQ(shownDays(s->grid()),
              (QStringList{"01/06/2024 -100 -100", "04/06/2024 150 -0.5", "05/06/2024 -0.5 -0.5"}));
    click(*s, "optPlusBalance");
    EXPECT_EQ(shownDays(s->grid()).size(), 2);
    click(*s, "optAll");
    EXPECT_EQ(shownDays(s->grid()).size(), 5);

    QList<QDate> opened;
    setDayBookScreen([&](Session&, QWidget*, const QDate& d) -> QWidget* {
        opened << d;
        return nullptr;
    });
    s->openDay(3);
    s->openDay(3);
    EXPECT_EQ(opened, (QList<QDate>{QDate(2024, 6, 4), QDate(2024, 6, 4)}));
    setDayBookScreen(nullptr);
}

TEST_P(DaywiseBalanceTest, FromAfterToIsRefusedAndTheGridKept)
{
    pay(QDate(2024, 6, 2), 250, true);
    auto s = open<frmDaywiseBalance>();
    choose(*s, "cboAcName", "OFFICE RENT");
    s->form().setText("dtpFrom", "01/06/2024");
    s->form().setText("dtpTo", "02/06/2024");
    s->cmdOK_Click();
    s->form().setText("dtpFrom", "05/06/2024");
    s->cmdOK_Click();
    EXPECT_TRUE(dialogs().messages.last().text.contains("after the To date"));
    EXPECT_EQ(s->grid()->rowCount(), 2);
}

KOVIRA_INSTANTIATE_ENGINES(DaywiseBalanceTest);

} // namespace kovira::test
