// The bank ledger: cheque and cash lines gathered by month, the monthly
// totals, the closing line with its side, an empty period, and the printout.

#include "BooksFixture.h"

#include "books/BankLedger.h"
#include "books/frmBankLedger.h"
#include "ledger/TranMast.h"

#include <QDateEdit>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

class BankLedgerScreenTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        session().LenguageIni.WriteValue("English", "lblOpSilak", "Opening");
        session().LenguageIni.WriteValue("English", "lblClSilak", "Closing");
        session().LenguageIni.WriteValue("English", "lblTotal", "Total");
        session().WorkingDate = QDate(2011, 3, 31);
        db().exec("INSERT INTO MMFirmms (OfficeID, Name) VALUES ('01', 'OFFICE')");
    }

    // A leg on the bank head: a debit (money into the bank) or a credit.
    void bankRow(const QDate& date, const QString& chqNo, double debit, double credit)
    {
        TranRow r;
        r.M_Type = AccountKind::BANK;
        r.RptMod = AccountKind::BANK;
        r.TranDate = date;
        r.Chq_No = chqNo;
        r.Oid = "01";
        if (debit > 0) {
            r.Dr_Ac = "STATE BANK";
            r.Cr_Ac = "SHARE FEES";
            r.Cr_Amt = debit;
        } else {
            r.Cr_Ac = "STATE BANK";
            r.Dr_Ac = "CASH A/C";
            r.Cr_Amt = credit;
        }
        insertTranRow(db(), r);
    }

    std::unique_ptr<frmBankLedger> show(const QDate& from, const QDate& to)
    {
        auto f = std::make_unique<frmBankLedger>(session());
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->setProperty("Gtp", "G");
        choose(*f, "txtAcName", "STATE BANK");
        f->fromDate()->setDate(from);
        f->toDate()->setDate(to);
        f->cmdShow_Click();
        return f;
    }

    static QList<QStringList> listed(frmBankLedger& f)
    {
        QList<QStringList> rows;
        for (int r = 0; r < f.list()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << f.list()->item(r, c)->text().trimmed();
            rows << cells;
        }
        return rows;
    }
};

const QStringList kBlankLine{"", "", "", "", ""};

TEST_P(BankLedgerScreenTest, ChequesAndCashAreGatheredByMonthUpToTheClosingBalance)
{
    db().exec("UPDATE Acc_Mast SET Op_Dr = 1000 WHERE Name = 'STATE BANK'");
    bankRow(QDate(2010, 4, 5), "111", 500, 0);
    bankRow(QDate(2010, 4, 5), "111", 200, 0);
    bankRow(QDate(2010, 4, 7), "", 0, 300);
    bankRow(QDate(2010, 5, 2), "0", 100, 0);

    auto f = show(QDate(2010, 4, 1), QDate(2010, 5, 31));
    EXPECT_EQ(f->windowTitle(), "General Ledger");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    const QList<QStringList> expected{
        {"01/04/2010", "Opening", "1000.00", "", "1000.00"},
        kBlankLine,
        {"05/04/2010", "Credit Cheque - 111 - OFFICE", "700.00", "", "-1700.00"},
        {"07/04/2010", "Cash Debited - OFFICE", "", "300.00", "-1400.00"},
        {"", "Monthly Total", "700.00", "300.00", ""},
        kBlankLine,
        {"02/05/2010", "Cash Credited - OFFICE", "100.00", "", "-1500.00"},
        {"", "Monthly Total", "100.00", "", ""},
        kBlankLine,
        {"31/05/2010", "Closing", "1800.00", "300.00", "1500.00 Dr"},
    };
    EXPECT_EQ(listed(*f), expected);
    EXPECT_DOUBLE_EQ(f->LedgerBalance(), -1500);

    // The printout: every line but the closing one; the side totals and the
    // closing balance on its side in the footer.
    session().ReptIni.WriteValue("DayBook", "DevidrStyle", ".");
    session().CompName = "Kovira Co-op Credit Society";
    f->cmdPrint_Click();
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& doc = dialogs().previews[0];
    EXPECT_EQ(doc.texts("txtDetail").size(), 9);
    EXPECT_EQ(doc.texts("txtBalance").mid(0, 3), (QStringList{"1000.00", "", "-1700.00"}));
    EXPECT_EQ(doc.texts("lblHead1"), QStringList{"Kovira Co-op Credit Society"});
    EXPECT_EQ(doc.texts("lblHead2"), QStringList{"STATE BANK    01/04/2010 - 31/05/2010"});
    EXPECT_EQ(doc.texts("lblDrTot"), QStringList{"1800.00"});
    EXPECT_EQ(doc.texts("lblCrTot"), QStringList{"300.00"});
    EXPECT_EQ(doc.texts("lblDrAmt1"), QStringList{"1500.00"});
    EXPECT_EQ(doc.texts("lblCrAmt1"), QStringList{""});
    EXPECT_EQ(doc.texts("lblDate1"), QStringList{"31/05/2010"});
    EXPECT_EQ(doc.texts("lblDetail1"), QStringList{"Closing"});
}

TEST_P(BankLedgerScreenTest, TheSameMonthOfTwoYearsIsTwoMonths)
{
    bankRow(QDate(2010, 3, 10), "7", 100, 0);
    bankRow(QDate(2011, 3, 10), "7", 50, 0);
    auto f = show(QDate(2010, 3, 1), QDate(2011, 3, 31));
    const QList<QStringList> rows = listed(*f);
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[2], (QStringList{"10/03/2010", "Credit Cheque - 7 - OFFICE", "100.00", "", "-100.00"}));
    EXPECT_EQ(rows[3], (QStringList{"", "Monthly Total", "100.00", "", ""}));
    EXPECT_EQ(rows[5], (QStringList{"10/03/2011", "Credit Cheque - 7 - OFFICE", "50.00", "", "-150.00"}));
    EXPECT_EQ(rows[8], (QStringList{"31/03/2011", "Closing", "150.00", "0.00", "150.00 Dr"}));
}

TEST_P(BankLedgerScreenTest, AnEmptyPeriodShowsItsOpeningOnItsSide)
{
    const struct {
        double opCr, opDr;
        QStringList opening, closing;
    } cases[] = {
        {0, 2500, {"01/04/2010", "Opening", "2500.00", "", ""}, {"31/05/2010", "Closing", "", "", "2500.00 Dr"}},
        {2500.5, 0, {"01/04/2010", "Opening", "", "2500.5", ""}, {"31/05/2010", "Closing", "", "", "2500.50 Cr"}},
        {0, 0, {"01/04/2010", "Opening", "0.00", "", ""}, {"31/05/2010", "Closing", "", "", "NIL"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opCr - c.opDr);
        db().exec("UPDATE Acc_Mast SET Op_Cr = ?, Op_Dr = ? WHERE Name = 'STATE BANK'", {c.opCr, c.opDr});
        auto f = show(QDate(2010, 4, 1), QDate(2010, 5, 31));
        EXPECT_EQ(listed(*f), (QList<QStringList>{c.opening, kBlankLine, c.closing}));
    }

    // A period whose first day is after its last: refused, the list stays.
    auto f = show(QDate(2010, 4, 1), QDate(2010, 5, 31));
    f->fromDate()->setDate(QDate(2010, 6, 1));
    f->cmdShow_Click();
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(f->list()->rowCount(), 3);
}

KOVIRA_INSTANTIATE_ENGINES(BankLedgerScreenTest);

} // namespace
