// The voucher print screen: the side of the day-book line chooses the kind
// of voucher, and Print shows the voucher as the fields stand.

#include "BooksFixture.h"

#include "books/SingleVoucher.h"
#include "books/frmVoucherPrint.h"
#include "core/AmountInWords.h"

#include <QPlainTextEdit>

using namespace kovira;
using namespace kovira::test;

namespace {

class VoucherPrintTest : public BooksTest {
protected:
    std::unique_ptr<frmVoucherPrint> openFor(const QString& side)
    {
        std::unique_ptr<frmVoucherPrint> s(
            openfrmVoucherPrint(session(), nullptr, side, "OFFICE RENT", "1500", QDate(2024, 4, 5)));
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        return s;
    }
    static QString narration(QWidget& w) { return w.findChild<QPlainTextEdit*>("txtNarration")->toPlainText(); }
};

TEST_P(VoucherPrintTest, TheSideOfTheLineChoosesTheKindOfVoucher)
{
    const struct {
        const char* side;
        QString caption;
        QString narration;
        QColor window;
        QString printed;   // the heading an English desk prints
    } cases[] = {
        {"Cr", CreditVoucherCaption(), CreditVoucherNarration(), QColor(192, 192, 255), "CREDIT VOUCHER"},
        {"Dr", DebitVoucherCaption(), DebitVoucherNarration(), QColor(255, 192, 192), "DEBIT VOUCHER"},
        {"Xx", CreditVoucherCaption(), QString(), QColor(192, 192, 255), "CREDIT VOUCHER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        auto s = openFor(c.side);
        EXPECT_EQ(shownText(*s, "lblType"), c.caption);
        EXPECT_EQ(narration(*s), c.narration);
        EXPECT_EQ(s->palette().color(QPalette::Window), c.window);
        dialogs().clear();
        click(*s, "cmdPrint");
        ASSERT_EQ(dialogs().previews.size(), 1);
        EXPECT_EQ(dialogs().previews[0].texts("lblHead2"), QStringList{c.printed});
    }
}

TEST_P(VoucherPrintTest, PrintShowsTheFieldsAndTheAmountInTheDesksWords)
{
    auto s = openFor("Dr");
    type(*s, "txtVNo", "17");
    click(*s, "cmdPrint");
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& d = dialogs().previews[0];
    // An English desk prints English words in an ordinary font.
    EXPECT_EQ(d.texts("lblHead2"), QStringList{"DEBIT VOUCHER"});
    EXPECT_EQ(d.texts("Text1"), QStringList{"17"});
    EXPECT_EQ(d.texts("Text2"), QStringList{"05/04/2024"});
    EXPECT_EQ(d.texts("Text6"), QStringList{"1500"});
    EXPECT_EQ(d.texts("Text7"), QStringList{"1500"});
    EXPECT_EQ(d.texts("Text8"), QStringList{AmountInWords(1500, "", "English")});
    EXPECT_EQ(d.texts("Text3"), QStringList{"Enclosed: as per statement"});
    EXPECT_EQ(d.texts("Text4"), QStringList{"OFFICE RENT"});
    EXPECT_EQ(d.texts("Label9"), QStringList{"Manager"});
    EXPECT_EQ(d.all("Text8").value(0).font.name, "Arial");
    EXPECT_EQ(d.texts("Label7"), QStringList{session().CompName});

    // An amount is read whole or refused: "1,500" is never 1.
    type(*s, "txtAmount", "1,500");
    dialogs().clear();
    click(*s, "cmdPrint");
    EXPECT_TRUE(dialogs().previews.isEmpty());
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("1,500"));
}

KOVIRA_INSTANTIATE_ENGINES(VoucherPrintTest);

} // namespace
