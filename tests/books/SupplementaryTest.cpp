// The daily supplementary: one day's rows of a kind by side, in the cash or
// transfer column, with their totals and printout.

#include "BooksFixture.h"

#include "books/Supplementary.h"
#include "books/frmSuppli.h"
#include "forms/QtFormBuilder.h"
#include "printing/runtime/ReportDocument.h"
#include "support/SocietyRows.h"

#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kDay(2011, 3, 5);

class SupplementaryDay : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        db().exec("INSERT INTO SaveMast (Sno, Name) VALUES ('000012', 'Asha Patel')");
        db().exec("INSERT INTO SaveMast (Sno, Name) VALUES ('000013', 'Kiran Rao')");
        row("SAVE", "000013", 1500.5, 0, "SAVING DEPOSITS", "CASH A/C");      // cash
        row("SAVE", "000012", 200, 0, "SAVING DEPOSITS", "STATE BANK");       // transfer
        row("SAVE", "000012", 0, 75, "CASH A/C", "", "Withdrawn at counter");  // cash, no debit head
        row("SAVE", "000012", 900, 0, "SAVING DEPOSITS", "", "Opening", "**");
    }
    void row(const QString& kind, const QString& acNo, double cr, double dr, const QString& crAc,
             const QString& drAc, const QString& narration = QString(), const QString& type = QString(),
             const QDate& date = kDay)
    {
        TranRow r;
        r.M_Type = r.RptMod = kind;
        r.AcNo = acNo;
        r.TranDate = date;
        r.TranType = type;
        r.Cr_Amt = cr;
        r.Dr_Amt = dr;
        r.Cr_Ac = crAc;
        r.Dr_Ac = drAc;
        r.Narration = narration;
        insertTranRow(db(), r);
    }
    static SupplementaryKind kind(const char* name)
    {
        for (const SupplementaryKind& k : SupplementaryKinds())
            if (k.name == QLatin1String(name))
                return k;
        return {};
    }
};

TEST_P(SupplementaryDay, ASideListsItsRowsInTheCashOrTransferColumnWithTotals)
{
    const QList<SupplementaryLine> lines =
        SupplementaryListing(session(), kDay, kind("SAVINGS"), SupplementarySide::Credit);
    ASSERT_EQ(lines.size(), 5);  // three rows (the opening one too), an empty line, the totals
    EXPECT_EQ(lines[0].cells, (QStringList{"000012", "Asha Patel", "", "200", "STATE BANK"}));
    EXPECT_EQ(lines[1].cells, (QStringList{"000012", "Asha Patel", "", "900", "Opening"}));
    EXPECT_EQ(lines[2].cells, (QStringList{"000013", "Kiran Rao", "1500.5", "", "CASH A/C"}));
    EXPECT_EQ(lines[3].kind, SupplementaryLine::Kind::Empty);
    EXPECT_EQ(lines[4].kind, SupplementaryLine::Kind::Total);
    EXPECT_EQ(lines[4].cells, (QStringList{"", "Total Amount", "1500.5", "1100", "Grand Total  : 2600.5"}));

    const QList<SupplementaryLine> debits =
        SupplementaryListing(session(), kDay, kind("SAVINGS"), SupplementarySide::Debit);
    ASSERT_EQ(debits.size(), 3);
    EXPECT_EQ(debits[0].cells, (QStringList{"000012", "Asha Patel", "75", "", "Withdrawn at counter"}));
}

TEST_P(SupplementaryDay, BothSidesStandInTheirSectionsAndLoansByProduct)
{
    QList<SupplementaryLine> lines = SupplementaryListing(session(), kDay, kind("SAVINGS"), SupplementarySide::Both);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0].kind, SupplementaryLine::Kind::Section);
    EXPECT_EQ(lines[0].cells[0], "CREDIT");
    EXPECT_EQ(lines[5].kind, SupplementaryLine::Kind::Total);
    EXPECT_EQ(lines[6].kind, SupplementaryLine::Kind::Empty);
    EXPECT_EQ(lines[7].cells[0], "DEBIT");

    addMember(db(), "000040", "Ravi Mehta");
    addLoan(db(), {.lno = "000007", .mno = "000040", .loanType = "HOUSING LOAN"});
    addLoan(db(), {.lno = "000008", .mno = "000040", .loanType = "SABHASAD LOAN"});
    row("LOAN", "000007", 0, 5000, "HOUSING LOANS", "CASH A/C");
    row("LOAN", "000008", 0, 700, "MEMBER LOANS", "CASH A/C");
    // Debits only: the debit section two lines below the headings.
    lines = SupplementaryListing(session(), kDay, kind("HOUSING LOAN"), SupplementarySide::Both);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0].kind, SupplementaryLine::Kind::Empty);
    EXPECT_EQ(lines[1].kind, SupplementaryLine::Kind::Empty);
    EXPECT_EQ(lines[2].cells[0], "DEBIT");
    EXPECT_EQ(lines[3].cells[0], "000007");
    EXPECT_TRUE(SupplementaryListing(session(), kDay, kind("VAPRASI LOAN"), SupplementarySide::Both).isEmpty());

    // The counts leave the opening rows out; every loan row counts for each product.
    EXPECT_TRUE(SupplementaryKindHasEntries(db(), "LOAN", kDay));
    row("CSAV", "000003", 10, 0, "COMPULSORY SAVING", "", "Opening", "**");
    EXPECT_FALSE(SupplementaryKindHasEntries(db(), "CSAV", kDay));
}

TEST_P(SupplementaryDay, TheScreenShowsTheHeadingsListingAndPrintout)
{
    auto s = open<frmSuppli>();
    s->form().setText("dtpTranDate", "05/03/2011");
    s->MarkKindsWithEntries();
    EXPECT_EQ(s->kinds()->item(9, 0)->foreground().color(), QColor(255, 0, 0));   // SAVINGS
    EXPECT_EQ(s->kinds()->item(10, 0)->foreground().color(), QColor(0, 0, 0));  // COMPULSORY SAVING
    s->kinds()->setCurrentCell(9, 0);
    s->cmdOK();
    QTableWidget* grid = s->listing();
    EXPECT_EQ(grid->item(0, 0)->text(), session().CompName);
    EXPECT_EQ(grid->item(1, 0)->text(), "CREDIT SUPPLIMENTORY FOR  : [ SAVINGS ]");
    EXPECT_EQ(grid->item(1, 4)->text(), "DATE : 05/03/2011");
    EXPECT_EQ(grid->item(3, 0)->text(), "000012");
    EXPECT_EQ(grid->rowCount(), 8);

    s->cmdPrint();
    ASSERT_EQ(dialogs().previews.size(), 1);
    const QStringList texts = dialogs().previews[0].texts("Cell");
    EXPECT_TRUE(texts.contains("Grand Total  : 2600.5"));
    EXPECT_TRUE(texts.contains("CREDIT SUPPLIMENTORY FOR  : [ SAVINGS ]"));
}

KOVIRA_INSTANTIATE_ENGINES(SupplementaryDay);

} // namespace
